#pragma once

// The nine texts of a call as plain strings, in the order of CallRecord: to
// compare the records of CallList with expected ones and print them, and to
// make records of a test's own; and the six totals of an evaluation.

#include <ostream>
#include <string>
#include <vector>

#include "state.h"

struct CallRow {
    std::string node, date, zone, begin, end, online, units, sent, received;
    friend bool operator==(const CallRow&, const CallRow&) = default;

    std::vector<std::string> texts() const { return {node, date, zone, begin, end, online, units, sent, received}; }
};

inline std::ostream& operator<<(std::ostream& out, const CallRow& r)
{
    return out << '[' << r.node << '|' << r.date << '|' << r.zone << '|' << r.begin << '|' << r.end << '|'
               << r.online << '|' << r.units << '|' << r.sent << '|' << r.received << ']';
}

inline CallRow rowOf(const CallRecord& r)
{
    return {r.node().str(),   r.date().str(),  r.zone().str(), r.begin().str(),   r.end().str(),
            r.online().str(), r.units().str(), r.sent().str(), r.received().str()};
}

inline CallRecord recordOf(const CallRow& r)
{
    return CallRecord(CallTexts{.node = IString(r.node),
                                .date = IString(r.date),
                                .zone = IString(r.zone),
                                .begin = IString(r.begin),
                                .end = IString(r.end),
                                .online = IString(r.online),
                                .units = IString(r.units),
                                .sent = IString(r.sent),
                                .received = IString(r.received)});
}

// The six total texts of an evaluation, in the order of its members.
struct Totals {
    std::string online, calls, units, cost, received, sent;
    friend bool operator==(const Totals&, const Totals&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Totals& t)
{
    return out << '[' << t.online << '|' << t.calls << '|' << t.units << '|' << t.cost << '|' << t.received << '|'
               << t.sent << ']';
}

// The records of CallList, in list order.
inline std::vector<CallRow> callRows()
{
    std::vector<CallRow> rows;
    for (const CallRecord& record : CallList)
        rows.push_back(rowOf(record));
    return rows;
}
