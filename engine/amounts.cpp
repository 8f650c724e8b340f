#include "amounts.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

IString generalText(double number)
{
    // printf's "%.15g", without the process locale.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::general, 15);
    return IString(text, static_cast<std::size_t>(result.ptr - text));
}

// Megabyte counts of 100000 and more do not fit five characters as digits.
// They are written with an exponent, rounded up, so that the text never
// shows less than the count and reads back with the exponent.
IString largeMegabytes(double megabytes)
{
    int exponent = static_cast<int>(std::floor(std::log10(megabytes)));
    if (std::pow(10.0, exponent) > megabytes)
        --exponent;
    else if (std::pow(10.0, exponent + 1) <= megabytes)
        ++exponent;
    for (;;) {
        const int significant = exponent < 10 ? 2 : 1;
        const double scale = std::pow(10.0, exponent - (significant - 1));
        auto mantissa = static_cast<long long>(std::ceil(megabytes / scale));
        const long long limit = significant == 2 ? 100 : 10;
        for (;; ++mantissa) {
            if (mantissa >= limit)
                break;
            std::string text;
            if (significant == 2) {
                text = std::to_string(mantissa / 10);
                if (mantissa % 10 != 0) {
                    text += '.';
                    text += static_cast<char>('0' + mantissa % 10);
                }
            } else {
                text = std::to_string(mantissa);
            }
            text += 'e';
            text += std::to_string(exponent);
            if (IString(text).asDouble() >= megabytes)
                return IString(text);
        }
        ++exponent;
    }
}

}  // namespace

IString moneyText(std::int64_t amount)
{
    std::int64_t marks = amount / 100;
    std::int64_t pfennig = amount % 100;
    IString sign;
    if (amount < 0) {
        sign = "-";
        marks = -marks;
        pfennig = -pfennig;
    }
    IString pfennigText = IString::fromLong(pfennig);
    if (pfennigText.length() < 2)
        pfennigText = "0" + pfennigText;
    return sign + IString::fromLong(marks) + "." + pfennigText + " DM";
}

void appendFitted(std::string& line, std::string_view text, unsigned width, int mode)
{
    if (text.size() > width)
        text = text.substr(0, width);
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IString::isSeparator(text[first]))
        ++first;
    while (last > first && IString::isSeparator(text[last - 1]))
        --last;
    text = text.substr(first, last - first);
    if (mode != justifyLeft && mode != justifyCentre && mode != justifyRight) {
        line.append(text);
        return;
    }
    const std::size_t blanks = width - text.size();
    const std::size_t before = mode == justifyRight ? blanks : mode == justifyCentre ? blanks / 2 : 0;
    line.append(before, ' ');
    line.append(text);
    line.append(blanks - before, ' ');
}

IString fitText(const IString& text, unsigned width, int mode)
{
    std::string fitted;
    fitted.reserve(width);
    appendFitted(fitted, text.view(), width, mode);
    return IString(std::move(fitted));
}

IString formatBytes(double count)
{
    double number;
    const char* unit;
    if (count < 1024) {
        number = count;
        unit = "  B";
    } else if (count < 1048576) {
        number = count * (1.0 / 1024);
        unit = " KB";
    } else {
        number = count * (1.0 / 1048576);
        unit = " MB";
    }
    IString numberText = std::isfinite(number) && number >= 100000 ? largeMegabytes(number) : generalText(number);
    return fitText(numberText, 5, justifyRight) + unit;
}

double parseBytes(const IString& text)
{
    if (text.numberOfWords() < 2)
        return 0.0;
    double value = text.asDouble();
    if (text.includes("MB"))
        return value * 1024 * 1024;
    if (text.includes("KB"))
        return value * 1024;
    return value;
}
