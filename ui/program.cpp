#include "program.h"

#include <cstring>

#include "gui.h"
#include "kalvento.h"
#include "mainwindow.h"
#include "state.h"

void scanCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-c", 2) == 0) {
            costLogOverride = IString(argv[i] + 2);
            costLogOverridden = 1;
        }
    }
}

void runShowingExceptions(void (*body)())
{
    try {
        body();
    } catch (const IException& exception) {
        IMessageBox(nullptr).setTitle("exception box").show(exception);
    } catch (...) {
        // Unlike every other box of the program, without an icon.
        IMessageBox(nullptr).setTitle("exception box").show("need more handlers",
                                                             IMessageBox::okButton | IMessageBox::noIcon |
                                                                 IMessageBox::moveable);
    }
}

int runProgram(int argc, char* argv[])
{
    // A session that ends, a terminal that closes, Ctrl-C: the run ends as
    // the main window's close ends it, and KALVENTO.CFG is written.
    ICurrentApplication::current().endOnSignals();
    scanCommandLine(argc, argv);
    runShowingExceptions([] {
        MainWindow mainWindow(ID_MAINWINDOW);
        mainWindow.setIcon(ID_ICON);
        mainWindow.addToWindowList();
        mainWindow.setFocus();
        mainWindow.show();
        ICurrentApplication::current().run();
    });
    return 0;
}
