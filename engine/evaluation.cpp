#include "evaluation.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "amounts.h"
#include "date.h"
#include "logfields.h"
#include "state.h"
#include "tariff.h"
#include "textfile.h"
#include "textrules.h"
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
        const auto takeLine = layoutOperations(logLayout).takeLine;
        while (log.good()) {
            log.readLine(logLine);
            (this->*takeLine)();
        }
        log.close();
        // The line's storage grew to the longest line; the run is over.
        logLine.buffer().shrink_to_fit();
        // The totals of what was read stand, but the user must know that
        // they are not those of the whole log.
        if (log.failure() == TextInputFile::Failure::readFailed)
            showEngineMessage(owner, "Costfile > " + costLogName +
                                         " < konnte wegen eines Lesefehlers nicht ganz gelesen werden ! "
                                         "Die Summen umfassen nur die Anrufe bis zu dieser Stelle.");
    }
    makeTotalTexts();
}

Evaluation::LayoutOperations Evaluation::layoutOperations(int layout)
{
    switch (layout) {
    case eventLog:
        return {&Evaluation::eventLineInPeriod, &Evaluation::takeEventLine};
    case columnsTariff:
        return {&Evaluation::columnsLineInPeriod, &Evaluation::takeTariffLine};
    case columnsLoggedCost:
    default:
        // A hand-edited KALVENTO.CFG may name any number.
        return {&Evaluation::columnsLineInPeriod, &Evaluation::takeLoggedCostLine};
    }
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
    if (!kinds.system || !eventLineInPeriod())
        return;

    ++callCount;
    const int units = takeSystemLine(words);
    unitCount += units;
    // The byte texts stay in force from the last "Stat" lines, so a call
    // without its own takes over those of the call before.
    const IString sent = normaliseByteText(callSent);
    const IString received = normaliseByteText(callReceived);
    bytesReceived += parseBytes(received);
    bytesSent += parseBytes(sent);
    appendCall(units, sent, received);
}

int Evaluation::takeColumnsFields()
{
    if (!columnsLineInPeriod())
        return 0;
    const int cost = loggedCost();
    if (cost == 0)
        return 0;

    const double received = logfields::real(logLine, 53, 9);
    const double sent = logfields::real(logLine, 62, 9);
    bytesReceived += received;
    bytesSent += sent;
    assignByteText(callSent, sent);
    assignByteText(callReceived, received);
    ++callCount;
    callNode.assign(textrules::stripped(logfields::columns(logLine, 16, 15)));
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
    return cost;
}

void Evaluation::takeTariffLine()
{
    if (takeColumnsFields() != 0)
        appendColumnsCall(tariffUnits());
}

void Evaluation::takeLoggedCostLine()
{
    const int cost = takeColumnsFields();
    if (cost == 0)
        return;
    // The logged cost may be negative; its count keeps the sign.
    const int units = cost / pfennigPerUnit;
    callZone.assign("---");
    appendColumnsCall(units);
}

void Evaluation::appendColumnsCall(int units)
{
    logfields::assignNumber(callUnits.buffer(), units);
    unitCount += units;
    appendCall(units, callSent, callReceived);
}

void Evaluation::appendCall(int units, const IString& sent, const IString& received)
{
    CallList.emplaceLast(CallTextsAt{.node = callNode,
                                     .date = callDate,
                                     .zone = callZone,
                                     .begin = callBegin,
                                     .end = callEnd,
                                     .online = callOnline,
                                     .units = unitsWithCost(units),
                                     .sent = sent,
                                     .received = received});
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

// The line operations: the fields that each layout takes from a cost-log
// line, by column or by word.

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

// Blanks that pad a short line never belong to a month name, so the
// characters present decide.
int monthOf(std::string_view text)
{
    for (int month = 0; month < 12; ++month) {
        if (text == monthAbbreviations[month])
            return month + 1;
    }
    return 0;
}

// The online seconds of a "System:" line: the text from the start of word 5
// to the start of word 6, at least 1.
int secondsBetween(const IString& line, std::size_t fifth, std::size_t sixth)
{
    int seconds = 0;
    if (fifth != 0) {
        // When the fifth word is the last, it reaches to the end of the line.
        const std::size_t length = sixth != 0 ? sixth - fifth : line.length() - fifth + 1;
        seconds = logfields::integer(logfields::columns(line, fifth, length));
    }
    return seconds <= 0 ? 1 : seconds;
}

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

bool Evaluation::isInPeriod() { return (this->*layoutOperations(logLayout).inPeriod)(); }

bool Evaluation::eventLineInPeriod()
{
    lineDay = logfields::integer(logLine, 1, 2);
    logfields::assignColumns(callDate.buffer(), logLine, 1, 6);
    lineMonth = monthOf(logfields::columns(logLine, 4, 3));
    // A line without a month name cannot be placed in any period.
    return isLineDateInPeriod() && lineMonth != 0;
}

bool Evaluation::columnsLineInPeriod()
{
    lineDay = logfields::integer(logLine, 5, 2);
    lineMonth = logfields::integer(logLine, 3, 2);
    return isLineDateInPeriod();
}

bool Evaluation::isLineDateInPeriod()
{
    lineYear = startYear;
    const std::uint32_t key = dateKey(lineDay, lineMonth, lineYear);
    return key >= dateKey(startDay, startMonth, startYear) && key <= dateKey(endDay, endMonth, endYear);
}

int Evaluation::monthNumber(const IString& text) { return monthOf(text.view()); }

int Evaluation::systemLineSeconds() const
{
    const logfields::WordStarts words(logLine.view());
    return secondsBetween(logLine, words.start(5), words.start(6));
}

int Evaluation::takeSystemLine() { return takeSystemLine(logfields::WordStarts(logLine.view())); }

int Evaluation::takeSystemLine(const logfields::WordStarts& words)
{
    const int seconds = secondsBetween(logLine, words.start(5), words.start(6));
    callOnline.buffer().clear();
    TimeOfDay(seconds).appendTo(callOnline.buffer(), "%X");
    const int endHour = logfields::integer(logLine, 8, 2);
    const int endMinute = logfields::integer(logLine, 11, 2);
    // The log gives the end to the minute; the call is taken to have ended in
    // that minute's last second.
    callBegin.buffer().clear();
    (TimeOfDay(endHour, endMinute, 59) - seconds).appendTo(callBegin.buffer(), "%H:%M");
    logfields::assignColumns(callEnd.buffer(), logLine, 8, 5);
    onlineSeconds += seconds;

    // From word 9 to the end, blanks included. Without a ninth word the
    // start is 0, and the cut from there takes the whole line and one blank.
    const std::size_t nodeStart = words.start(9);
    std::string& node = callNode.buffer();
    if (nodeStart != 0) {
        node.assign(logLine.view().substr(nodeStart - 1));
    } else {
        node.assign(logLine.view());
        node += ' ';
    }

    const int zone = zoneOfNode(callNode);
    const int units = chargeUnits(lineDay, lineMonth, lineYear, endHour, seconds, zone);
    logfields::assignNumber(callUnits.buffer(), units);
    callZone.assign(zoneNames[zone]);
    return units;
}

int Evaluation::tariffUnits()
{
    const int day = logfields::integer(logLine, 5, 2);
    const int month = logfields::integer(logLine, 3, 2);
    const int year = fourDigitYear(logfields::integer(logLine, 1, 2), todayYear);
    const int hour = logfields::integer(logLine, 8, 2);
    const int zone = zoneOfNode(callNode);
    callZone.assign(zoneNames[zone]);
    const int seconds = logfields::integer(callOnline.view());
    // A negative duration is no call time at all: no units, as for 0 seconds.
    if (seconds <= 0)
        return 0;
    return chargeUnits(day, month, year, hour, seconds, zone);
}

int Evaluation::loggedCost() const { return logfields::integer(logLine, 43, 5); }

namespace {

bool isOneWordWithoutBlankAtTheEnd(std::string_view text)
{
    return !text.empty() && !textrules::isSeparator(text.back()) && textrules::countWords(text, 2) == 1;
}

// Writes the normalised byte text of text to out, which has room for three
// characters per character of text and two more; returns the end.
char* writeNormalisedByteText(char* out, std::string_view text)
{
    // Brackets go, and every M and K becomes its unit with a blank before it.
    char* const start = out;
    bool hasUnit = false;
    for (char c : text) {
        if (c == '(' || c == ')')
            continue;
        if (c == 'M' || c == 'K') {
            out[0] = ' ';
            out[1] = c;
            out[2] = 'B';
            out += 3;
            hasUnit = true;
            continue;
        }
        *out++ = c;
    }
    if (!hasUnit) {
        // "B" follows directly. Only a text that is one word, such as a
        // number that fills its field, gets a blank before it: read back
        // without one it would count no bytes at all.
        if (isOneWordWithoutBlankAtTheEnd(std::string_view(start, static_cast<std::size_t>(out - start))))
            *out++ = ' ';
        *out++ = 'B';
    }
    return out;
}

}  // namespace

IString Evaluation::normaliseByteText(const IString& text)
{
    // The texts of the log are seven characters; others are written on the heap.
    constexpr std::size_t shortText = 16;
    if (text.length() <= shortText) {
        char normal[3 * shortText + 2];
        return IString(normal, static_cast<std::size_t>(writeNormalisedByteText(normal, text.view()) - normal));
    }
    std::string normal(3 * text.length() + 2, ' ');
    normal.resize(static_cast<std::size_t>(writeNormalisedByteText(normal.data(), text.view()) - normal.data()));
    return IString(std::move(normal));
}
