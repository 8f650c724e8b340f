#include <QApplication>
#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "windowinternals.h"

namespace {

// What Qt says while it connects to the display: held back, as a start
// without a display ends in Qt's fatal message and an abort, and the
// warnings before it would only repeat that.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage>* held = nullptr;

bool displayOpens()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

// Qt's reason when the display is there: what its platform layer said on
// the way (which plugin, why) and the fatal message, on one line.
std::string qtsOwnLine(const QString& fatal)
{
    QString text;
    for (const HeldMessage& message : *held) {
        if (message.category.startsWith("qt.qpa"))
            text += message.text + QLatin1Char(' ');
    }
    text += fatal;
    return "kalvento: " + text.simplified().toStdString() + "\n";
}

void holdOrLeave(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // No window can open: one line, and no file is written (no exit
        // handlers, no destructors of statics).
        const QByteArray display = qgetenv("DISPLAY");
        std::string line;
        if (display.isEmpty())
            line = "kalvento: keine Anzeige, DISPLAY ist nicht gesetzt\n";
        else if (!displayOpens())
            line = "kalvento: die Anzeige " + display.toStdString() + " lässt sich nicht öffnen\n";
        else
            line = qtsOwnLine(text);
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held->push_back({type, QByteArray(context.category != nullptr ? context.category : ""), text});
}

}  // namespace

void startApplication(int& argc, char** argv)
{
    std::vector<HeldMessage> messages;
    held = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(holdOrLeave);
    // Lives until the process ends, as the windows may.
    new QApplication(argc, argv);
    qInstallMessageHandler(previous);
    held = nullptr;
    // The display is there: what Qt said on the way goes out as usual.
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
