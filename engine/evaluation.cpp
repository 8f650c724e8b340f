#include "evaluation.h"

#include "amounts.h"
#include "date.h"
#include "state.h"
#include "textfile.h"
#include "timeofday.h"
#include "uihooks.h"

namespace {

IString unitsWithCost(const IString& units, std::int64_t unitNumber)
{
    return units + " (" + moneyText(unitNumber * pfennigPerUnit) + ")";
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
    }
    makeTotalTexts();
}

void Evaluation::takeEventLine()
{
    if (logLine.includes("Stat Sent"))
        callSent = logLine.subString(logLine.indexOfWord(8), 7);
    if (logLine.includes("Stat Rcvd"))
        callReceived = logLine.subString(logLine.indexOfWord(8), 7);
    if (!logLine.includes("System:") || !isInPeriod())
        return;

    ++callCount;
    const int units = takeSystemLine();
    unitCount += units;
    // The byte texts stay in force from the last "Stat" lines, so a call
    // without its own takes over those of the call before.
    const IString sent = normaliseByteText(callSent);
    const IString received = normaliseByteText(callReceived);
    bytesReceived += parseBytes(received);
    bytesSent += parseBytes(sent);
    CallList.addAsLast(CallRecord(callNode, callDate, callZone, callBegin, callEnd, callOnline,
                                  unitsWithCost(callUnits, units), sent, received));
}

void Evaluation::takeColumnsLine()
{
    if (!isInPeriod() || loggedCost() == 0)
        return;

    const double received = logLine.subString(53, 9).asDouble();
    const double sent = logLine.subString(62, 9).asDouble();
    bytesReceived += received;
    bytesSent += sent;
    callSent = formatBytes(sent);
    callReceived = formatBytes(received);
    ++callCount;
    callNode = logLine.subString(16, 15).strip();
    callDate = logLine.subString(5, 2) + "." + logLine.subString(3, 2) + "." + logLine.subString(1, 2);
    const TimeOfDay begin(logLine.subString(8, 2).asInt(), logLine.subString(10, 2).asInt(),
                          logLine.subString(13, 2).asInt());
    callBegin = begin.asString("%H:%M.%S");
    callOnline = logLine.subString(38, 5);
    const int seconds = callOnline.asInt();
    callEnd = (begin + seconds).asString("%H:%M.%S");
    onlineSeconds += seconds;

    int units;
    if (logLayout == columnsTariff) {
        units = tariffUnits();
    } else {
        // The logged cost may be negative; its count keeps the sign.
        units = loggedCost() / pfennigPerUnit;
        callZone = "---";
    }
    callUnits = IString::fromLong(units);
    unitCount += units;
    CallList.addAsLast(CallRecord(callNode, callDate, callZone, callBegin, callEnd, callOnline,
                                  unitsWithCost(callUnits, units), callSent, callReceived));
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
