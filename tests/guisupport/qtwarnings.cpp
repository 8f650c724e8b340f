/*
 * Gathers Qt's messages by installing a static handler that finds the living collector through one
 * file-level pointer, passes each message on to the handler installed before, and puts that
 * handler back on destruction.
 */
#include "qtwarnings.h"

#include <QString>

namespace {

QtWarnings* current = nullptr;

}  // namespace

QtWarnings::QtWarnings()
{
    current = this;
    previous_ = qInstallMessageHandler(&QtWarnings::collect);
}

QtWarnings::~QtWarnings()
{
    qInstallMessageHandler(previous_);
    current = nullptr;
}

bool QtWarnings::sawException() const
{
    for (const std::string& message : messages_) {
        if (message.find("exception") != std::string::npos)
            return true;
    }
    return false;
}

void QtWarnings::collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt calls a plain function without an object, hence the pointer.
    if (current != nullptr)
        current->messages_.push_back(message.toStdString());
    if (current != nullptr && current->previous_ != nullptr)
        current->previous_(type, context, message);
}
