/*
 * Holds the line formats of the CSV tables and the factories that pair each format with its file
 * label and header columns. A printer writes the fields of one entry and no line end, since the
 * generator adds that once the printer has returned. The field order in each printer must match
 * the column array that its factory passes.
 */
#include "CsvOutputFileGenerator.h"

#include "libpipegeometry/core/TorvikError.h"

#include <ios>

namespace Tavrin::Torvik::Output {

std::ostream &printCartesianEntry(std::ostream &stream,
                                  const PipeGeometry::ConvertedDataPoint &point, char separator)
{
    return stream << static_cast<double>(point.position.x) << separator
                  << static_cast<double>(point.position.y) << separator
                  << static_cast<double>(point.position.z);
}

std::ostream &printRobotEntry(std::ostream &stream, const RobotData::RobotLiveDataPoint &point,
                              char separator)
{
    // Thrown before anything is written, so the generator can skip the point without leaving part
    // of a line behind.
    if (!point.isValid())
        throw TorvikError("Invalid points should not be stored in CSV.", 2);
    // Without a frame number the line starts with the separator, which keeps all seven columns in
    // place; CsvMeasurementDataExtractor reads the empty field back as no number.
    if (point.frameNumber)
        stream << *point.frameNumber;
    return stream << separator << static_cast<double>(point.traveledDistance) << separator
                  << static_cast<double>(point.distanceToWall) << separator
                  << static_cast<double>(point.cameraCurrentAngle) << separator
                  << static_cast<double>(point.gyroscope[0]) << separator
                  << static_cast<double>(point.gyroscope[1]) << separator
                  << static_cast<double>(point.gyroscope[2]);
}

// An entry without a distance keeps its line and ends after the separator: frame 12 gives "12,".
std::ostream &printDistanceInPixelsEntry(std::ostream &stream,
                                         const DistancesInPixels::value_type &entry, char separator)
{
    stream << entry.first << separator;
    if (entry.second.distanceInPixels) {
        // Fixed notation with 8 decimals is meant for this number alone, so the stream's precision
        // and flags are put back afterwards. A distance of 1.5 is written as 1.50000000.
        const std::streamsize precision = stream.precision();
        const std::ios_base::fmtflags flags = stream.flags();
        stream << std::fixed;
        stream.precision(8);
        stream << static_cast<double>(*entry.second.distanceInPixels);
        stream.precision(precision);
        stream.flags(flags);
    }
    return stream;
}

std::ostream &printMeshPointsEntry(std::ostream &stream,
                                   const PipeGeometry::Mesh::MeshVertexAuxiliaryDataEntry &entry,
                                   char separator)
{
    // Stays set on the stream after the call. In the default float notation it means 6 significant
    // digits, so 1234.5678 becomes 1234.57.
    stream.precision(6);
    stream << PipeGeometry::Mesh::toObjIndex(entry.vertexIndex) << separator
           << static_cast<double>(entry.position.x) << separator
           << static_cast<double>(entry.position.y) << separator
           << static_cast<double>(entry.position.z) << separator
           << (entry.status == PointValidityStatus::Valid ? 1 : 0) << separator;
    // Unlike in the robot table, a missing frame is spelled out here and not left empty.
    if (entry.frameId)
        stream << *entry.frameId;
    else
        stream << "N/A";
    stream << separator << entry.neighbors.size() << separator;
    // The neighbours share the last column, so they are parted by " ; " and not by the column
    // separator. A vertex without neighbours ends in a count of 0 and an empty field.
    bool first = true;
    for (const PipeGeometry::Mesh::VertexIndex &neighbor : entry.neighbors) {
        if (!first)
            stream << " ; ";
        stream << PipeGeometry::Mesh::toObjIndex(neighbor);
        first = false;
    }
    return stream;
}

// The label comes from the caller, whereas the other three factories fix theirs.
CartesianCsvOutputFileGenerator makeCartesianCsvOutputFileGenerator(
        const Path &outputDirectory, const std::string &label,
        const std::vector<PipeGeometry::ConvertedDataPoint> &points)
{
    return CartesianCsvOutputFileGenerator(outputDirectory, label, points, cartesianColumns,
                                           printCartesianEntry);
}

RobotCsvOutputFileGenerator makeRobotCsvOutputFileGenerator(
        const Path &outputDirectory, const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    return RobotCsvOutputFileGenerator(outputDirectory, "robot", points, robotColumns,
                                       printRobotEntry);
}

DistancesInPixelsCsvOutputFileGenerator makeDistancesInPixelsCsvOutputFileGenerator(
        const Path &outputDirectory, const DistancesInPixels &distances)
{
    return DistancesInPixelsCsvOutputFileGenerator(outputDirectory, "dist_px", distances,
                                                   distancesInPixelsColumns,
                                                   printDistanceInPixelsEntry);
}

// Vertex and neighbour numbers both pass through toObjIndex, so they can be matched with each
// other within the file.
MeshPointsCsvOutputFileGenerator makeMeshPointsCsvOutputFileGenerator(
        const Path &outputDirectory,
        const std::vector<PipeGeometry::Mesh::MeshVertexAuxiliaryDataEntry> &records)
{
    return MeshPointsCsvOutputFileGenerator(outputDirectory, "mesh_points", records,
                                            meshPointsColumns, printMeshPointsEntry);
}

} // namespace Tavrin::Torvik::Output
