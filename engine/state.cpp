#include "state.h"

#include <utility>

CallRecord::CallRecord(const IString& node, const IString& date, const IString& zone, const IString& begin,
                       const IString& end, const IString& online, const IString& units, const IString& sent,
                       const IString& received)
    : node_(node), date_(date), zone_(zone), begin_(begin), end_(end), online_(online), units_(units), sent_(sent),
      received_(received)
{
}

CallRecord::CallRecord(IString&& node, IString&& date, IString&& zone, IString&& begin, IString&& end,
                       IString&& online, IString&& units, IString&& sent, IString&& received)
    : node_(std::move(node)), date_(std::move(date)), zone_(std::move(zone)), begin_(std::move(begin)),
      end_(std::move(end)), online_(std::move(online)), units_(std::move(units)), sent_(std::move(sent)),
      received_(std::move(received))
{
}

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
