#pragma once

// The process-wide state that the engine and the windows share. There is
// exactly one of each object; they live from before main until after it.

#include "callrecord.h"
#include "date.h"
#include "istring.h"
#include "sequence.h"

// The layouts of the cost log, by the number that KALVENTO.CFG stores. A new
// layout touches:
//   - this enum;
//   - engine/evaluation.cpp: a case in Evaluation::layoutOperations with the
//     layout's period test and line operation (declared in evaluation.h),
//     reading its fields with engine/logfields.h;
//   - the setup dialog: an ID_SETUP_LAYOUT id in resources/kalvento.h, its
//     radio button in the setup template (resources/templates.cpp, where the
//     layout group grows), and the button in ui/setupdialog.* (construction,
//     checkLayoutButton, storeLayout);
//   - README.md: the layouts named at the top, the Performance table;
//   - a sample log from scripts/make-samples.py in samples/;
//   - tests/engine/test_costlog.cpp, tests/engine/test_evaluation.cpp and
//     its fixtures, tests/ui/test_setupdialog.cpp, tests/ui/test_resultdialog.cpp;
//     the log generator of bench/bench_evaluation.cpp; the layouts that
//     fuzz/fuzz_evaluation.cpp runs, and a file in its corpus.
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
