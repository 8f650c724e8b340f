#include "amounts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "textrules.h"

namespace {

// printf's "%.15g", without the process locale, into text; returns the end.
char* writeGeneral(char* text, char* end, double number)
{
    return std::to_chars(text, end, number, std::chars_format::general, 15).ptr;
}

// The same for a number of kilobytes made of a whole part below 1024 and a
// fraction r / 1024, which "%.15g" always writes exactly: at most four digits
// before the point and ten after it.
char* writeKilobytes(char* text, std::uint64_t whole, std::uint64_t remainder)
{
    // The whole part is below 1024: four digits at most.
    text = std::to_chars(text, text + 4, whole).ptr;
    if (remainder == 0)
        return text;
    // r / 1024 = r * 9765625 / 10^10.
    std::uint64_t fraction = remainder * 9765625u;
    int digits = 10;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    *text++ = '.';
    char* last = text + digits;
    for (char* p = last; p > text;) {
        *--p = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return last;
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

char* writeMoneyText(char* text, std::int64_t amount)
{
    // Marks and Pfennig of the absolute value; the quotient and remainder of
    // a negative amount are never above zero, so negating them cannot wrap.
    std::uint64_t marks = amount < 0 ? 0 - static_cast<std::uint64_t>(amount / 100) : static_cast<std::uint64_t>(amount / 100);
    int pfennig = static_cast<int>(amount % 100);
    if (pfennig < 0)
        pfennig = -pfennig;
    char* end = text;
    if (amount < 0)
        *end++ = '-';
    end = std::to_chars(end, text + moneyTextCapacity, marks).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + pfennig / 10);
    *end++ = static_cast<char>('0' + pfennig % 10);
    *end++ = ' ';
    *end++ = 'D';
    *end++ = 'M';
    return end;
}

IString moneyText(std::int64_t amount)
{
    char text[moneyTextCapacity];
    return IString(text, static_cast<std::size_t>(writeMoneyText(text, amount) - text));
}

void appendFitted(std::string& line, std::string_view text, unsigned width, int mode)
{
    if (text.size() > width)
        text = text.substr(0, width);
    text = textrules::stripped(text);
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

void writeByteText(char* text, double count)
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
    char digits[64];
    char* end;
    if (std::isfinite(number) && number >= 100000) {
        IString large = largeMegabytes(number);
        end = std::copy(large.view().begin(), large.view().end(), digits);
    } else if (count >= 0 && !std::signbit(count) && count < 1048576 && count == std::floor(count)) {
        // Whole counts of bytes, the usual case, without a float conversion.
        const auto bytes = static_cast<std::uint64_t>(count);
        end = bytes < 1024 ? std::to_chars(digits, digits + sizeof digits, bytes).ptr
                           : writeKilobytes(digits, bytes / 1024, bytes % 1024);
    } else {
        end = writeGeneral(digits, digits + sizeof digits, number);
    }
    // fitText(number, 5, right): the first five characters, right-justified;
    // a number text holds no blanks to strip.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(end - digits), 5);
    std::fill(text, text + 5 - length, ' ');
    std::copy(digits, digits + length, text + 5 - length);
    text[5] = unit[0];
    text[6] = unit[1];
    text[7] = unit[2];
}

IString formatBytes(double count)
{
    char text[byteTextLength];
    writeByteText(text, count);
    return IString(text, sizeof text);
}

double parseBytes(const IString& text)
{
    // Fewer than two words read as 0.
    const std::string_view bytes = text.view();
    if (textrules::countWords(bytes, 2) < 2)
        return 0.0;
    double value = text.asDouble();
    if (bytes.find("MB") != std::string_view::npos)
        return value * 1024 * 1024;
    if (bytes.find("KB") != std::string_view::npos)
        return value * 1024;
    return value;
}
