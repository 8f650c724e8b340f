#pragma once

// The running program. The Qt application object is made on first need
// (a frame, a message box) unless the program made one itself.
class ICurrentApplication {
public:
    static ICurrentApplication& current();
    // The message loop; returns when the main window has been closed.
    void run();

private:
    ICurrentApplication() = default;
};

// Makes the Qt application object when there is none yet.
void ensureApplication();
