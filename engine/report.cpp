#include "report.h"

#include <string>

#include "amounts.h"
#include "state.h"

namespace {

const char* const columnHeader =
    " Nodenummer   |Datum |Start|Stop |Online  |Einh. (Kosten)  |Send    |Receive";
const char* const ruler =
    "+-------------+------+-----+-----+--------+----------------+--------+--------+";
const char* const closingRuler =
    "                                 +--------+----------------+--------+--------+";
const char* const totalsIndent = "                                 ";

void appendCell(std::string& line, const IString& text, unsigned width, int mode)
{
    line += fitText(text, width, mode).view();
    line += '|';
}

}  // namespace

CostReport::CostReport() = default;

CostReport::CostReport(const DateFormat& dateFormat) : userDates_(false), dateFormat_(dateFormat) {}

void CostReport::writeRow(const CallRecord& record)
{
    std::string line;
    line.reserve(80);
    line += '|';
    appendCell(line, record.node(), 13, justifyLeft);
    appendCell(line, record.date(), 6, justifyCentre);
    appendCell(line, record.begin(), 5, justifyCentre);
    appendCell(line, record.end(), 5, justifyCentre);
    appendCell(line, record.online(), 8, justifyRight);
    appendCell(line, record.units(), 16, justifyRight);
    appendCell(line, record.sent(), 8, justifyRight);
    appendCell(line, record.received(), 8, justifyRight);
    file_.writeLine(IString(std::move(line)));
}

bool CostReport::write(IString fileName, IString onlineText, IString unitsText, IString costText)
{
    double bytesSent = 0.0;
    double bytesReceived = 0.0;

    if (!file_.open(fileName.str()))
        return false;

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
        bytesSent += parseBytes(record.sent());
        bytesReceived += parseBytes(record.received());
    }

    file_.writeLine(ruler);
    std::string totals = totalsIndent;
    totals += '|';
    appendCell(totals, onlineText, 8, justifyRight);
    appendCell(totals, unitsText + " (" + costText + ")", 16, justifyRight);
    appendCell(totals, formatBytes(bytesSent), 8, justifyRight);
    appendCell(totals, formatBytes(bytesReceived), 8, justifyRight);
    file_.writeLine(IString(std::move(totals)));
    file_.writeLine(closingRuler);

    return file_.close();
}
