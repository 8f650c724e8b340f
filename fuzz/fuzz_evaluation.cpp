// Takes its input as a configuration file and a cost log, split at the first
// line "--LOG--", and evaluates the log in each layout with scripted answers.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "configfile.h"
#include "evaluation.h"
#include "fuzzcheck.h"
#include "scriptedui.h"
#include "sharedstate.h"
#include "state.h"
#include "testperiod.h"

namespace {

// A plain file name, so the log lands in the work folder that LLVMFuzzerInitialize has entered.
const char* const logName = "cost.log";

void writeFile(const char* name, std::string_view content)
{
    std::FILE* file = std::fopen(name, "wb");
    check(file != nullptr, "cannot write a work file");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

void evaluateIn(int layout, std::string_view script)
{
    // Each run starts with an empty list, because the checks below compare this one evaluation's
    // totals with everything the list holds.
    CallList.removeAll();
    scriptedUi().reset();
    // Up to sixteen leading bytes of the log double as the scripted answers: 'A' (65) gives kind
    // 65 % 3 = 2 and number 65 / 3 % 10 = 1.
    for (unsigned char c : script.substr(0, 16))
        scriptedUi().answers.push_back({static_cast<ScriptedAnswer::Kind>(c % 3), c / 3 % 10});
    logLayout = layout;
    Evaluation evaluation;
    evaluation.evaluate(nullptr);

    check(evaluation.callCount == static_cast<std::int64_t>(CallList.numberOfElements()), "one record per call");
    std::int64_t units = 0;
    for (const CallRecord& record : CallList)
        units += record.units().asInt64();
    check(units == evaluation.unitCount, "the units of the records add up to the total");
    check(scriptedUi().messages.empty(), "the log can be opened");
    // A configured layout number other than 0 and 1 falls under this check too, not just
    // columnsLoggedCost.
    check(layout == eventLog || layout == columnsTariff || scriptedUi().questions.empty(),
          "no question in the logged-cost layout");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterWorkFolder("kalvento-fuzz-evaluation");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The mark also counts at the end of a longer line. Without it the whole input is the log and
    // the configuration is empty; the 8 added below skips its seven characters and the line feed.
    const std::size_t split = input.find("--LOG--\n");
    const std::string_view config = split == std::string_view::npos ? std::string_view() : input.substr(0, split);
    const std::string_view log = split == std::string_view::npos ? input : input.substr(split + 8);

    writeFile(configFileName, config);
    writeFile(logName, log);
    resetSharedState();
    costLogOverride = logName;
    costLogOverridden = 1;
    readConfiguration();
    // Kept before the loop, because evaluateIn overwrites logLayout.
    const int configuredLayout = logLayout;

    // A period that takes in every day of the start year.
    setPeriod(1, 1, 1997, 31, 12, 1997);

    for (int layout : {0, 1, 2})
        evaluateIn(layout, log);
    evaluateIn(configuredLayout, log);
    resetSharedState();
    return 0;
}
