#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/FileChecks.h"
#include "libpipegeometry/core/Path.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <array>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik::Input {

// Longer lines are refused one by one; no valid file comes near this.
inline constexpr std::size_t maxInputLineLength = 1 << 20;

// Reads the next line up to its line feed into `line` (at most
// maxInputLineLength characters kept; `tooLong` tells when more were skipped)
// and strips every trailing carriage return and line feed. False when nothing
// was left to read.
LIBPIPEGEOMETRY_EXPORT bool readInputLine(std::istream &stream, std::string &line, bool &tooLong);
// Every separator separates; adjacent ones give empty fields; nothing is trimmed.
LIBPIPEGEOMETRY_EXPORT std::vector<std::string_view> splitFields(std::string_view text,
                                                                 char separator,
                                                                 std::size_t expected = 8);
// Code 14 "File is empty: {}" when the file holds no character or cannot be read.
LIBPIPEGEOMETRY_EXPORT void assertMeasurementFileNotEmpty(const Path &path);
LIBPIPEGEOMETRY_EXPORT TorvikError wrapProcessingError(const Path &path, const TorvikError &error);

// The root of the readers: fills its container once in extractData.
template<typename Container>
class MeasurementDataExtractor
{
public:
    virtual ~MeasurementDataExtractor() = default;
    virtual void extractData() = 0;
    const Container &getData() const { return m_data; }

    bool dataExtracted = false;

protected:
    Container m_data;
};

// A reader of one file, checked when the reader is built.
template<typename Container>
class MeasurementFileDataExtractor : public MeasurementDataExtractor<Container>
{
public:
    explicit MeasurementFileDataExtractor(const Path &path) : m_path(path)
    {
        assertFileExists(m_path, "measurement");
        assertFileNotEmpty();
    }

    void assertFileNotEmpty() const { assertMeasurementFileNotEmpty(m_path); }
    const Path &path() const { return m_path; }

protected:
    Path m_path;
};

// One entry per line. Entry is what a line gives: the element of a list, or a
// key and value pair for a map (the first line of a key wins).
template<typename Container, typename Entry = typename Container::value_type>
class SingleSectionFileDataExtractor : public MeasurementFileDataExtractor<Container>
{
public:
    using MeasurementFileDataExtractor<Container>::MeasurementFileDataExtractor;

    virtual Entry extractEntryFromLine(const std::string &line) = 0;

    void extractAllEntries(std::istream &stream, std::size_t linesRead)
    {
        SPDLOG_INFO("Started parsing file: {}", this->m_path);
        std::string line;
        line.reserve(80);
        std::size_t lineNumber = linesRead;
        bool failedLines = false;
        bool tooLong = false;
        while (true) {
            ++lineNumber;
            if (!readInputLine(stream, line, tooLong))
                break;
            try {
                if (tooLong)
                    throw TorvikError(
                            fmt::format("Line longer than {} characters.", maxInputLineLength), 13);
                add(extractEntryFromLine(line));
            } catch (const TorvikError &error) {
                // The log keeps the start of a line only: a damaged file must not flood it.
                SPDLOG_CRITICAL("Error when parsing line #{} (`{}`): {}", lineNumber,
                                line.substr(0, 200), error.what());
                failedLines = true;
            }
        }
        if (failedLines && settings.ThrowOnError)
            throw TorvikError("There were errors when parsing the file (see the log for details).",
                              13);
        if (this->m_data.empty())
            throw TorvikError("No entries were extracted. Check if the file is empty.", 5);
        SPDLOG_INFO("Finished parsing file: {}", this->m_path);
    }

private:
    void add(Entry &&entry)
    {
        if constexpr (std::is_same_v<Container, std::vector<Entry>>)
            this->m_data.push_back(std::move(entry));
        else
            this->m_data.insert(std::move(entry));
    }
};

// A CSV file whose header must name exactly the given columns.
template<typename Container, std::size_t N, typename Entry = typename Container::value_type>
class CsvDataExtractor : public SingleSectionFileDataExtractor<Container, Entry>
{
public:
    CsvDataExtractor(const Path &path, const std::array<std::string_view, N> &columns,
                     char separator)
        : SingleSectionFileDataExtractor<Container, Entry>(path),
          m_separator(separator),
          m_columns(columns)
    {
        assertFileExtensionCorrect(Presets::FileIO::FileType::Csv,
                                   this->m_path.toStdPath().extension().string());
    }

    void extractData() override
    {
        std::ifstream stream(this->m_path.getAbsoluteWithLongPathIfNeeded(), std::ios::binary);
        try {
            assertFileOpened(stream, this->m_path, "CSV");
            checkHeader(stream);
            this->extractAllEntries(stream, 1);
        } catch (const TorvikError &error) {
            throw wrapProcessingError(this->m_path, error);
        }
    }

private:
    void checkHeader(std::istream &stream) const
    {
        std::string header;
        bool tooLong = false;
        if (!readInputLine(stream, header, tooLong) || header.empty())
            throw TorvikError("CSV file has no header.", 13);
        const std::vector<std::string_view> names = splitFields(header, m_separator, N);
        if (names.size() != N)
            throw TorvikError(fmt::format("Wrong number of columns in CSV file. expected: `{}`; "
                                          "provided: `{}`",
                                          N, names.size()),
                              13);
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] != m_columns[i])
                throw TorvikError(fmt::format("Column headers from CSV file don't match with the "
                                              "ones needed: some values differ - e.g. entry "
                                              "#{}(expected: `{}`; provided: `{}`).",
                                              i, m_columns[i], names[i]),
                                  13);
        }
    }

    char m_separator;
    const std::array<std::string_view, N> &m_columns;
};

} // namespace Tavrin::Torvik::Input
