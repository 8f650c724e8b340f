/*
 * Writes CallList out as a fixed-width text table. write() opens file_, puts out the header lines
 * and hands each record to writeRow(), which relies on that file being open, while the byte totals
 * are added up from the records' own texts. The online, units and cost totals come ready-made from
 * the caller, so they must belong to the same evaluation as CallList.
 */
#include "report.h"

#include <string>
#include <string_view>

#include "amounts.h"
#include "state.h"

namespace {

// The cells are 13, 6, 5, 5, 8, 16, 8 and 8 characters wide; the rulers and writeRow() repeat
// these widths, so a change here has to be made in all of them.
const char* const columnHeader =
    " Nodenummer   |Datum |Start|Stop |Online  |Einh. (Kosten)  |Send    |Receive";
const char* const ruler =
    "+-------------+------+-----+-----+--------+----------------+--------+--------+";
const char* const closingRuler =
    "                                 +--------+----------------+--------+--------+";
const char* const totalsIndent = "                                 ";

// A cell and its bar, fitted in place: the table is the bulk of a large
// report, and building each cell as a text of its own costs more than
// everything else together.
void appendCell(std::string& line, std::string_view text, unsigned width, int mode)
{
    appendFitted(line, text, width, mode);
    line += '|';
}

}  // namespace

CostReport::CostReport() = default;

CostReport::CostReport(const DateFormat& dateFormat) : userDates_(false), dateFormat_(dateFormat) {}

void CostReport::writeRow(const CallRecord& record)
{
    std::string line;
    // Cells of 69 characters and nine bars make a row of 78, so one reservation is enough.
    line.reserve(80);
    line += '|';
    appendCell(line, record.node().view(), 13, justifyLeft);
    appendCell(line, record.date().view(), 6, justifyCentre);
    appendCell(line, record.begin().view(), 5, justifyCentre);
    appendCell(line, record.end().view(), 5, justifyCentre);
    appendCell(line, record.online().view(), 8, justifyRight);
    appendCell(line, record.units().view(), 16, justifyRight);
    appendCell(line, record.sent().view(), 8, justifyRight);
    appendCell(line, record.received().view(), 8, justifyRight);
    file_.writeLine(IString(std::move(line)));
}

bool CostReport::write(IString fileName, IString onlineText, IString unitsText, IString costText)
{
    double bytesSent = 0.0;
    double bytesReceived = 0.0;

    if (!file_.open(fileName.str()))
        return false;

    // The user's format is fetched at each write, not when the report is constructed.
    const DateFormat dates = userDates_ ? userDateFormat() : dateFormat_;
    file_.writeLine(IString("Costfile auswertung mit :") + versionText);
    file_.writeLine(IString("Das verwendete Costfile :") + costLogName);
    file_.writeLine(IString("Der angegebene Zeitraum :") + nationalShortDate(periodStart, dates) + " - " +
                    nationalShortDate(periodEnd, dates));
    file_.writeLine(IString());
    file_.writeLine(columnHeader);
    file_.writeLine(ruler);

    for (const CallRecord& record : CallList) {
        writeRow(record);
        // Parsing the shown texts back makes these totals the sum of what the table displays; an
        // empty CallList leaves both at zero.
        bytesSent += parseBytes(record.sent());
        bytesReceived += parseBytes(record.received());
    }

    file_.writeLine(ruler);
    std::string totals = totalsIndent;
    totals += '|';
    appendCell(totals, onlineText.view(), 8, justifyRight);
    appendCell(totals, (unitsText + " (" + costText + ")").view(), 16, justifyRight);
    appendCell(totals, formatBytes(bytesSent).view(), 8, justifyRight);
    appendCell(totals, formatBytes(bytesReceived).view(), 8, justifyRight);
    file_.writeLine(IString(std::move(totals)));
    file_.writeLine(closingRuler);

    return file_.close();
}
