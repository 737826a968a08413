/*
 * Parses CSV fields strictly: a field must be a number from its first to its last character, or
 * the result is empty. Integers are accumulated digit by digit, while floats are first matched
 * against the special words and a decimal grammar, and only then handed to the C library under a
 * fixed "C" locale.
 */
#include "CsvNumbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

namespace Tavrin::Torvik::Input {

namespace {

// Only text is lowered, so word must be given in lower case. The cast is needed because tolower is
// undefined for negative char values.
bool isCsvWord(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return true;
}

bool isCsvDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with an optional fraction and exponent, at least one digit in the
// mantissa and in the exponent.
bool isDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && isCsvDigit(text[i]))
        ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isCsvDigit(text[i]))
            ++i, ++mantissaDigits;
    }
    // Digits on either side of the point count, so "5." and ".5" pass while "." fails.
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isCsvDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over, such as the blank in "1.5 ", rejects the text.
    return i == text.size();
}

// The files hold a decimal point whatever the process locale is.
locale_t csvCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

std::optional<std::uint32_t> parseCsvUnsigned32(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Also catches a lone sign.
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!isCsvDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so the 64-bit value stays far from overflowing however long
        // the text is.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    const auto result = static_cast<std::uint32_t>(value);
    // "-1" gives 4294967295 and "-0" gives 0.
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

std::optional<float> parseCsvFloat(std::string_view text)
{
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    const float sign = negative ? -1.f : 1.f;
    if (isCsvWord(body, "inf") || isCsvWord(body, "infinity"))
        return sign * std::numeric_limits<float>::infinity();
    // "nan()" is the shortest form with parentheses, hence the minimum of 5.
    if (isCsvWord(body, "nan")
        || (body.size() >= 5 && isCsvWord(body.substr(0, 4), "nan(") && body.back() == ')'))
        return sign * std::numeric_limits<float>::quiet_NaN();
    // Must come before strtof_l, which would also take leading blanks and hexadecimal and would
    // ignore trailing text.
    if (!isDecimalNumber(body))
        return std::nullopt;
    // Copies text and not body, so the sign is converted along with the digits.
    const std::string copy(text);
    errno = 0;
    const float value = strtof_l(copy.c_str(), nullptr, csvCLocale());
    // A written infinity has already returned above, so this one means overflow, as with "1e39".
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

} // namespace Tavrin::Torvik::Input
