/*
 * Writes each cross-section as one line of text: its distance, then the y and z of its contour
 * points. The points' x is left out, as the distance stands for it when the file is read back.
 * Numbers go through one StreamNumbers object on the same stream as the delimiters, so the order
 * of the calls is the order in the file.
 */
#include "CrossSectionsOutputFileGenerator.h"

#include "StreamNumbers.h"

#include "libpipegeometry/core/EnumLabels.h"

namespace Tavrin::Torvik::Output {

CrossSectionsOutputFileGenerator::CrossSectionsOutputFileGenerator(const Path &outputDirectory,
                                                                   const CrossSections &entries,
                                                                   std::optional<std::string> stem)
    : SequentialDataOutputFileGenerator(
            outputDirectory, entries, std::move(stem), std::nullopt, false,
            std::string(Presets::FileIO::fileTypeExtensions.at(Presets::FileIO::FileType::Cross)))
{ }

CrossSectionsOutputFileGenerator::~CrossSectionsOutputFileGenerator() = default;

void CrossSectionsOutputFileGenerator::writeToStream(std::ostream &stream)
{
    StreamNumbers numbers(stream);
    for (const PipeGeometry::CrossSectionsContainerEntry &entry : m_data) {
        numbers.write(static_cast<double>(entry.distance));
        stream << ':';
        for (std::size_t i = 0; i < entry.contour.size(); ++i) {
            // The bar goes between points, so none trails the last one; an empty contour leaves
            // just the distance and the colon.
            if (i > 0)
                stream << '|';
            numbers.write(static_cast<double>(entry.contour[i].y));
            stream << ';';
            numbers.write(static_cast<double>(entry.contour[i].z));
        }
        stream << '\n';
    }
}

} // namespace Tavrin::Torvik::Output
