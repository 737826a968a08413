#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Tavrin::Torvik::Output {

// Names one output file in its directory, creates it on first use and hands out
// its stream. Used by one thread, the caller's; destroyed in the caller's scope.
class LIBPIPEGEOMETRY_EXPORT OutputFileGenerator
{
public:
    OutputFileGenerator(const Path &outputDirectory, std::optional<std::string> stem,
                        std::optional<std::string> label, bool addTimestamp,
                        std::optional<std::string> extension);
    virtual ~OutputFileGenerator();
    OutputFileGenerator(const OutputFileGenerator &) = delete;
    OutputFileGenerator &operator=(const OutputFileGenerator &) = delete;
    OutputFileGenerator(OutputFileGenerator &&) = default;

    // Creates the file on the first call (code 12, always, when it cannot be
    // created); null once the stream was closed.
    std::ofstream *getFileHandle();
    // Closes the stream; false when it is missing or anything written failed.
    bool closeFile();

    Path generateStemBasedFilename() const;
    Path generateUniqueFilename() const;
    static std::string getTimestamp();

    const Path &outputDirectory() const { return m_outputDirectory; }
    const std::optional<Path> &filePath() const { return m_filePath; }

protected:
    void setExtension(std::string extension) { m_extension = std::move(extension); }

private:
    std::filesystem::path besidePath() const;

    Path m_outputDirectory;
    std::optional<std::string> m_stem;
    std::string m_label;
    bool m_addTimestamp = false;
    std::string m_extension;
    std::string m_defaultStem = "torvik_output";
    std::optional<std::ofstream> m_stream;
    std::optional<Path> m_filePath;
};

// A writer of one container; writeToStream writes it whole and neither flushes
// nor closes the stream.
template<typename Container>
class SequentialDataOutputFileGenerator : public OutputFileGenerator
{
public:
    SequentialDataOutputFileGenerator(const Path &outputDirectory, const Container &data,
                                      std::optional<std::string> stem,
                                      std::optional<std::string> label, bool addTimestamp,
                                      std::optional<std::string> extension)
        : OutputFileGenerator(outputDirectory, std::move(stem), std::move(label), addTimestamp,
                              std::move(extension)),
          m_data(data)
    { }

    virtual void writeToStream(std::ostream &stream) = 0;

    // The whole calling order in one step: true only when the file was
    // created, written and closed without a failure.
    bool writeToFile()
    {
        std::ofstream *stream = getFileHandle();
        if (!stream)
            return false;
        writeToStream(*stream);
        return closeFile();
    }

protected:
    const Container &m_data;
};

} // namespace Tavrin::Torvik::Output
