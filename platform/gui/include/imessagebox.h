#pragma once

#include "istring.h"

class IException;
class IWindow;

// A modal message box over its owner. Without a title of its own it shows the
// title of its owner's frame.
class IMessageBox {
public:
    enum Style : unsigned long {
        okButton = 0x1,
        retryCancelButton = 0x2,
        informationIcon = 0x10,
        errorIcon = 0x20,
        noIcon = 0x40,
        moveable = 0x100,
    };
    static constexpr unsigned long defaultStyle = okButton | informationIcon | moveable;
    enum Response { ok, retry, cancel, unknown };

    // owner nullptr: the desktop.
    explicit IMessageBox(IWindow* owner);
    IMessageBox& setTitle(const IString& title);

    Response show(const IString& text, unsigned long style = defaultStyle, unsigned long helpId = 0);
    // An exception in the form the layer gives them: the error icon, Retry
    // and Cancel when it is recoverable, else OK.
    Response show(const IException& exception);

private:
    IWindow* owner_;
    IString title_;
    bool hasTitle_ = false;
};
