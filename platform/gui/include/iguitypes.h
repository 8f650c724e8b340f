#pragma once

// Small value types that the window classes take.

#include <cstdint>

// The id of a resource of the program's own (a dialog template, an
// accelerator table, an icon) or of a control in a template.
class IResourceId {
public:
    IResourceId(unsigned long id) : id_(id) {}
    unsigned long id() const { return id_; }
    operator unsigned long() const { return id_; }

private:
    unsigned long id_;
};

class IColor {
public:
    enum Color { red };

    IColor(Color color);
    IColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : red_(red), green_(green), blue_(blue)
    {
    }

    std::uint8_t redMix() const { return red_; }
    std::uint8_t greenMix() const { return green_; }
    std::uint8_t blueMix() const { return blue_; }

    friend bool operator==(const IColor&, const IColor&) = default;

private:
    std::uint8_t red_ = 0;
    std::uint8_t green_ = 0;
    std::uint8_t blue_ = 0;
};

// A closed range of values, lowest and highest included.
class IRange {
public:
    IRange(long lowest, long highest) : lowest_(lowest), highest_(highest) {}
    long lowerBound() const { return lowest_; }
    long upperBound() const { return highest_; }

private:
    long lowest_;
    long highest_;
};

// A rectangle in pixels; the empty one lets the parent decide.
class IRectangle {
public:
    IRectangle() = default;
    IRectangle(int left, int top, int width, int height)
        : left_(left), top_(top), width_(width), height_(height)
    {
    }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};
