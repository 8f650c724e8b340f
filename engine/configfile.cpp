#include "configfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation.h"
#include "state.h"
#include "textfile.h"
#include "uihooks.h"

const char* const zoneKeywords[10] = {"City",   "50km",   "200km",   "Fern",     "Euro I",
                                      "Euro II", "Welt I", "Welt II", "Welt III", "Welt IV"};

namespace {

// The lines after a line 2 without a number, which the last read did not
// take into the table; written back behind it.
std::vector<IString> unreadLines;

bool isSeparator(char c) { return IString::isSeparator(c); }

// The whole file as the text stream gives it: carriage returns dropped,
// ending at Ctrl-Z, lines joined by line feeds.
std::string readWholeFile(TextInputFile& file)
{
    std::string content;
    IString line;
    while (file.good()) {
        file.readLine(line);
        content += line.str();
        if (file.good())
            content += '\n';
    }
    return content;
}

// A name in double quotes: written so only when it holds a blank or a tab,
// so it is taken as such only when it does, and a separator-free name of an
// older file that happens to begin with a quote reads as it always did.
bool readQuotedName(const std::string& content, std::size_t& pos, std::string& name)
{
    if (content.empty() || content[0] != '"')
        return false;
    std::string text;
    bool hasBlank = false;
    for (std::size_t i = 1; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\n')
            return false;
        if (c == '\\' && i + 1 < content.size() && (content[i + 1] == '"' || content[i + 1] == '\\')) {
            text += content[++i];
            continue;
        }
        if (c == '"') {
            if (!hasBlank || (i + 1 < content.size() && !isSeparator(content[i + 1])))
                return false;
            name = std::move(text);
            pos = i + 1;
            return true;
        }
        hasBlank = hasBlank || isSeparator(c);
        text += c;
    }
    return false;
}

// A decimal int as a stream reads one: separators skipped, optional sign,
// digits. False when no number stands there or it does not fit an int.
bool readInt(const std::string& content, std::size_t& pos, int& value)
{
    std::size_t i = pos;
    bool negative = false;
    if (i < content.size() && (content[i] == '+' || content[i] == '-')) {
        negative = content[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    std::int64_t number = 0;
    while (i < content.size() && content[i] >= '0' && content[i] <= '9') {
        number = number * 10 + (content[i] - '0');
        if (number > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1)
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    if (negative)
        number = -number;
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(number);
    pos = i;
    return true;
}

template <class Add>
void forEachLine(const std::string& content, std::size_t pos, Add add)
{
    while (pos <= content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos)
            end = content.size();
        if (end > pos)
            add(IString(content.substr(pos, end - pos)));
        pos = end + 1;
    }
}

void readContent(const std::string& content)
{
    std::size_t pos = 0;
    std::string name;
    if (!readQuotedName(content, pos, name)) {
        while (pos < content.size() && !isSeparator(content[pos]))
            ++pos;
        name = content.substr(0, pos);
    }
    costLogName = IString(std::move(name));
    if (pos < content.size())
        ++pos;  // the separator behind the name

    while (pos < content.size() && isSeparator(content[pos]))
        ++pos;
    int layout = 0;
    if (!readInt(content, pos, layout)) {
        forEachLine(content, pos, [](const IString& line) { unreadLines.push_back(line); });
        return;
    }
    logLayout = layout;
    forEachLine(content, pos, [](const IString& line) { NodeZoneList.addAsLast(line); });
}

// Line ends and Ctrl-Z cannot stand inside a line of the file: the first
// would split the line, the second end the file when it is read.
IString storable(const IString& text)
{
    std::string kept;
    kept.reserve(text.length());
    for (char c : text.view()) {
        if (c != '\r' && c != '\n' && c != 0x1A)
            kept += c;
    }
    return IString(std::move(kept));
}

IString nameLine(const IString& name)
{
    const IString stored = storable(name);
    bool needsQuotes = false;
    for (char c : stored.view())
        needsQuotes = needsQuotes || isSeparator(c);
    if (!needsQuotes)
        return stored;
    std::string quoted = "\"";
    for (char c : stored.view()) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return IString(std::move(quoted));
}

// The mode the replaced file had, or what a newly created file would get.
mode_t modeForNewFile(const char* path)
{
    struct stat old;
    if (::stat(path, &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void readConfiguration()
{
    unreadLines.clear();
    TextInputFile file;
    if (file.open(configFileName)) {
        readContent(readWholeFile(file));
        file.close();
    } else {
        costLogName = defaultCostLogName;
    }
    if (costLogOverridden)
        costLogName = costLogOverride;
}

bool writeConfiguration()
{
    // The file the name stands for: through a symbolic link to its target,
    // so that the link stays and the target gets the new content.
    struct stat link;
    std::filesystem::path target = configFileName;
    if (::lstat(configFileName, &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code error;
        target = std::filesystem::weakly_canonical(target, error);
        if (error)
            return false;
    }
    // A file the user may not write, or made read-only, stays as it is; a
    // rename would replace it all the same.
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 &&
        (::access(target.c_str(), W_OK) != 0 || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
        return false;

    std::string temporary = target.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    ::close(descriptor);

    TextOutputFile file;
    bool written = file.open(temporary);
    if (written) {
        file.writeLine(nameLine(costLogName));
        file.writeLine(IString::fromLong(logLayout));
        auto writeNodeLine = [&file](const IString& line) {
            const IString stored = storable(line);
            if (!stored.isEmpty())
                file.writeLine(stored);
        };
        for (const IString& line : NodeZoneList)
            writeNodeLine(line);
        for (const IString& line : unreadLines)
            writeNodeLine(line);
        written = file.close();
    }
    if (written) {
        // The data must be on the disk before the new name points at it.
        const int synced = ::open(temporary.c_str(), O_RDONLY);
        written = synced >= 0 && ::fsync(synced) == 0;
        if (synced >= 0)
            ::close(synced);
    }
    written = written && ::chmod(temporary.c_str(), modeForNewFile(target.c_str())) == 0 &&
              std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written)
        std::remove(temporary.c_str());
    return written;
}

namespace {

// The search for the node text in every line of the table: the lookup runs
// for every call, so the shifts of the node text are worked out once
// (Horspool) and each line is then passed in a few steps.
class NodeSearch {
public:
    explicit NodeSearch(std::string_view node) : node_(node)
    {
        // A shorter shift than the longest possible is always safe, so the
        // shifts of a long node text are capped to fit a byte.
        shift_.fill(capped(node.size()));
        for (std::size_t i = 0; i + 1 < node.size(); ++i)
            shift_[static_cast<unsigned char>(node[i])] = capped(node.size() - 1 - i);
    }

    bool foundIn(std::string_view line) const
    {
        const std::size_t n = node_.size();
        if (n == 0 || line.size() < n)
            return false;
        const char last = node_[n - 1];
        for (std::size_t at = 0; at + n <= line.size();) {
            const char c = line[at + n - 1];
            if (c == last && line.compare(at, n - 1, node_.substr(0, n - 1)) == 0)
                return true;
            at += shift_[static_cast<unsigned char>(c)];
        }
        return false;
    }

private:
    static std::uint8_t capped(std::size_t shift) { return static_cast<std::uint8_t>(shift < 255 ? shift : 255); }

    std::string_view node_;
    std::array<std::uint8_t, 256> shift_;
};

}  // namespace

int Evaluation::zoneOfNode(const IString& node)
{
    static const IString keywords[10] = {zoneKeywords[0], zoneKeywords[1], zoneKeywords[2], zoneKeywords[3],
                                         zoneKeywords[4], zoneKeywords[5], zoneKeywords[6], zoneKeywords[7],
                                         zoneKeywords[8], zoneKeywords[9]};
    const NodeSearch search(node.view());
    int zone = -1;
    for (const IString& line : NodeZoneList) {
        if (!search.foundIn(line.view()))
            continue;
        // Of several lines, and of several keywords in one line, the last
        // decides: "Euro II" also holds "Euro I" and must give zone 5.
        for (int keyword = 0; keyword < 10; ++keyword) {
            if (line.includes(keywords[keyword]))
                zone = keyword;
        }
    }
    if (zone < 0) {
        zone = askZoneForNode(node);
        // The zone indexes the tariff tables; the question offers only 0-9.
        if (zone < 0 || zone > 9)
            zone = 0;
    }
    return zone;
}
