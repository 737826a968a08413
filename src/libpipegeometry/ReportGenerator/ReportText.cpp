/*
 * Reads and writes whole text files and builds the LaTeX lines that go into them. The command
 * builders paste names and values in as they are, so text from outside has to pass through
 * escapeLatexText before it is handed to them. File errors are reported by exception, and escaping
 * never fails: what cannot be typeset is replaced.
 */
#include "ReportText.h"

#include "libpipegeometry/core/FileChecks.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>

#include <fstream>

namespace Tavrin::Torvik::Reporting {

namespace {

const char reportTextLabel[] = "text";

// Length of the well-formed UTF-8 sequence at the start of the text, 0 when malformed.
std::size_t reportUtf8SequenceLength(std::string_view text)
{
    // The text must not be empty. An ASCII lead also returns 0, so callers handle bytes below 0x80
    // themselves.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    // 0x80 to 0xBF can only continue a sequence, and 0xC0 and 0xC1 could only start an overlong
    // form, so none of them counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A sequence cut off by the end of the text is malformed too; this check also keeps the loop
    // below inside the text.
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    }
    // For these leads the second byte has a narrower range: after 0xE0 and 0xF0 it rules out
    // overlong forms, after 0xED surrogates, after 0xF4 code points above U+10FFFF.
    const auto second = static_cast<unsigned char>(text[1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)
        || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

std::string readTextFile(const Path &path)
{
    std::ifstream stream(path.getAbsoluteWithLongPathIfNeeded());
    assertFileOpened(stream, path, reportTextLabel);
    std::string text;
    std::string line;
    // A last line without a line break gains one, so "a" is read as "a\n"; an empty file stays
    // empty.
    while (std::getline(stream, line)) {
        text += line;
        text += '\n';
    }
    return text;
}

void writeTextFile(const Path &path, std::string_view text)
{
    std::ofstream stream(path.getAbsoluteWithLongPathIfNeeded(), std::ios::out | std::ios::trunc);
    assertFileOpened(stream, path, reportTextLabel);
    stream << text;
    // Closing flushes what is still buffered, so an error in that last step shows up in the check
    // below as well.
    stream.close();
    // A report file cut short (a full disk) would typeset wrong or not at all.
    if (stream.fail())
        throw TorvikError(fmt::format("Writing the file {} failed.", path), 12);
}

std::string makeLatexCommand(std::string_view command, std::string_view name,
                             std::string_view value)
{
    return fmt::format("\\{}{{\\{}}}{{{}}}", command, name, value);
}

std::string makeFpSetLine(std::string_view name, std::string_view value)
{
    return makeLatexCommand("FPset", name, value) + '\n';
}

std::string makeFpSetLine(std::string_view name, double value)
{
    // Fixed notation with six decimals, never an exponent: 0.5 becomes 0.500000 and 0.0000001
    // becomes 0.000000.
    return makeFpSetLine(name, fmt::format("{:f}", value));
}

std::string makeFpSetLine(std::string_view name, int value)
{
    return makeFpSetLine(name, fmt::format("{:d}", value));
}

std::string makeRenewCommand(std::string_view name, std::string_view value)
{
    // Ends without a line break, unlike the FPset and newcommand lines, so the caller adds it.
    return makeLatexCommand("renewcommand", name, value);
}

std::string makeNewCommandLine(std::string_view name, std::string_view value)
{
    return fmt::format("\\newcommand{{{}}}{{{}}}\n", name, value);
}

std::string escapeLatexText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() * 2);
    // One pass from front to back: the output is not scanned again, so the braces and backslashes
    // added here are not escaped in turn.
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = reportUtf8SequenceLength(text);
            escaped += length ? text.substr(0, length) : std::string_view("?");
            // After a malformed byte only that byte is skipped, so valid text right behind it
            // survives: 0xFF followed by "b" gives "?b".
            text.remove_prefix(length ? length : 1);
            continue;
        }
        text.remove_prefix(1);
        switch (c) {
        case '\\':
            // The empty group ends the command name; without it a following letter would join the
            // name and a following blank would be swallowed.
            escaped += "\\textbackslash{}";
            break;
        case '{':
            escaped += "\\{";
            break;
        case '}':
            escaped += "\\}";
            break;
        case '$':
            escaped += "\\$";
            break;
        case '&':
            escaped += "\\&";
            break;
        case '#':
            escaped += "\\#";
            break;
        case '%':
            escaped += "\\%";
            break;
        case '_':
            escaped += "\\_";
            break;
        case '^':
            escaped += "\\textasciicircum{}";
            break;
        case '~':
            escaped += "\\textasciitilde{}";
            break;
        case '<':
            escaped += "\\textless{}";
            break;
        case '>':
            escaped += "\\textgreater{}";
            break;
        case '|':
            escaped += "\\textbar{}";
            break;
        case '"':
            escaped += "\\textquotedbl{}";
            break;
        case '\'':
            escaped += "\\textquotesingle{}";
            break;
        case '`':
            escaped += "\\textasciigrave{}";
            break;
        // Keeps "--", "!`" and "?`" from turning into ligatures.
        case '-':
            escaped += "-{}";
            break;
        case '!':
            escaped += "!{}";
            break;
        case '?':
            escaped += "?{}";
            break;
        default:
            // Line breaks become blanks as well, so an empty line in the text cannot start a new
            // paragraph inside a macro argument.
            escaped += (byte < 0x20 || byte == 0x7F) ? ' ' : c;
            break;
        }
    }
    return escaped;
}

} // namespace Tavrin::Torvik::Reporting
