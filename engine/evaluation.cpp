#include "evaluation.h"

#include <charconv>
#include <string>
#include <string_view>

#include "amounts.h"
#include "date.h"
#include "logfields.h"
#include "state.h"
#include "textfile.h"
#include "timeofday.h"
#include "uihooks.h"

namespace {

// The units of a call, as the call's units text writes them, followed by
// their cost in brackets, in one piece.
IString unitsWithCost(int units)
{
    char text[11 + 2 + moneyTextCapacity + 1];
    char* end = std::to_chars(text, text + 11, units).ptr;
    *end++ = ' ';
    *end++ = '(';
    end = writeMoneyText(end, static_cast<std::int64_t>(units) * pfennigPerUnit);
    *end++ = ')';
    return IString(text, static_cast<std::size_t>(end - text));
}

// Replaces text with the byte text of count.
void assignByteText(IString& text, double count)
{
    char bytes[byteTextLength];
    writeByteText(bytes, count);
    text.assign(std::string_view(bytes, sizeof bytes));
}

std::string_view stripped(std::string_view text)
{
    while (!text.empty() && IString::isSeparator(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IString::isSeparator(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

Evaluation::Evaluation() : todayYear(Date::today().year()) {}

void Evaluation::evaluate(IWindow* owner)
{
    onlineSeconds = 0;
    callCount = 0;
    unitCount = 0;
    bytesReceived = 0.0;
    bytesSent = 0.0;
    todayYear = Date::today().year();

    TextInputFile log;
    log.open(costLogName.str());
    if (!log.good()) {
        showEngineMessage(owner, "Costfile > " + costLogName + " < wurde nicht gefunden oder Zugriff darauf möglich !");
    } else {
        // After the last line feed the stream is still good, so one more,
        // empty line is read; it counts nothing in any layout.
        while (log.good()) {
            log.readLine(logLine);
            if (logLayout == eventLog)
                takeEventLine();
            else
                takeColumnsLine();
        }
        log.close();
        // The line's storage grew to the longest line; the run is over.
        logLine.buffer().shrink_to_fit();
    }
    makeTotalTexts();
}

void Evaluation::takeEventLine()
{
    const logfields::EventKinds kinds = logfields::eventKinds(logLine.view());
    if (!kinds.statSent && !kinds.statReceived && !kinds.system)
        return;

    const logfields::WordStarts words(logLine.view());
    if (kinds.statSent)
        logfields::assignColumns(callSent.buffer(), logLine, words.start(8), 7);
    if (kinds.statReceived)
        logfields::assignColumns(callReceived.buffer(), logLine, words.start(8), 7);
    if (!kinds.system || !isInPeriod())
        return;

    ++callCount;
    const int units = takeSystemLine(words);
    unitCount += units;
    // The byte texts stay in force from the last "Stat" lines, so a call
    // without its own takes over those of the call before.
    IString sent = normaliseByteText(callSent);
    IString received = normaliseByteText(callReceived);
    bytesReceived += parseBytes(received);
    bytesSent += parseBytes(sent);
    CallList.emplaceLast(IString(callNode), IString(callDate), IString(callZone), IString(callBegin), IString(callEnd),
                         IString(callOnline), unitsWithCost(units), std::move(sent), std::move(received));
}

void Evaluation::takeColumnsLine()
{
    if (!isInPeriod())
        return;
    const int cost = loggedCost();
    if (cost == 0)
        return;

    const double received = logfields::real(logLine, 53, 9);
    const double sent = logfields::real(logLine, 62, 9);
    bytesReceived += received;
    bytesSent += sent;
    assignByteText(callSent, sent);
    assignByteText(callReceived, received);
    ++callCount;
    callNode.assign(stripped(logfields::columns(logLine, 16, 15)));
    char date[8];
    logfields::copyColumns(date, logLine, 5, 2);
    date[2] = '.';
    logfields::copyColumns(date + 3, logLine, 3, 2);
    date[5] = '.';
    logfields::copyColumns(date + 6, logLine, 1, 2);
    callDate.assign(std::string_view(date, sizeof date));
    const TimeOfDay begin(logfields::integer(logLine, 8, 2), logfields::integer(logLine, 10, 2),
                          logfields::integer(logLine, 13, 2));
    callBegin.buffer().clear();
    begin.appendTo(callBegin.buffer(), "%H:%M.%S");
    logfields::assignColumns(callOnline.buffer(), logLine, 38, 5);
    const int seconds = logfields::integer(callOnline.view());
    callEnd.buffer().clear();
    (begin + seconds).appendTo(callEnd.buffer(), "%H:%M.%S");
    onlineSeconds += seconds;

    int units;
    if (logLayout == columnsTariff) {
        units = tariffUnits();
    } else {
        // The logged cost may be negative; its count keeps the sign.
        units = cost / pfennigPerUnit;
        callZone.assign("---");
    }
    logfields::assignNumber(callUnits.buffer(), units);
    unitCount += units;
    CallList.emplaceLast(callNode, callDate, callZone, callBegin, callEnd, callOnline, unitsWithCost(units),
                         callSent, callReceived);
}

void Evaluation::makeTotalTexts()
{
    onlineText = TimeOfDay(onlineSeconds).asString("%X");
    // Counts of 0 or more read as "%lu" writes them; a negative one keeps its
    // minus sign instead of wrapping.
    callsText = IString::fromLong(callCount);
    unitsText = IString::fromLong(unitCount);
    costText = moneyText(unitCount * pfennigPerUnit);
    receivedText = formatBytes(bytesReceived);
    sentText = formatBytes(bytesSent);
}
