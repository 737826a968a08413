/*
 * Extracts the entries of an INI index file into a container, leaving the format details to
 * derived classes. extractData runs the fixed order: parse the file, read the index section line
 * by line, then let the derived class read further data and correct the result. Each line is split
 * into N fields, its decimal separators are normalized, and createIndexEntry turns it into an
 * entry. A bad line is recorded and skipped unless settings.ThrowOnError is set.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "VifExtractorError.h"
#include "libpipegeometry/FileIO/MeasurementDataExtractor.h"
#include "libpipegeometry/core/ErrorsRegistry.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include <boost/container/small_vector.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/property_tree/ptree.hpp>

namespace Tavrin::Torvik::RobotData {

// Larger index files are refused before they are parsed.
inline constexpr std::uintmax_t maxIndexFileSize = 64 * 1024 * 1024;

// Parses an INI text (VifExtractorError 1 with the reader's message when it is
// malformed or larger than maxIndexFileSize).
LIBPIPEGEOMETRY_EXPORT boost::property_tree::ptree readIniFile(std::istream &stream);
// One trailing carriage return and every double quote removed.
LIBPIPEGEOMETRY_EXPORT std::string cleanValue(std::string_view text);
// The number behind the three-character prefix of a key, leading zeros ignored.
LIBPIPEGEOMETRY_EXPORT std::uint64_t parseIndexFromKey(std::string_view key);

// Boost's lexical rules; VifExtractorError 13 for an empty text, 14 for one
// that does not convert.
template<typename T>
T parseValue(const std::string &text, std::string_view fieldName)
{
    if (text.empty())
        throw VifExtractorError(13, "No value for key/field `" + std::string(fieldName) + "`.");
    try {
        // The whole text has to convert: "12 " with its trailing blank is refused.
        return boost::lexical_cast<T>(text);
    } catch (const boost::bad_lexical_cast &) {
        throw VifExtractorError(14, "Could not parse value for key/field `" + std::string(fieldName)
                                            + "`: `" + text + "`.");
    }
}

// Reads the index section of an index file, one entry per "Val" key.
template<typename Container, std::size_t N>
class AbstractIndexFileExtractor : public Input::MeasurementFileDataExtractor<Container>
{
public:
    using Entry = typename Container::value_type;
    using Fields = boost::container::small_vector<std::string, N>;

    AbstractIndexFileExtractor(const Path &path, std::string label,
                               Presets::FileIO::FileType expected)
        : Input::MeasurementFileDataExtractor<Container>(path), m_label(std::move(label))
    {
        assertFileExtensionCorrect(expected, this->m_path.toStdPath().extension().string());
    }

    void extractData() override
    {
        SPDLOG_INFO("Extracting data from {} index file ...", m_label);
        // Binary mode hands over the bytes as stored, so the size limit counts the file's own
        // bytes.
        std::ifstream stream(this->m_path.getAbsoluteWithLongPathIfNeeded(), std::ios::binary);
        assertFileOpened(stream, this->m_path, "index");
        const boost::property_tree::ptree tree = readIniFile(stream);
        readAllIndexes(tree);
        extractAuxiliaryData(tree);
        verifyAndFixContent();
        // Set last, so a run that throws does not mark the data as extracted.
        this->dataExtracted = true;
        SPDLOG_INFO("Extracted data from {} index file (# indexes = {}).", m_label,
                    this->m_data.size());
    }

    void readAllIndexes(const boost::property_tree::ptree &tree)
    {
        // Outside the try below: a missing section throws from get_child and ends the extraction,
        // whatever settings.ThrowOnError says.
        const boost::property_tree::ptree &section = tree.get_child(getSectionName());
        bool checkSequence = true;
        std::uint64_t expected = 0;
        for (const auto &[key, node] : section) {
            const std::string value = node.data();
            try {
                const std::uint64_t index = parseIndexFromKey(key);
                Fields fields = splitIndexLine(index, value);
                normalizeDecimalSeparators(fields);
                // Appending comes last, so a line that fails in an earlier step leaves no partial
                // entry.
                this->m_data.push_back(createIndexEntry(index, fields));
            } catch (const std::exception &error) {
                ErrorsRegistry::getInstance().unparsableIndexEntries.push_back(key);
                SPDLOG_ERROR("An error occurred when parsing index {} (value: {}). -- {}", key,
                             value, error.what());
                if (settings.ThrowOnError)
                    throw;
                // A skipped line would shift all later comparisons, so the sequence check ends
                // with the first failure.
                if (checkSequence) {
                    SPDLOG_WARN("{} Sequential ordering of indexes will not be checked.", "[FB]");
                    checkSequence = false;
                }
                continue;
            }
            if (checkSequence && this->m_data.back().index != expected)
                SPDLOG_WARN("Data lines for frames are missing or the indexes aren't sequential "
                            "(when processing index with key: {}",
                            key);
            // Counts entries instead of following the index read: 0, 1, 3, 4 are compared with 0,
            // 1, 2, 3, so one gap warns for every entry after it.
            ++expected;
        }
        if (this->m_data.empty())
            SPDLOG_WARN("No indexes extracted from VIF ({}) - check whether the file contains at "
                        "least one index.",
                        this->m_path);
    }

    Fields splitIndexLine(std::uint64_t index, const std::string &value) const
    {
        // Quotes are gone before the split, so they do not protect a ";" inside them.
        const std::string cleaned = cleanValue(value);
        Fields fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = cleaned.find(';', start);
            // Empty fields are kept: "1;2;" gives three fields, and an empty value gives one.
            fields.emplace_back(
                    cleaned.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        if (fields.size() != N)
            throw VifExtractorError(10, "Incorrect number of elements in the line: expected - "
                                                + std::to_string(N) + "; actual - "
                                                + std::to_string(fields.size()) + " (line: "
                                                + std::to_string(index) + "=" + value + ")");
        return fields;
    }

    // Every "," of the given fields read as a decimal point.
    static void replaceDecimalCommas(Fields &fields, std::initializer_list<std::size_t> positions)
    {
        // Positions count from 0 and must be below the number of fields, as they are not checked
        // here.
        for (const std::size_t position : positions) {
            for (char &c : fields[position]) {
                if (c == ',')
                    c = '.';
            }
        }
    }

    const std::string &label() const { return m_label; }

protected:
    // Looked up as a property tree path, where a dot separates levels, so the name should not
    // contain one.
    virtual std::string getSectionName() const = 0;
    virtual void extractAuxiliaryData(const boost::property_tree::ptree &) { }
    // Runs after all entries and the auxiliary data are in, so it can compare entries with each
    // other.
    virtual void verifyAndFixContent() { }
    virtual Entry createIndexEntry(std::uint64_t index, const Fields &fields) const = 0;
    // Called with exactly N fields and before createIndexEntry, so that "12,5" is already "12.5"
    // when it is parsed.
    virtual void normalizeDecimalSeparators(Fields &fields) const = 0;

    static void requireFieldCount(const Fields &fields)
    {
        if (fields.size() != N)
            throw VifExtractorError(10, "Container doesn't match required size. Did you pass "
                                        "correct container?");
    }

private:
    std::string m_label;
};

} // namespace Tavrin::Torvik::RobotData
