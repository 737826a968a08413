/*
 * Provides a generic CSV writer and the four tables built on it. The generator holds the column
 * names, the separator and a printer function; writeToStream emits the header and then calls the
 * printer for each entry, so a new table needs just a column array, a printer and a factory. A
 * failing entry is recorded in the shared errors registry and then skipped or rethrown, depending
 * on a global setting.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "OutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/ConvertedDataPoint.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsPositionValidator.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <ostream>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik::Output {

// The column arrays and the printers are tied by position alone: nothing checks that a printer
// writes as many fields as its array has names, so change both together.
inline constexpr std::array<std::string_view, 3> cartesianColumns{"x", "y", "z"};
// CsvMeasurementDataExtractor uses this array too and picks its fields by position, so a new order
// here must be carried over there.
inline constexpr std::array<std::string_view, 7> robotColumns{
        "frame_id", "traveled_distance", "laser_distance", "laser_angle", "roll", "pitch", "yaw"};
inline constexpr std::array<std::string_view, 2> distancesInPixelsColumns{"frame_id",
                                                                          "distance_px"};
// The last column holds a whole list of vertex numbers, and the one before it tells how many there
// are.
inline constexpr std::array<std::string_view, 8> meshPointsColumns{
        "v_obj_inx", "x", "y", "z", "is_valid", "frame_id", "n_neighbors", "neighbors_obj_inxs"};

using DistancesInPixels = ImageProcessing::DistanceEntries;

// Writes a container as a CSV table: the header, then one line per entry
// through the entry printer. An entry whose printer throws is skipped (or the
// error passes with ThrowOnError on).
template<typename Container, typename Entry>
class CsvOutputFileGenerator : public SequentialDataOutputFileGenerator<Container>
{
public:
    using Printer = std::function<std::ostream &(std::ostream &, const Entry &, char)>;

    // N is deduced from the column array, so tables of any width share one class; the names are
    // copied into a vector and N is not kept.
    template<std::size_t N>
    CsvOutputFileGenerator(const Path &outputDirectory, const std::string &label,
                           const Container &data, const std::array<std::string_view, N> &columns,
                           Printer printer, char separator = ',')
        : SequentialDataOutputFileGenerator<Container>(
                outputDirectory, data, std::nullopt, label, false,
                std::string(
                        Presets::FileIO::fileTypeExtensions.at(Presets::FileIO::FileType::Csv))),
          m_columns(columns.begin(), columns.end()),
          m_separator(separator),
          m_printer(std::move(printer))
    { }

    void writeToStream(std::ostream &stream) override
    {
        // The header is written even when there are no entries, so an empty container gives a file
        // with one line.
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                stream << m_separator;
            stream << m_columns[i];
        }
        stream << '\n';
        for (const Entry &entry : this->m_data) {
            // The line end is inside the try block, so a skipped entry adds no blank line. This
            // relies on the printer throwing before its first output, because text already sent to
            // the stream stays there.
            try {
                m_printer(stream, entry, m_separator);
                stream << '\n';
            } catch (const std::exception &error) {
                // The this-> is required: the base class depends on a template parameter, so an
                // unqualified name would not be looked up in it.
                const auto &path = this->filePath();
                // Added once per failing entry, so a file with three bad entries is listed three
                // times. It comes before the rethrow, so the file is listed in either case.
                ErrorsRegistry::getInstance().filesWithSkippedEntries.push_back(
                        path ? path->absoluteFor3rdPartyLib() : std::string("unknown"));
                SPDLOG_ERROR(error.what());
                // Rethrows the original exception with its type intact; the entries after it are
                // then not written.
                if (settings.ThrowOnError)
                    throw;
                SPDLOG_WARN("{} Skipping this entry.", "[FB]");
            }
        }
    }

private:
    // Views, not copies of the text: the characters must outlive the generator. The constant
    // arrays above meet this, as they refer to string literals.
    std::vector<std::string_view> m_columns;
    char m_separator;
    // Called once per entry with the separator passed along, so a printer need not fix its own.
    Printer m_printer;
};

// Cannot reject a point: x, y and z are written as they are, with no validity test.
LIBPIPEGEOMETRY_EXPORT std::ostream &printCartesianEntry(
        std::ostream &stream, const PipeGeometry::ConvertedDataPoint &point, char separator);
// Throws code 2 for a point that is not valid.
LIBPIPEGEOMETRY_EXPORT std::ostream &printRobotEntry(std::ostream &stream,
                                                     const RobotData::RobotLiveDataPoint &point,
                                                     char separator);
// Leaves the stream's number format as it found it, unlike printMeshPointsEntry.
LIBPIPEGEOMETRY_EXPORT std::ostream &printDistanceInPixelsEntry(
        std::ostream &stream, const DistancesInPixels::value_type &entry, char separator);
// Writes invalid vertices too, marked 0 in the is_valid column, where printRobotEntry would throw.
LIBPIPEGEOMETRY_EXPORT std::ostream &printMeshPointsEntry(
        std::ostream &stream, const PipeGeometry::Mesh::MeshVertexAuxiliaryDataEntry &entry,
        char separator);

using CartesianCsvOutputFileGenerator =
        CsvOutputFileGenerator<std::vector<PipeGeometry::ConvertedDataPoint>,
                               PipeGeometry::ConvertedDataPoint>;
using RobotCsvOutputFileGenerator =
        CsvOutputFileGenerator<std::vector<RobotData::RobotLiveDataPoint>,
                               RobotData::RobotLiveDataPoint>;
using DistancesInPixelsCsvOutputFileGenerator =
        CsvOutputFileGenerator<DistancesInPixels, DistancesInPixels::value_type>;
using MeshPointsCsvOutputFileGenerator =
        CsvOutputFileGenerator<std::vector<PipeGeometry::Mesh::MeshVertexAuxiliaryDataEntry>,
                               PipeGeometry::Mesh::MeshVertexAuxiliaryDataEntry>;

// The factories bind the matching columns and printer, which keeps callers from pairing a table
// with the wrong header. All of them use the default comma.
LIBPIPEGEOMETRY_EXPORT CartesianCsvOutputFileGenerator
makeCartesianCsvOutputFileGenerator(const Path &outputDirectory, const std::string &label,
                                    const std::vector<PipeGeometry::ConvertedDataPoint> &points);
LIBPIPEGEOMETRY_EXPORT RobotCsvOutputFileGenerator makeRobotCsvOutputFileGenerator(
        const Path &outputDirectory, const std::vector<RobotData::RobotLiveDataPoint> &points);
// The container's value type is a pair, so the printer gets the frame as first and the distance
// record as second.
LIBPIPEGEOMETRY_EXPORT DistancesInPixelsCsvOutputFileGenerator
makeDistancesInPixelsCsvOutputFileGenerator(const Path &outputDirectory,
                                            const DistancesInPixels &distances);
LIBPIPEGEOMETRY_EXPORT MeshPointsCsvOutputFileGenerator makeMeshPointsCsvOutputFileGenerator(
        const Path &outputDirectory,
        const std::vector<PipeGeometry::Mesh::MeshVertexAuxiliaryDataEntry> &records);

} // namespace Tavrin::Torvik::Output
