#include "state.h"

int logLayout = 0;
int startDay = 0;
int startMonth = 0;
int startYear = 0;
int endDay = 0;
int endMonth = 0;
int endYear = 0;
int lastChosenZone = 0;
int costLogOverridden = 0;

// Objects of one translation unit are made in the order of their definitions
// and ended in the reverse order: the command-line path first, then the
// period, the cost-log name and the two lists.
IString costLogOverride;
Date periodStart = Date::today();
Date periodEnd = Date::today();
IString costLogName;
ISequence<IString> NodeZoneList(100);
ISequence<CallRecord> CallList(100);

const char* const zoneNames[10] = {"Ort/City Bereich", "Region 50km", "Region 200km", "Fernzone", "Euro I",
                                   "Euro II",          "Welt I",      "Welt II",      "Welt III", "Welt IV"};
const char* const versionText = "Kalvento 3.00";
const char* const configFileName = "KALVENTO.CFG";
const char* const defaultCostLogName = "D:\\BINKLEY\\LOG\\COST.LOG";
// The zone part of a German FidoNet address; the user adds net and node.
const char* const presetNodeAddress = "2:";
