#pragma once

// One evaluation of the cost log: a single pass over the log in the configured
// layout that keeps the calls of the period, appends one CallRecord per call to
// CallList and adds up the totals. The line operations below turn the current
// logLine into the fields of the call being read; evaluate() calls them in a
// fixed order, and each relies on what the ones before it wrote.

#include <cstdint>

#include "istring.h"

class IWindow;
namespace logfields {
class WordStarts;
}

class Evaluation {
public:
    Evaluation();

    // Reads the whole log named by costLogName. When it cannot be opened the
    // owner gets a message and the totals stay zero.
    void evaluate(IWindow* owner);
    void makeTotalTexts();

    // Line operations, all on logLine. isInPeriod is the period test of the
    // configured layout.
    bool isInPeriod();
    static int monthNumber(const IString& text);  // 0 when no month name matches
    int systemLineSeconds() const;
    int takeSystemLine();
    int tariffUnits();
    int loggedCost() const;
    static IString normaliseByteText(const IString& text);

    // Zone 0-9 of a node, from NodeZoneList or, failing that, from the user
    // (nodetable.cpp).
    int zoneOfNode(const IString& node);

    // Totals. Kept in 64 bits so that a long or damaged log cannot wrap them.
    std::int64_t onlineSeconds = 0;
    std::int64_t callCount = 0;
    std::int64_t unitCount = 0;
    double bytesReceived = 0.0;
    double bytesSent = 0.0;

    IString onlineText;
    IString callsText;
    IString unitsText;
    IString costText;
    IString receivedText;
    IString sentText;

    // The line being read and the fields of the call being read.
    IString logLine;
    int lineDay = 0;
    int lineMonth = 0;
    int lineYear = 0;
    IString callNode;
    IString callZone;
    IString callDate;
    IString callBegin;
    IString callEnd;
    IString callOnline;
    IString callUnits;
    IString callSent;
    IString callReceived;

    // Today's year, for the century of the two-digit years of the column
    // layouts; taken when the record is made and again by evaluate().
    int todayYear = 0;

private:
    // What a layout reads a line with: its period test and its line
    // operation. layoutOperations is the one place that tells the layouts
    // apart; a layout it does not know is read as columnsLoggedCost.
    struct LayoutOperations {
        bool (Evaluation::*inPeriod)();
        void (Evaluation::*takeLine)();
    };
    static LayoutOperations layoutOperations(int layout);

    bool eventLineInPeriod();
    bool columnsLineInPeriod();
    // Sets lineYear and compares the line's date with the period.
    bool isLineDateInPeriod();

    void takeEventLine();
    void takeTariffLine();
    void takeLoggedCostLine();
    int takeSystemLine(const logfields::WordStarts& words);
    // The fields that both column layouts read from a line; returns the
    // logged cost, 0 when the line is no call of the period.
    int takeColumnsFields();
    // Appends the call of a column layout with its units.
    void appendColumnsCall(int units);
    // Appends the record of the call just read, with its units and cost.
    void appendCall(int units, const IString& sent, const IString& received);
};

// The four-digit year of a two-digit log year. Before 2000 the year lies in
// the 1900s; from 2000 on it is the latest year with those last two digits
// that is not after todayYear.
int fourDigitYear(int twoDigitYear, int todayYear);
