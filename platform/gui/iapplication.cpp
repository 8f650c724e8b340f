#include "iapplication.h"

#include <QApplication>

ICurrentApplication& ICurrentApplication::current()
{
    static ICurrentApplication application;
    return application;
}

void ICurrentApplication::run()
{
    ensureApplication();
    // The main window's close ends the run, not the last window hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::exec();
}

void ensureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "kalvento";
    static char* argv[] = {name, nullptr};
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Lives until the process ends, as the windows may.
    new QApplication(argc, argv);
}
