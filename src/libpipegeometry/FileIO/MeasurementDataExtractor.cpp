/*
 * Helpers shared by the line-based file readers: cutting a stream into lines, cutting a line into
 * fields, and reporting bad files.
 */
#include "MeasurementDataExtractor.h"

namespace Tavrin::Torvik::Input {

bool readInputLine(std::istream &stream, std::string &line, bool &tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf *buffer = stream.rdbuf();
    bool readAny = false;
    while (true) {
        // Reads the buffer directly, one character at a time, so a line of any length is consumed
        // without being stored whole.
        const int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            stream.setstate(std::ios::eofbit);
            break;
        }
        readAny = true;
        if (c == '\n')
            break;
        // The excess is still read up to the line feed, so the next call starts on a fresh line.
        if (line.size() < maxInputLineLength)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    // A blank line gives true with an empty `line`, and so does a last line without a line feed
    // give true.
    return readAny;
}

std::vector<std::string_view> splitFields(std::string_view text, char separator,
                                          std::size_t expected)
{
    // The views point into `text`, which must outlive them. "a,,b" gives "a", "" and "b"; an empty
    // text gives one empty field.
    std::vector<std::string_view> fields;
    fields.reserve(expected);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void assertMeasurementFileNotEmpty(const Path &path)
{
    std::ifstream stream(path.getAbsoluteWithLongPathIfNeeded(), std::ios::binary);
    if (stream.peek() == std::char_traits<char>::eof())
        throw TorvikError(fmt::format("File is empty: {}", path), 14);
}

TorvikError wrapProcessingError(const Path &path, const TorvikError &error)
{
    return TorvikError(fmt::format("Error when processing file {}: {}", path, error.what()),
                       error.code());
}

} // namespace Tavrin::Torvik::Input
