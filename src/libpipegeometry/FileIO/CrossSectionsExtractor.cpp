/*
 * Parses cross-section text back into entries, cutting each line at the colon, then at the bars,
 * then at the semicolons. extractData opens and checks the file and adds the path to a TorvikError
 * on its way out, while extractEntryFromLine turns a single line into an entry or throws. Numbers
 * are read under a fixed "C" locale, so the process locale cannot change the decimal sign.
 */
#include "CrossSectionsExtractor.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <locale.h>

namespace Tavrin::Torvik::Input {

namespace {

// The files are written with a decimal point whatever the process locale is.
locale_t cLocale()
{
    // Created once, on first use, and kept for the life of the process; later calls share it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// The C library's rules: leading blanks skipped, the longest number prefix
// taken, the rest ignored; a range error leaves as std::out_of_range.
std::optional<double> crossSectionNumber(std::string_view field)
{
    // A string_view need not end in a zero, which strtod_l relies on to stop.
    const std::string copy(field);
    char *end = nullptr;
    // strtod_l sets errno on a range error but does not clear it on success, so an old ERANGE
    // would be taken for a new one.
    errno = 0;
    const double value = strtod_l(copy.c_str(), &end, cLocale());
    // Nothing was converted, as with an empty field or "abc"; "12abc" does convert, to 12.
    if (end == copy.c_str())
        return std::nullopt;
    if (errno == ERANGE)
        throw std::out_of_range("number out of the range of a double: " + copy);
    return value;
}

} // namespace

CrossSectionsExtractor::CrossSectionsExtractor(const Path &path)
    : SingleSectionFileDataExtractor(path)
{ }

CrossSectionsExtractor::~CrossSectionsExtractor() = default;

void CrossSectionsExtractor::extractData()
{
    std::ifstream stream(m_path.getAbsoluteWithLongPathIfNeeded(), std::ios::binary);
    try {
        assertFileOpened(stream, m_path, "cross-sections");
        assertFileNotEmpty();
        // A std::out_of_range from a number such as 1e999 is not a TorvikError, so the handler
        // below does not add the path to it.
        extractAllEntries(stream, 0);
    } catch (const TorvikError &error) {
        throw wrapProcessingError(m_path, error);
    }
}

// The line "1.5:2;3|4;5" gives distance 1.5 and the points (1.5, 2, 3) and (1.5, 4, 5).
PipeGeometry::CrossSectionsContainerEntry CrossSectionsExtractor::extractEntryFromLine(
        const std::string &line)
{
    const std::vector<std::string_view> parts = splitFields(line, ':', 2);
    // Both parts are indexed below, so any other count must end here.
    if (parts.size() != 2)
        throw TorvikError("Invalid number of entry delimiters in line: " + line, 3);
    const std::optional<double> distance = crossSectionNumber(parts[0]);
    if (!distance)
        throw TorvikError("Distance-along-pipe is not a number (" + std::string(parts[0])
                                  + ") in line: " + line,
                          3);
    PipeGeometry::CrossSectionsContainerEntry entry;
    entry.distance = static_cast<float>(*distance);
    const std::vector<std::string_view> tokens = splitFields(parts[1], '|', 100);
    entry.contour.reserve(tokens.size());
    for (const std::string_view token : tokens) {
        const std::vector<std::string_view> coordinates = splitFields(token, ';', 2);
        if (coordinates.size() != 2)
            throw TorvikError("Invalid number of coordinates delimiters in line: " + line
                                      + "(for point: " + std::string(token) + ").",
                              3);
        Vector3 point;
        point.x = entry.distance;
        // Maps the first coordinate to y and the second to z; x is not in the text.
        float *targets[] = {&point.y, &point.z};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::optional<double> value = crossSectionNumber(coordinates[i]);
            if (!value)
                throw TorvikError("Coordinate is not a number (" + std::string(coordinates[i])
                                          + ") in line: " + line,
                                  3);
            *targets[i] = static_cast<float>(*value);
        }
        entry.contour.push_back(point);
    }
    return entry;
}

} // namespace Tavrin::Torvik::Input
