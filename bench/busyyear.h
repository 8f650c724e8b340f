#pragma once

// CallList as a busy year leaves it: count calls to nodes nodes in turn, the
// record forms of the event log and of the column layouts taking turns.

#include <string>

#include "callrows.h"
#include "state.h"

inline void fillBusyYear(int count, int nodes, const char* columnsZone)
{
    CallList.removeAll();
    for (int i = 0; i < count; ++i) {
        const std::string node = "2:2426/" + std::to_string(1000 + i % nodes);
        if (i % 2 == 0)
            CallList.addAsLast(recordOf(
                {node, "01 Sep", "Region 50km", "08:14", "08:17", "00:03:12", "4 (0.48 DM)", "12 KB  ", "512  B"}));
        else
            CallList.addAsLast(recordOf({node, "01.09.97", columnsZone, "14:03.27", "14:10.05", "  398", "8 (0.96 DM)",
                                         "120.5 KB", " 1000  B"}));
    }
}
