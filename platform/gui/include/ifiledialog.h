#pragma once

#include "istring.h"

class IWindow;

// The file dialog. It runs modally over its owner inside its constructor.
// It is Qt's own widget dialog, never the desktop's. As a Save-As dialog it
// asks before it replaces an existing file.
class IFileDialog {
public:
    class Settings {
    public:
        Settings& setSaveAsDialog();
        Settings& setFileName(const IString& name);
        bool isSaveAsDialog() const { return saveAs_; }
        const IString& fileName() const { return fileName_; }

    private:
        bool saveAs_ = false;
        IString fileName_;
    };

    IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings);

    bool pressedOK() const { return pressedOk_; }
    // The full path of the chosen file at index 0; empty when none.
    IString fileName(unsigned long index = 0) const;

private:
    bool pressedOk_ = false;
    IString fileName_;
};
