#include "iapplication.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTranslator>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "iresources.h"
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

// The handler may do nothing but write to this pipe; the event loop reads
// it and ends the runs.
int signalPipe[2] = {-1, -1};

void onEndingSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void ICurrentApplication::endOnSignals()
{
    ensureApplication();
    if (signalPipe[0] >= 0)
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "kalvento: %s: SIGTERM, SIGHUP und SIGINT beenden das Programm sofort\n", std::strerror(errno));
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        endAllRuns();
    });
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction previous {};
        if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        // Once: a program that does not end on the first still ends on the second.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        ::sigaction(number, &action, nullptr);
    }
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

// The program's first icon stands for it: every window without an icon of
// its own shows it, the unowned ones included, which would otherwise get
// the window manager's generic one.
void showTheProgramIcon()
{
    static bool shown = false;
    if (shown)
        return;
    shown = true;
    if (const auto icons = programResources().icons; !icons.empty())
        QApplication::setWindowIcon(QIcon(QPixmap(icons.front().xpm)));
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
        startApplication(argc, argv);
    }
    speakGerman();
    showTheProgramIcon();
    watchInputFocus();
}
