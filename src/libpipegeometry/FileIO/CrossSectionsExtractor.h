#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CrossSectionsOutputFileGenerator.h"
#include "MeasurementDataExtractor.h"

namespace Tavrin::Torvik::Input {

// Reads a ".cross" file back; every point gets its entry's distance as x.
class LIBPIPEGEOMETRY_EXPORT CrossSectionsExtractor
    : public SingleSectionFileDataExtractor<Output::CrossSections>
{
public:
    explicit CrossSectionsExtractor(const Path &path);
    ~CrossSectionsExtractor() override;

    void extractData() override;
    PipeGeometry::CrossSectionsContainerEntry extractEntryFromLine(
            const std::string &line) override;
};

} // namespace Tavrin::Torvik::Input
