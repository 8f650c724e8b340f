#pragma once

// CallList as a busy year leaves it: count calls to nodes nodes in turn, the
// record forms of the event log and of the column layouts taking turns.

#include "state.h"

inline void fillBusyYear(int count, int nodes, const char* columnsZone)
{
    CallList.removeAll();
    for (int i = 0; i < count; ++i) {
        const IString node = IString("2:2426/") + IString::fromLong(1000 + i % nodes);
        if (i % 2 == 0)
            CallList.addAsLast(CallRecord(CallTexts{.node = node,
                                                    .date = "01 Sep",
                                                    .zone = "Region 50km",
                                                    .begin = "08:14",
                                                    .end = "08:17",
                                                    .online = "00:03:12",
                                                    .units = "4 (0.48 DM)",
                                                    .sent = "12 KB  ",
                                                    .received = "512  B"}));
        else
            CallList.addAsLast(CallRecord(CallTexts{.node = node,
                                                    .date = "01.09.97",
                                                    .zone = columnsZone,
                                                    .begin = "14:03.27",
                                                    .end = "14:10.05",
                                                    .online = "  398",
                                                    .units = "8 (0.96 DM)",
                                                    .sent = "120.5 KB",
                                                    .received = " 1000  B"}));
    }
}
