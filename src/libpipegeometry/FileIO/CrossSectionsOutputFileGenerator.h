/*
 * Declares the container of cross-sections and its text writer, which supplies the line format
 * through writeToStream and leaves the rest of the output to its base class.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "OutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"

#include <vector>

namespace Tavrin::Torvik::Output {

using CrossSections = std::vector<PipeGeometry::CrossSectionsContainerEntry>;

// Writes the ".cross" file: per cross-section "distance:y;z|y;z|...".
class LIBPIPEGEOMETRY_EXPORT CrossSectionsOutputFileGenerator
    : public SequentialDataOutputFileGenerator<CrossSections>
{
public:
    CrossSectionsOutputFileGenerator(const Path &outputDirectory, const CrossSections &entries,
                                     std::optional<std::string> stem);
    ~CrossSectionsOutputFileGenerator() override;

    // Writes in container order and without a header line, so an empty container adds nothing to
    // the stream.
    void writeToStream(std::ostream &stream) override;
};

} // namespace Tavrin::Torvik::Output
