#pragma once

// The text report of one evaluation: three header lines, the table of
// CallList with fixed column widths, and the totals row.

#include "istring.h"
#include "nationaldate.h"
#include "textfile.h"

class CallRecord;

class CostReport {
public:
    // Dates in the header follow the user's country settings.
    CostReport();
    // Dates in the header follow the given format instead.
    explicit CostReport(const DateFormat& dateFormat);

    // Writes the report of CallList to fileName, replacing what the file held
    // once the whole report is written (see TextOutputFile). True only when
    // every line reached the file; otherwise the old file, or none, stays as
    // it was.
    bool write(IString fileName, IString onlineText, IString unitsText, IString costText);

private:
    void writeRow(const CallRecord& record);

    TextOutputFile file_;
    bool userDates_ = true;
    DateFormat dateFormat_;
};
