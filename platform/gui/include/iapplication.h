#pragma once

// The running program. The Qt application object is made on first need
// (a frame, a message box) unless the program made one itself.
class ICurrentApplication {
public:
    static ICurrentApplication& current();
    // The message loop; returns when the main window has been closed, or
    // rethrows the exception of a command that ended it.
    void run();
    // From here on SIGTERM, SIGHUP and SIGINT end the program as closing its
    // main window does: every modal window ends, then run() returns. Each
    // is taken once; a second one has its default effect. One that the
    // program was started with ignored (nohup) stays ignored.
    void endOnSignals();

private:
    ICurrentApplication() = default;
};
