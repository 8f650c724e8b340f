#pragma once

#include <exception>

#include "istring.h"

// The window layer's exception: a wrong control id, a missing resource and the
// like. It carries its message text and whether the program may go on.
class IException : public std::exception {
public:
    explicit IException(const IString& text, bool recoverable = false)
        : text_(text), recoverable_(recoverable)
    {
    }

    const IString& text() const { return text_; }
    bool isRecoverable() const { return recoverable_; }
    const char* what() const noexcept override { return text_.str().c_str(); }

private:
    IString text_;
    bool recoverable_;
};
