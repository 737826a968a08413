/*
 * Encodes a wide string as UTF-8, one to four bytes per code point, and makes a path of the bytes;
 * bad input throws before a path exists.
 */
#include "WidePath.h"

#include <string>
#include <system_error>

namespace Tavrin::Torvik {

std::filesystem::path widePathToStdPath(const wchar_t *text)
{
    const auto fail = [] {
        return std::filesystem::filesystem_error(
                "Cannot convert character sequence",
                std::make_error_code(std::errc::illegal_byte_sequence));
    };
    if (!text)
        throw fail();
    std::string utf8;
    for (const wchar_t *c = text; *c != L'\0'; ++c) {
        const auto code = static_cast<std::uint32_t>(*c);
        // Surrogates are refused one by one, so a UTF-16 pair throws instead of being joined. A
        // negative wchar_t becomes a huge unsigned value and fails the first test.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            throw fail();
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // U+20AC takes this branch and becomes the bytes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return std::filesystem::path(utf8);
}

} // namespace Tavrin::Torvik
