#include "textrules.h"

#include <cstdlib>
#include <locale.h>
#include <string>

namespace textrules {

namespace {

// strtod_l with a "C" locale object, so that the user's locale never turns the
// decimal point into something else.
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

double leadingRealInFull(std::string_view text)
{
    text = withoutLeadingSeparators(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t digits = 0;
    std::uint64_t whole = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (digits < 19)
            whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++i;
        ++digits;
    }
    bool exact = digits <= 15;  // every such whole number is a double
    if (i < text.size() && text[i] == '.') {
        ++i;
        exact = false;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            exact = false;
            i = exponent;
            while (i < text.size() && isDigit(text[i]))
                ++i;
        }
    }
    if (exact) {
        const double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    // The prefix holds only sign, digits, point and exponent, so strtod reads
    // exactly this number, with its rounding, overflow and underflow.
    const std::string number(text.substr(0, i));
    return strtod_l(number.c_str(), nullptr, cLocale());
}

}  // namespace textrules
