// The line operations of an evaluation: the fields that each layout takes
// from a cost-log line, by column or by word.

#include <cstdint>

#include "evaluation.h"
#include "state.h"
#include "tariff.h"
#include "timeofday.h"

namespace {

// Every month counts 31 days here; the keys are compared as unsigned 32-bit
// numbers, so the arithmetic wraps as such a number does.
std::uint32_t dateKey(int day, int month, int year)
{
    return static_cast<std::uint32_t>(day) + 31u * static_cast<std::uint32_t>(month) +
           372u * static_cast<std::uint32_t>(year);
}

const char* const monthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

int fourDigitYear(int twoDigitYear, int todayYear)
{
    if (todayYear < 2000)
        return twoDigitYear + 1900;
    // The latest year with these last two digits that is not in the future.
    const int century = todayYear / 100 * 100;
    const int year = century + twoDigitYear;
    return year > todayYear ? year - 100 : year;
}

bool Evaluation::isInPeriod()
{
    if (logLayout == eventLog) {
        lineDay = logLine.subString(1, 2).asInt();
        callDate = logLine.subString(1, 6);
        lineMonth = monthNumber(logLine.subString(4, 3));
    } else {
        lineDay = logLine.subString(5, 2).asInt();
        lineMonth = logLine.subString(3, 2).asInt();
    }
    lineYear = startYear;
    // A line without a month name cannot be placed in any period.
    if (logLayout == eventLog && lineMonth == 0)
        return false;
    const std::uint32_t key = dateKey(lineDay, lineMonth, lineYear);
    return key >= dateKey(startDay, startMonth, startYear) && key <= dateKey(endDay, endMonth, endYear);
}

int Evaluation::monthNumber(const IString& text)
{
    for (int month = 0; month < 12; ++month) {
        if (text == monthAbbreviations[month])
            return month + 1;
    }
    return 0;
}

int Evaluation::systemLineSeconds() const
{
    const std::size_t fifth = logLine.indexOfWord(5);
    const std::size_t sixth = logLine.indexOfWord(6);
    IString text;
    if (fifth != 0) {
        // When the fifth word is the last, it reaches to the end of the line.
        text = sixth != 0 ? logLine.subString(fifth, sixth - fifth) : logLine.subString(fifth);
    }
    const int seconds = text.asInt();
    return seconds <= 0 ? 1 : seconds;
}

int Evaluation::takeSystemLine()
{
    const int seconds = systemLineSeconds();
    callOnline = TimeOfDay(seconds).asString("%X");
    const int endHour = logLine.subString(8, 2).asInt();
    const int endMinute = logLine.subString(11, 2).asInt();
    // The log gives the end to the minute; the call is taken to have ended in
    // that minute's last second.
    callBegin = (TimeOfDay(endHour, endMinute, 59) - seconds).asString("%H:%M");
    callEnd = logLine.subString(8, 5);
    onlineSeconds += seconds;

    // From word 9 to the end, blanks included. Without a ninth word the
    // start is 0, and the cut from there takes the whole line and one blank.
    const std::size_t nodeStart = logLine.indexOfWord(9);
    callNode = nodeStart != 0 ? logLine.subString(nodeStart) : logLine + " ";

    const int zone = zoneOfNode(callNode);
    const int units = chargeUnits(lineDay, lineMonth, lineYear, endHour, seconds, zone);
    callUnits = IString::fromLong(units);
    callZone = zoneNames[zone];
    return units;
}

int Evaluation::tariffUnits()
{
    const int day = logLine.subString(5, 2).asInt();
    const int month = logLine.subString(3, 2).asInt();
    const int year = fourDigitYear(logLine.subString(1, 2).asInt(), todayYear);
    const int hour = logLine.subString(8, 2).asInt();
    const int zone = zoneOfNode(callNode);
    callZone = zoneNames[zone];
    const int seconds = callOnline.asInt();
    // A negative duration is no call time at all: no units, as for 0 seconds.
    if (seconds <= 0)
        return 0;
    return chargeUnits(day, month, year, hour, seconds, zone);
}

int Evaluation::loggedCost() const { return logLine.subString(43, 5).asInt(); }

IString Evaluation::normaliseByteText(const IString& text)
{
    IString normal = text.change("(", "").change(")", "");
    normal = normal.change("M", " MB").change("K", " KB");
    if (!normal.includes("K") && !normal.includes("M")) {
        // The unit needs a blank before it to be read back; the log leaves
        // one only when the number is shorter than its field.
        if (!normal.isEmpty() && !IString::isSeparator(normal[normal.length() - 1]))
            normal += " ";
        normal += "B";
    }
    return normal;
}
