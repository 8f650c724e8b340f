#pragma once

// The one crossing of text between the program (bytes) and Qt: the local
// 8-bit encoding.

#include <QByteArray>
#include <QString>

#include "istring.h"

inline QString toQt(const IString& text)
{
    return QString::fromLocal8Bit(text.str().data(), static_cast<qsizetype>(text.size()));
}

inline IString fromQt(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return IString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

inline QByteArray bytesOf(const IString& text)
{
    return QByteArray(text.str().data(), static_cast<qsizetype>(text.size()));
}

inline IString fromBytes(const QByteArray& bytes)
{
    return IString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
