/*
 * Gives the library one place for the text form of its enums, for key names, separators and
 * colours, and for parsing text back into enumerators. The data is declared extern here and
 * defined in one source file, so all users share the same objects. Most tables map to
 * std::string_view, others to std::string or int, so check the mapped type before storing a
 * result. The parsing functions accept the spelling held in the matching table.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Enums.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <spdlog/common.h>

namespace Tavrin::Torvik {

// Name tables shared by the whole library: built once at load, read-only
// afterwards. A look-up of a missing entry throws std::out_of_range (at()).
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<DistanceUnit, std::string_view>
        distanceUnitLabels;
// Has no entry for UNKNOWN, so a caller must have settled the unit before using at().
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<DistanceUnit, std::string>
        distanceUnitReportLabels;
// Covers mm with 1 and in with 2, and no other unit.
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<DistanceUnit, int>
        distanceUnitDiameterPrecision;
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<PointValidityStatus, std::string_view>
        pointValidityStatusLabels;
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<HelixTwistDirection, std::string_view>
        helixTwistDirectionLabels;
extern LIBPIPEGEOMETRY_EXPORT const
        std::unordered_map<DataPointProcessingReferencePoint, std::string_view>
                dataPointProcessingReferencePointLabels;
// Also the list of texts that handlingStrategyFromStr accepts.
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<OutliersHandlingStrategy, std::string_view>
        outliersHandlingStrategyLabels;
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<OutlierStatuses, std::string_view>
        outlierStatusesLabels;
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<LasersOrientation, std::string_view>
        lasersOrientationLabels;
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<RoverMovementDirection, std::string>
        roverMovementDirectionLabels;

namespace Presets::FileIO {
// Values start with the dot, for example ".csv".
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<FileType, std::string_view>
        fileTypeExtensions;
} // namespace Presets::FileIO

namespace PipeGeometry::Mesh {
extern LIBPIPEGEOMETRY_EXPORT const std::unordered_map<ObjectType, std::string> objectTypeLabels;
} // namespace PipeGeometry::Mesh

// Further constants built with the tables.
namespace Presets {
namespace VideoIndexFile {
extern LIBPIPEGEOMETRY_EXPORT const std::string_view laserCalibrationSection; // "LaserCalibration"
extern LIBPIPEGEOMETRY_EXPORT const std::string_view slopeKey;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view interceptKey;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view scaleKey;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view applicationSection;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view timeStartSecKey;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view timeEndSecKey;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view indexInfoSection;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view distanceUnitKey;
} // namespace VideoIndexFile

extern LIBPIPEGEOMETRY_EXPORT const std::string_view textSeparator; // " / "
extern LIBPIPEGEOMETRY_EXPORT const std::string_view listSeparator; // " ; "

using Colour = std::array<std::uint8_t, 3>;
// Byte order is blue, green, red; code that expects red first must swap the outer two.
extern LIBPIPEGEOMETRY_EXPORT const Colour black;
extern LIBPIPEGEOMETRY_EXPORT const Colour white;
extern LIBPIPEGEOMETRY_EXPORT const Colour grey;
extern LIBPIPEGEOMETRY_EXPORT const Colour green;
extern LIBPIPEGEOMETRY_EXPORT const Colour blue;
extern LIBPIPEGEOMETRY_EXPORT const Colour magenta;

extern LIBPIPEGEOMETRY_EXPORT const std::string latexColumnType; // "p"
// A backslash, then latexColumnType, then "None".
extern LIBPIPEGEOMETRY_EXPORT const std::string latexNone;
extern LIBPIPEGEOMETRY_EXPORT const std::string_view undefinedRunName; // "UNDEFINED"
} // namespace Presets

// Throws std::out_of_range for a level without a name, such as n_levels; the returned view refers
// to static text and stays valid.
LIBPIPEGEOMETRY_EXPORT std::string_view loggingLevelToStr(spdlog::level::level_enum level);
// Never reports a failure: unknown text gives trace, so a caller that must tell a typing error
// from "trace" has to check the text itself.
LIBPIPEGEOMETRY_EXPORT spdlog::level::level_enum loggingLevelFromStr(std::string_view text);
// Unknown text is recorded in ErrorsRegistry and logged as critical; the result is then
// GlobalOrigin, unless the throw-on-error call throws.
LIBPIPEGEOMETRY_EXPORT DataPointProcessingReferencePoint
dataPointsProcessingReferencePointFromStr(std::string_view text);
// Unknown text is logged as a warning and gives Keep, unless the throw-on-error call throws.
LIBPIPEGEOMETRY_EXPORT OutliersHandlingStrategy handlingStrategyFromStr(std::string_view text);

} // namespace Tavrin::Torvik
