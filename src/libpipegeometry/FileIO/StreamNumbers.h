#pragma once

#include <charconv>
#include <locale>
#include <ostream>

namespace Tavrin::Torvik::Output {

// Writes numbers as `stream << value` does. A mesh file holds hundreds of
// thousands of them, and the stream's own formatting goes through the locale
// and printf for each; in the plain case (classic punctuation, default float
// format, no width) to_chars gives the same characters directly.
class StreamNumbers
{
public:
    explicit StreamNumbers(std::ostream &stream) : m_stream(stream)
    {
        const auto &punctuation = std::use_facet<std::numpunct<char>>(stream.getloc());
        const std::ios_base::fmtflags special = std::ios_base::floatfield | std::ios_base::showpos
                                                | std::ios_base::showpoint
                                                | std::ios_base::uppercase;
        m_plain = (stream.flags() & special) == 0 && stream.width() == 0
                  && punctuation.decimal_point() == '.' && punctuation.grouping().empty();
    }

    void write(double value)
    {
        char text[64];
        const auto [end, error] =
                m_plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                        int(m_stream.precision()))
                        : std::to_chars_result{text, std::errc::value_too_large};
        if (error == std::errc())
            m_stream.write(text, end - text);
        else
            m_stream << value;
    }

private:
    std::ostream &m_stream;
    bool m_plain = false;
};

} // namespace Tavrin::Torvik::Output
