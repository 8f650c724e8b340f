#pragma once

// The process-wide objects back at the values the program starts with, for
// tests that change them. The objects themselves stay where they are.

#include <string>
#include <vector>

#include "date.h"
#include "state.h"

inline void resetSharedState()
{
    CallList.removeAll();
    NodeZoneList.removeAll();
    costLogName = IString();
    logLayout = eventLog;
    periodStart = Date::today();
    periodEnd = Date::today();
    startDay = startMonth = startYear = 0;
    endDay = endMonth = endYear = 0;
    lastChosenZone = 0;
    costLogOverride = IString();
    costLogOverridden = 0;
}

// NodeZoneList replaced by lines, and its lines, as plain strings.
inline void setNodeTable(const std::vector<std::string>& lines)
{
    NodeZoneList.removeAll();
    for (const std::string& line : lines)
        NodeZoneList.addAsLast(IString(line));
}

inline std::vector<std::string> nodeTableLines()
{
    std::vector<std::string> lines;
    for (const IString& line : NodeZoneList)
        lines.push_back(line.str());
    return lines;
}
