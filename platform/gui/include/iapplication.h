#pragma once

// The running program. The Qt application object is made on first need
// (a frame, a message box) unless the program made one itself.
class ICurrentApplication {
public:
    static ICurrentApplication& current();
    // The message loop; returns when the main window has been closed, or
    // rethrows the exception of a command that ended it.
    void run();

private:
    ICurrentApplication() = default;
};

// Makes the Qt application object when there is none yet, and gives Qt's
// own texts in German.
void ensureApplication();
