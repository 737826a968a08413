/*
 * Gives an output file its name, opens it on the first request and puts it in place once it is
 * complete. Data goes to a ".part" file beside the target, and closeFile renames that file after a
 * clean close. The stream object is created once and never replaced, so a writer that has been
 * closed cannot be opened again. A writer destroyed while its stream is open removes the partial
 * file.
 */
#include "OutputFileGenerator.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/FileChecks.h"

#include <spdlog/spdlog.h>

#include <ctime>
#include <filesystem>
#include <locale>

namespace Tavrin::Torvik::Output {

OutputFileGenerator::OutputFileGenerator(const Path &outputDirectory,
                                         std::optional<std::string> stem,
                                         std::optional<std::string> label, bool addTimestamp,
                                         std::optional<std::string> extension)
    : m_outputDirectory(getValidOutputDirectory(outputDirectory)),
      m_stem(std::move(stem)),
      m_label(label.value_or(std::string())),
      m_addTimestamp(addTimestamp),
      m_extension(extension.value_or(std::string()))
{ }

// A moved-from writer holds a closed stream, so destroying it leaves the new owner's partial file
// alone.
OutputFileGenerator::~OutputFileGenerator()
{
    // A stream never closed by its caller was left mid-write: its content is
    // not whole and must not appear under the file's name.
    if (m_stream && m_stream->is_open()) {
        m_stream->close();
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove(besidePath(), ignored);
    }
}

// Needs m_filePath, which getFileHandle sets before it creates the stream; an existing stream
// therefore implies a path.
std::filesystem::path OutputFileGenerator::besidePath() const
{
    std::filesystem::path beside = m_filePath->getAbsoluteWithLongPathIfNeeded();
    beside += ".part";
    return beside;
}

std::string OutputFileGenerator::getTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Eight digits, an underscore and six digits make 15 characters, which with the terminator
    // fill the buffer exactly.
    char buffer[16];
    std::size_t length = 0;
    if (localtime_r(&now, &local))
        length = std::strftime(buffer, sizeof buffer, "%Y%m%d_%H%M%S", &local);
    // Length stays 0 when either the local time conversion or the formatting fails, so both end in
    // the same fallback.
    if (length > 0)
        return std::string(buffer, length);
    const std::string message = "Could not parse the timestamp - strftime returned 0.";
    SPDLOG_WARN(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Generating file without timestamp in its name.", "[FB]");
    return std::string();
}

// Stem "a" and label "b" with extension ".json" and no timestamp give "a_b.json". Existing files
// are not looked for here: the rename in closeFile replaces one of the same name.
Path OutputFileGenerator::generateStemBasedFilename() const
{
    std::string name = m_stem.value_or(std::string());
    if (m_addTimestamp)
        name += "_" + getTimestamp();
    if (!m_label.empty())
        name += "_" + m_label;
    return Path(name + m_extension);
}

Path OutputFileGenerator::generateUniqueFilename() const
{
    // The counter rises until neither the name nor its ".part" file exists. The timestamp is taken
    // anew on each try, so it may move on as well.
    for (std::uint64_t counter = 1;; ++counter) {
        std::string name = m_defaultStem + "_" + getTimestamp();
        if (!m_label.empty())
            name += "_" + m_label;
        name += "_" + std::to_string(counter) + m_extension;
        // A writer still open holds its name by the file beside it.
        if (!(m_outputDirectory / name).exists()
            && !(m_outputDirectory / (name + ".part")).exists())
            return Path(name);
    }
}

std::ofstream *OutputFileGenerator::getFileHandle()
{
    if (!m_stream) {
        const Path name = m_stem ? generateStemBasedFilename() : generateUniqueFilename();
        m_filePath = m_outputDirectory / name.toStdPath();
        // Written beside and renamed when closed whole: a kill or a failed
        // write never leaves a cut-short file under the output's name.
        const std::filesystem::path target = m_filePath->getAbsoluteWithLongPathIfNeeded();
        // A directory under the target's name would only make the rename fail at the very end.
        // Leaving the stream unopened in that case lets assertFileOpened report it now, before
        // data is written.
        std::error_code error;
        if (!std::filesystem::is_directory(target, error))
            m_stream.emplace(besidePath());
        else
            m_stream.emplace();
        m_stream->imbue(std::locale::classic());
        assertFileOpened(*m_stream, *m_filePath);
        return &*m_stream;
    }
    if (m_stream->is_open())
        return &*m_stream;
    ErrorsRegistry::getInstance().closedOutputFiles.push_back(*m_filePath);
    const std::string message =
            fmt::format("File {} was created, but is already closed.", *m_filePath);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} No data will be written to this output file.", "[FB]");
    return nullptr;
}

bool OutputFileGenerator::closeFile()
{
    if (!m_stream || !m_stream->is_open())
        return false;
    m_stream->close();
    std::error_code error;
    // Checked after closing, because close flushes the last buffered data and can itself fail;
    // earlier write errors show here too.
    if (m_stream->fail()) {
        SPDLOG_ERROR("Writing the file {} failed.", *m_filePath);
        std::filesystem::remove(besidePath(), error);
        return false;
    }
    std::filesystem::rename(besidePath(), m_filePath->getAbsoluteWithLongPathIfNeeded(), error);
    if (error) {
        SPDLOG_ERROR("Writing the file {} failed: {}.", *m_filePath, error.message());
        std::filesystem::remove(besidePath(), error);
        // The close succeeded, so the failed rename is marked by hand for a caller still holding
        // the stream pointer.
        m_stream->setstate(std::ios::failbit);
        return false;
    }
    return true;
}

} // namespace Tavrin::Torvik::Output
