// Takes its input as the texts of a report, one a line: the date format,
// the period, the cost-log name, the three totals, then the nine texts of
// each call. Writes the report and checks what holds for any texts: CR LF
// after every line and nowhere else, every bar and cell where the table
// puts it, and the file reading back whole.
//
// Carriage returns and Ctrl-Z are taken out of the input first: the reader
// of the cost log and the configuration never leaves either in a text, and
// a line feed parts the texts, so none of the three reaches the report.

#include <dirent.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "amounts.h"
#include "callrows.h"
#include "fuzzcheck.h"
#include "nationaldate.h"
#include "report.h"
#include "sharedstate.h"
#include "state.h"
#include "textfile.h"
#include "textrules.h"

namespace {

const char* const reportName = "report.cst";

std::size_t entriesInFolder()
{
    DIR* folder = opendir(".");
    check(folder != nullptr, "the work folder can be listed");
    std::size_t count = 0;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            ++count;
    }
    closedir(folder);
    return count;
}

// A date from three bytes of text, with any day of the month a user can
// give and years from 1 to 9999.
Date dateOf(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    return Date(static_cast<int>(1 + byte(at) % 12), static_cast<int>(1 + byte(at + 1) % 31),
                static_cast<int>(1 + (byte(at + 2) * 97u + byte(at + 3)) % 9999));
}

// Columns of the table as positions counted from 1.
constexpr std::array<unsigned, 9> rowBars{1, 15, 22, 28, 34, 43, 60, 69, 78};
constexpr unsigned rowLength = 78;

bool isBar(unsigned position, std::size_t firstBar)
{
    for (std::size_t i = firstBar; i < rowBars.size(); ++i) {
        if (rowBars[i] == position)
            return true;
    }
    return false;
}

// A ruler: "+" at the bars from firstBar on, "-" between them, blanks before.
void checkRuler(std::string_view line, std::size_t firstBar, const char* what)
{
    check(line.size() == rowLength, what);
    for (unsigned position = 1; position <= rowLength; ++position) {
        const char expected = position < rowBars[firstBar] ? ' ' : isBar(position, firstBar) ? '+' : '-';
        check(line[position - 1] == expected, what);
    }
}

// The cell that begins after the bar at position bar: the first width
// characters of text, stripped at both ends, placed by mode among blanks.
void checkCell(std::string_view line, unsigned bar, unsigned width, int mode, std::string_view text)
{
    check(line[bar - 1] == '|', "a bar stands before every cell");
    const std::string_view cell = line.substr(bar, width);
    const std::string_view kept = textrules::stripped(text.substr(0, width));
    const std::size_t blanks = width - kept.size();
    const std::size_t before = mode == justifyLeft ? 0 : mode == justifyCentre ? blanks / 2 : blanks;
    check(cell.substr(before, kept.size()) == kept, "a cell holds the start of its text, stripped");
    check(cell.substr(0, before).find_first_not_of(' ') == std::string_view::npos &&
              cell.substr(before + kept.size()).find_first_not_of(' ') == std::string_view::npos,
          "a cell is padded with blanks on the side of its alignment");
}

void checkRow(std::string_view line, const CallRecord& record)
{
    check(line.size() == rowLength, "a row is 78 characters");
    check(line.back() == '|', "a row ends with a bar");
    const IString* const texts[] = {&record.node(),   &record.date(),  &record.begin(), &record.end(),
                                    &record.online(), &record.units(), &record.sent(),  &record.received()};
    const int modes[] = {justifyLeft,  justifyCentre, justifyCentre, justifyCentre,
                         justifyRight, justifyRight,  justifyRight,  justifyRight};
    for (std::size_t i = 0; i < 8; ++i)
        checkCell(line, rowBars[i], rowBars[i + 1] - rowBars[i] - 1, modes[i], texts[i]->view());
}

void checkTotals(std::string_view line, const std::array<std::string, 4>& texts)
{
    check(line.size() == rowLength, "the totals row is 78 characters");
    check(line.substr(0, 33).find_first_not_of(' ') == std::string_view::npos, "33 blanks begin the totals row");
    check(line.back() == '|', "the totals row ends with a bar");
    for (std::size_t i = 0; i < 4; ++i)
        checkCell(line, rowBars[i + 4], rowBars[i + 5] - rowBars[i + 4] - 1, justifyRight, texts[i]);
}

// Day, month and two-digit year in the format's order, with its separator.
void checkShortDate(std::string_view text, const Date& date, const DateFormat& format)
{
    check(text.size() == 8 && text[2] == format.separator && text[5] == format.separator,
          "a short date is three fields of two digits with the separator between them");
    const int day = date.dayOfMonth();
    const int month = date.monthOfYear();
    const int year = date.year() % 100;
    const std::array<int, 3> fields = format.order == DateOrder::dayMonthYear   ? std::array{day, month, year}
                                      : format.order == DateOrder::yearMonthDay ? std::array{year, month, day}
                                                                                : std::array{month, day, year};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view field = text.substr(i * 3, 2);
        check(textrules::isDigit(field[0]) && textrules::isDigit(field[1]) &&
                  (field[0] - '0') * 10 + (field[1] - '0') == fields[i],
              "a short date holds the day, month and year of its order");
    }
}

std::vector<std::string> splitLines(std::string_view input)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : input) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r' && c != '\x1a') {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterWorkFolder("kalvento-fuzz-report");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts = splitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    constexpr std::size_t headTexts = 6;
    // Missing texts are empty, the last call's too.
    const std::size_t calls = texts.size() <= headTexts ? 0 : (texts.size() - headTexts + 8) / 9;
    texts.resize(headTexts + calls * 9);

    const DateFormat format = dateFormatFromText(texts[0]);
    resetSharedState();
    periodStart = dateOf(texts[1], 0);
    periodEnd = dateOf(texts[1], 4);
    costLogName = texts[2];
    for (std::size_t call = 0; call < calls; ++call) {
        const std::string* t = &texts[headTexts + call * 9];
        CallList.addAsLast(recordOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]}));
    }

    check(CostReport(format).write(reportName, texts[3], texts[4], texts[5]), "the report is written");
    check(entriesInFolder() == 1, "the report replaced the last one and no temporary remains");

    // Every line ends with CR LF, and no line holds a CR or LF of its own.
    const std::string written = readFile(reportName);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = written.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(std::string_view(written).substr(start, end - start));
    check(start == written.size(), "nothing follows the last CR LF");
    for (std::string_view line : lines)
        check(line.find_first_of("\r\n") == std::string_view::npos, "no CR or LF inside a line");
    check(lines.size() == 9 + calls, "nine lines around one row per call");

    check(lines[0] == std::string("Costfile auswertung mit :") + versionText, "the version line");
    check(lines[1] == "Das verwendete Costfile :" + texts[2], "the cost-log line");
    const std::string_view periodPrefix = "Der angegebene Zeitraum :";
    check(lines[2].size() == periodPrefix.size() + 19 && lines[2].substr(0, periodPrefix.size()) == periodPrefix &&
              lines[2].substr(periodPrefix.size() + 8, 3) == " - ",
          "the period line");
    checkShortDate(lines[2].substr(periodPrefix.size(), 8), periodStart, format);
    checkShortDate(lines[2].substr(periodPrefix.size() + 11, 8), periodEnd, format);
    check(lines[3].empty(), "an empty line before the table");

    const std::string_view header = lines[4];
    check(header.size() == 76 && header[0] == ' ' && header.substr(69) == "Receive", "the column header");
    for (std::size_t i = 1; i + 1 < rowBars.size(); ++i)
        check(header[rowBars[i] - 1] == '|', "the header's bars stand over the rows' bars");
    checkRuler(lines[5], 0, "the ruler under the header");

    double sent = 0.0;
    double received = 0.0;
    std::size_t row = 6;
    for (const CallRecord& record : CallList) {
        checkRow(lines[row++], record);
        sent += parseBytes(record.sent());
        received += parseBytes(record.received());
    }
    checkRuler(lines[row++], 0, "the ruler under the rows");
    checkTotals(lines[row++],
                {texts[3], texts[4] + " (" + texts[5] + ")", formatBytes(sent).str(), formatBytes(received).str()});
    checkRuler(lines[row], 4, "the closing ruler");

    // The program's own reader gives back every line, and then the end.
    TextInputFile reader;
    check(reader.open(reportName), "the report can be opened");
    IString line;
    for (std::string_view expected : lines) {
        reader.readLine(line);
        check(reader.good() && line.view() == expected, "each line reads back as written");
    }
    reader.readLine(line);
    check(!reader.good() && line.isEmpty(), "nothing reads back after the last line");
    reader.close();

    resetSharedState();
    return 0;
}
