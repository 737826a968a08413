/*
 * Streams one JSON document into the file that OutputFileGenerator names and opens.
 */
#include "JsonWriter.h"

#include "libpipegeometry/core/EnumLabels.h"

#include <iomanip>

namespace Tavrin::Torvik::Output {

JsonWriter::JsonWriter(const Path &outputDirectory, std::optional<std::string> stem,
                       std::optional<std::string> label, bool addTimestamp)
    : OutputFileGenerator(
            outputDirectory, std::move(stem), std::move(label), addTimestamp,
            std::string(Presets::FileIO::fileTypeExtensions.at(Presets::FileIO::FileType::Json)))
{ }

JsonWriter::~JsonWriter() = default;

bool JsonWriter::write(const nlohmann::json &document)
{
    std::ofstream *stream = getFileHandle();
    if (!stream)
        return false;
    *stream << std::setw(4) << document;
    // The insertion above is not checked by itself: a failed write stays in the stream's state,
    // and closeFile turns it into false.
    return closeFile();
}

} // namespace Tavrin::Torvik::Output
