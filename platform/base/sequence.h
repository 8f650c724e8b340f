#pragma once

#include <cstddef>
#include <deque>
#include <utility>

// The linked sequence behind the process-wide lists: it keeps its own copies
// in the order of appending, and offers append, remove all and a cursor walk.
// A deque keeps the memory per element close to the element itself.
template <class Element>
class ISequence {
public:
    class Cursor {
    public:
        explicit Cursor(const ISequence& sequence) : sequence_(&sequence) {}
        void setToFirst() { index_ = 0; }
        void setToNext() { ++index_; }
        bool isValid() const { return index_ < sequence_->elements_.size(); }
        const Element& element() const { return sequence_->elements_[index_]; }

    private:
        const ISequence* sequence_;
        std::size_t index_ = 0;
    };

    explicit ISequence(std::size_t expectedSize = 100) { (void)expectedSize; }

    void addAsLast(const Element& element) { elements_.push_back(element); }
    // A temporary element is moved in rather than copied.
    void addAsLast(Element&& element) { elements_.push_back(std::move(element)); }
    void removeAll() { elements_.clear(); }
    std::size_t numberOfElements() const { return elements_.size(); }
    bool isEmpty() const { return elements_.empty(); }
    const Element& elementAt(const Cursor& cursor) const { return cursor.element(); }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

private:
    std::deque<Element> elements_;
};
