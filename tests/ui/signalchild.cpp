// The program, driven into one situation and left there, for test_signals
// to end it with a signal:
//
//   signalchild SITUATION FOLDER [PROGRAM ARGUMENTS...]
//
// It works in FOLDER and runs the program with the arguments; once the
// situation stands it writes "ready" on its standard output. Situations:
//   main      only the main window is open
//   setup     the setup dialog runs (a frame's run inside its constructor)
//   question  "Berechnen", "Add" to the first unknown node, and the
//             question for the second one runs (inside the evaluation)
//   box       "Berechnen" with an emptied day: the message box runs
//   saveas    "Berechnen", then "Save" in the result: the Save-As dialog runs
// Its exit status is the program's.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kalvento.h"
#include "modalscript.h"
#include "program.h"

// As in every window test: only the caches of the libraries below Qt are no leaks.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" KALVENTO_LSAN_SUPPRESSIONS;
}

namespace {

QWidget* visibleWindowTitled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

// The modal window on top, when it bears title.
QWidget* modalTitled(const QString& title)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->isVisible() && modal->windowTitle() == title ? modal : nullptr;
}

// Each step waits for its window and acts on it; the last one says ready.
class Driver {
public:
    explicit Driver(const std::string& situation)
    {
        const auto mainAlone = [] {
            QWidget* main = visibleWindowTitled("Kalvento");
            return QApplication::activeModalWidget() == nullptr ? main : nullptr;
        };
        const auto click = [](unsigned long id) { return [id](QWidget* window) { clickControl(window, id); }; };
        if (situation == "main") {
            steps_ = {{mainAlone, nullptr}};
        } else if (situation == "setup") {
            steps_ = {{mainAlone, click(ID_MAIN_SETUP)}, {[] { return modalTitled("Setup..."); }, nullptr}};
        } else if (situation == "question") {
            steps_ = {{mainAlone, click(ID_MAIN_CALCULATE)},
                      {[] { return modalTitled("Unbekannter Node"); },
                       [this](QWidget* window) {
                           first_ = window;
                           clickControl(window, ID_ADD);
                       }},
                      {[this] {
                           QWidget* second = modalTitled("Unbekannter Node");
                           return second != first_.data() ? second : nullptr;
                       },
                       nullptr}};
        } else if (situation == "box") {
            steps_ = {{mainAlone,
                       [](QWidget* main) {
                           if (auto* day = controlById(main, ID_MAIN_STARTDAY)->findChild<QLineEdit*>())
                               day->clear();
                           clickControl(main, ID_MAIN_CALCULATE);
                       }},
                      {[] { return modalTitled("Kalvento"); }, nullptr}};
        } else if (situation == "saveas") {
            steps_ = {{mainAlone, click(ID_MAIN_CALCULATE)},
                      {[] { return modalTitled("Telefon Kosten"); }, click(ID_RESULT_SAVE)},
                      {[] {
                           QWidget* modal = QApplication::activeModalWidget();
                           return modal != nullptr && modal->isVisible() && modal->inherits("QFileDialog") ? modal
                                                                                                           : nullptr;
                       },
                       nullptr}};
        } else {
            std::fprintf(stderr, "signalchild: no situation \"%s\"\n", situation.c_str());
            std::exit(2);
        }
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

private:
    struct Step {
        std::function<QWidget*()> window;
        std::function<void(QWidget*)> act;  // none for the last: ready
    };

    void tick()
    {
        if (next_ >= steps_.size())
            return;
        QWidget* window = steps_[next_].window();
        if (window == nullptr)
            return;
        const Step& step = steps_[next_++];
        if (step.act) {
            // A click that opens a modal window stays inside its run, and
            // the timer fires no more while its own call goes on: the click
            // comes from a call of its own.
            QPointer<QWidget> target(window);
            QTimer::singleShot(0, window, [act = step.act, target] {
                if (target)
                    act(target);
            });
            return;
        }
        timer_.stop();
        const char ready[] = "ready\n";
        if (::write(STDOUT_FILENO, ready, std::strlen(ready)) < 0)
            std::perror("signalchild");
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> first_;
    QTimer timer_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SITUATION FOLDER [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    if (::chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    Driver driver(argv[1]);
    std::vector<char*> programArguments{argv[0]};
    programArguments.insert(programArguments.end(), argv + 3, argv + argc);
    programArguments.push_back(nullptr);
    return runProgram(static_cast<int>(programArguments.size() - 1), programArguments.data());
}
