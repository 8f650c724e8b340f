#include "configfile.h"

#include <limits>
#include <string>
#include <string_view>

#include "state.h"
#include "textfile.h"
#include "textrules.h"

namespace {

ConfigurationRead lastRead = ConfigurationRead::whole;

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
            if (!hasBlank || (i + 1 < content.size() && !textrules::isSeparator(content[i + 1])))
                return false;
            name = std::move(text);
            pos = i + 1;
            return true;
        }
        hasBlank = hasBlank || textrules::isSeparator(c);
        text += c;
    }
    return false;
}

// A decimal int as a stream reads one: separators skipped, optional sign,
// digits. False when no number stands there or it does not fit an int.
bool readInt(const std::string& content, std::size_t& pos, int& value)
{
    const textrules::WholeNumber number = textrules::wholeNumberAt(std::string_view(content).substr(pos));
    if (number.length == 0 || number.value > std::numeric_limits<int>::max() ||
        number.value < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(number.value);
    pos += number.length;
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

// False when line 2 holds no number and text follows, which is then not
// read.
bool readContent(const std::string& content)
{
    std::size_t pos = 0;
    std::string name;
    if (!readQuotedName(content, pos, name)) {
        while (pos < content.size() && !textrules::isSeparator(content[pos]))
            ++pos;
        name = content.substr(0, pos);
    }
    costLogName = IString(std::move(name));
    if (pos < content.size())
        ++pos;  // the separator behind the name

    while (pos < content.size() && textrules::isSeparator(content[pos]))
        ++pos;
    int layout = 0;
    if (!readInt(content, pos, layout))
        return pos == content.size();
    logLayout = layout;
    forEachLine(content, pos, [](const IString& line) { NodeZoneList.addAsLast(line); });
    return true;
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
        needsQuotes = needsQuotes || textrules::isSeparator(c);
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

}  // namespace

void readConfiguration()
{
    lastRead = ConfigurationRead::whole;
    TextInputFile file;
    if (file.open(configFileName)) {
        const std::string content = readWholeFile(file);
        file.close();
        // What was read is taken all the same; it is only not written back.
        const bool layoutRead = readContent(content);
        if (file.failure() == TextInputFile::Failure::readFailed)
            lastRead = ConfigurationRead::readFailed;
        else if (file.endedBeforeTheEnd())
            lastRead = ConfigurationRead::endedAtCtrlZ;
        else if (file.cutALine())
            lastRead = ConfigurationRead::lineTooLong;
        else if (!layoutRead)
            lastRead = ConfigurationRead::noLayoutNumber;
    } else {
        costLogName = defaultCostLogName;
        if (file.failure() == TextInputFile::Failure::notOpened)
            lastRead = ConfigurationRead::notOpened;
    }
    if (costLogOverridden)
        costLogName = costLogOverride;
}

ConfigurationRead lastConfigurationRead() { return lastRead; }

bool writeConfiguration()
{
    if (lastRead != ConfigurationRead::whole)
        return false;
    TextOutputFile file;
    if (!file.open(configFileName))
        return false;
    file.writeLine(nameLine(costLogName));
    file.writeLine(IString::fromLong(logLayout));
    for (const IString& line : NodeZoneList) {
        const IString stored = storable(line);
        if (!stored.isEmpty())
            file.writeLine(stored);
    }
    return file.close();
}
