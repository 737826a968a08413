#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "OutputFileGenerator.h"

#include <nlohmann/json.hpp>

namespace Tavrin::Torvik::Output {

// Writes one JSON document, pretty-printed with an indentation of 4.
class LIBPIPEGEOMETRY_EXPORT JsonWriter : public OutputFileGenerator
{
public:
    JsonWriter(const Path &outputDirectory, std::optional<std::string> stem,
               std::optional<std::string> label, bool addTimestamp);
    ~JsonWriter() override;

    // False when the file was found closed or the write failed.
    bool write(const nlohmann::json &document);
};

} // namespace Tavrin::Torvik::Output
