#pragma once

// The process-wide state that the engine and the windows share. There is
// exactly one of each object; they live from before main until after it.

#include "date.h"
#include "istring.h"
#include "sequence.h"

// One evaluated call, as the nine texts that the windows and the report show.
class CallRecord {
public:
    CallRecord(const IString& node, const IString& date, const IString& zone, const IString& begin,
               const IString& end, const IString& online, const IString& units, const IString& sent,
               const IString& received);
    // The same, taking over texts made for the record alone.
    CallRecord(IString&& node, IString&& date, IString&& zone, IString&& begin, IString&& end, IString&& online,
               IString&& units, IString&& sent, IString&& received);

    const IString& node() const { return node_; }
    const IString& date() const { return date_; }
    const IString& zone() const { return zone_; }
    const IString& begin() const { return begin_; }
    const IString& end() const { return end_; }
    const IString& online() const { return online_; }
    const IString& units() const { return units_; }
    const IString& sent() const { return sent_; }
    const IString& received() const { return received_; }

private:
    IString node_;
    IString date_;
    IString zone_;
    IString begin_;
    IString end_;
    IString online_;
    IString units_;
    IString sent_;
    IString received_;
};

enum LogLayout { eventLog = 0, columnsTariff = 1, columnsLoggedCost = 2 };

// Settings.
extern IString costLogName;
extern int logLayout;
extern Date periodStart;
extern Date periodEnd;
extern int startDay;
extern int startMonth;
extern int startYear;
extern int endDay;
extern int endMonth;
extern int endYear;

// The answer of the zone question, kept from one question to the next.
extern int lastChosenZone;

// The cost-log path given with "-c".
extern IString costLogOverride;
extern int costLogOverridden;

extern ISequence<CallRecord> CallList;
extern ISequence<IString> NodeZoneList;

// Constant texts.
extern const char* const zoneNames[10];
extern const char* const versionText;
extern const char* const configFileName;
extern const char* const defaultCostLogName;
extern const char* const presetNodeAddress;
