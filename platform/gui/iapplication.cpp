#include "iapplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "windowinternals.h"

#include "eventrun.h"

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
    execApplicationRun();
}

namespace {

// The program speaks German whatever the user's locale, and so do Qt's own
// dialogs and buttons (the Save-As dialog, "Abbrechen" in a message box):
// Qt's German translation, installed once for the application.
void speakGerman()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(germanLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

QLocale germanLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kalvento";
        static char* argv[] = {name, nullptr};
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Lives until the process ends, as the windows may.
        new QApplication(argc, argv);
    }
    speakGerman();
}
