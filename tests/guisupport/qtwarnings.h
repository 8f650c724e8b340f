#pragma once

// Collects what Qt reports through its message handler while an object of
// this class lives, so that a test can tell that Qt saw no exception.

#include <QtGlobal>

#include <string>
#include <vector>

class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    // Whether Qt caught an exception that unwound through an event handler.
    bool sawException() const;

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::vector<std::string> messages_;
    QtMessageHandler previous_;
};
