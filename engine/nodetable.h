#pragma once

// The node table, NodeZoneList: the zone in which the calls to a node are
// charged. A line names a node and a zone anywhere in it, as the setup
// dialog and the zone question write it ("2:2476/12 - Fernzone"); the lookup
// searches every line for the node text and for the zone keywords, and of
// the lines that hold both the last one decides.

#include "istring.h"

// The texts by which a node-table line names its zone, in the order tested.
extern const char* const zoneKeywords[10];

// The zone 0-9 that NodeZoneList gives node, or -1 when no line names one.
// A zone found is remembered per node text, and all are forgotten the
// moment NodeZoneList changes; a node without a zone is looked up anew.
int zoneFromTable(const IString& node);

// The same, walking the whole table every time.
int zoneFromWholeTable(const IString& node);
