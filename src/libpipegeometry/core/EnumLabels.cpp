/*
 * Defines the constant tables that turn enumerators into text, the shared names and colours, and
 * the functions that turn text back into enumerators. The reverse functions scan the same tables
 * that give the labels, so each label is also the accepted input spelling. They differ on unknown
 * text: the logging level falls back without a message, while the other two log it, call
 * throwIfThrowOnError and use a fall-back if that returns. The tables of map type are filled
 * during dynamic initialization, so static initializers in other source files cannot count on
 * them.
 */
#include "EnumLabels.h"

#include "ErrorSite.h"
#include "ErrorsRegistry.h"
#include "Settings.h"
#include "TorvikError.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFMeshGenerator.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace Tavrin::Torvik {

const std::unordered_map<DistanceUnit, std::string_view> distanceUnitLabels = {
        {UNKNOWN, "UNKNOWN"}, {m, "m"}, {mm, "mm"}, {ft, "ft"}, {in, "in"}};

// UNKNOWN has no entry, unlike in distanceUnitLabels, so at(UNKNOWN) throws here.
const std::unordered_map<DistanceUnit, std::string> distanceUnitReportLabels = {
        {m, "m"}, {mm, "mm"}, {ft, "ft"}, {in, "in"}};

// Only mm and in are listed; for m or ft, at() throws, so the unit must be checked first or looked
// up with find().
const std::unordered_map<DistanceUnit, int> distanceUnitDiameterPrecision = {{mm, 1}, {in, 2}};

// Every status has an entry, spelled like its enumerator. A new status needs one too, or at()
// throws for it.
const std::unordered_map<PointValidityStatus, std::string_view> pointValidityStatusLabels = {
        {PointValidityStatus::Unknown, "Unknown"},
        {PointValidityStatus::EmptyVideoFrame, "EmptyVideoFrame"},
        {PointValidityStatus::BlackVideoFrame, "BlackVideoFrame"},
        {PointValidityStatus::InvalidLaserSpotsPosition, "InvalidLaserSpotsPosition"},
        {PointValidityStatus::NoLaserSpotsDetected, "NoLaserSpotsDetected"},
        {PointValidityStatus::InvalidNumberOfLaserSpotsDetected,
         "InvalidNumberOfLaserSpotsDetected"},
        {PointValidityStatus::ImageMomentIsZero, "ImageMomentIsZero"},
        {PointValidityStatus::AngularOverlap, "AngularOverlap"},
        {PointValidityStatus::InitialMeterCounterEqualsZero, "InitialMeterCounterEqualsZero"},
        {PointValidityStatus::LinearOverlap, "LinearOverlap"},
        {PointValidityStatus::NanCoordinate, "NanCoordinate"},
        {PointValidityStatus::NoCameraSpin, "NoCameraSpin"},
        {PointValidityStatus::RemovedOutlier, "RemovedOutlier"},
        {PointValidityStatus::Valid, "Valid"},
        {PointValidityStatus::GenericInvalid, "GenericInvalid"}};

// The label of Unknown is in capitals here, so text compared with it must be "UNKNOWN", not
// "Unknown".
const std::unordered_map<HelixTwistDirection, std::string_view> helixTwistDirectionLabels = {
        {HelixTwistDirection::Unknown, "UNKNOWN"},
        {HelixTwistDirection::Clockwise, "Clockwise"},
        {HelixTwistDirection::CounterClockwise, "CounterClockwise"}};

const std::unordered_map<DataPointProcessingReferencePoint, std::string_view>
        dataPointProcessingReferencePointLabels = {
                {DataPointProcessingReferencePoint::Centroids, "Centroids"},
                {DataPointProcessingReferencePoint::GlobalOrigin, "GlobalOrigin"}};

// handlingStrategyFromStr reads this table backwards: changing a label changes the text it
// accepts, and two equal labels would make its result depend on the map's iteration order.
const std::unordered_map<OutliersHandlingStrategy, std::string_view>
        outliersHandlingStrategyLabels = {{OutliersHandlingStrategy::Keep, "Keep"},
                                          {OutliersHandlingStrategy::Correct, "Correct"},
                                          {OutliersHandlingStrategy::Remove, "Remove"}};

const std::unordered_map<OutlierStatuses, std::string_view> outlierStatusesLabels = {
        {OutlierStatuses::Unknown, "Unknown"},
        {OutlierStatuses::None, "None"},
        {OutlierStatuses::Inner, "Inner"},
        {OutlierStatuses::OuterTrim, "OuterTrim"},
        {OutlierStatuses::OuterGlobal, "OuterGlobal"},
        {OutlierStatuses::OuterLocal, "OuterLocal"}};

const std::unordered_map<LasersOrientation, std::string_view> lasersOrientationLabels = {
        {LasersOrientation::Vertical, "Vertical"}, {LasersOrientation::Horizontal, "Horizontal"}};

const std::unordered_map<RoverMovementDirection, std::string> roverMovementDirectionLabels = {
        {RoverMovementDirection::unknown, "unknown"},
        {RoverMovementDirection::forward, "forward"},
        {RoverMovementDirection::backward, "backward"}};

namespace Presets::FileIO {
// The leading dot is part of each value, so an extension can be appended to a stem as it is.
const std::unordered_map<FileType, std::string_view> fileTypeExtensions = {
        {FileType::Video3gp, ".3gp"},   {FileType::VideoAvi, ".avi"}, {FileType::VideoFlv, ".flv"},
        {FileType::VideoMkv, ".mkv"},   {FileType::VideoMov, ".mov"}, {FileType::VideoMp4, ".mp4"},
        {FileType::VideoMpeg, ".mpeg"}, {FileType::VideoMpg, ".mpg"}, {FileType::VideoWmv, ".wmv"},
        {FileType::Json, ".json"},      {FileType::Txt, ".txt"},      {FileType::Ini, ".ini"},
        {FileType::Obj, ".obj"},        {FileType::Csv, ".csv"},      {FileType::Cross, ".cross"}};
} // namespace Presets::FileIO

namespace PipeGeometry::Mesh {
const std::unordered_map<ObjectType, std::string> objectTypeLabels = {
        {ObjectType::mesh, "mesh"},
        {ObjectType::cross_sections, "cross_sections"},
        {ObjectType::sensor_lines, "sensor_lines"}};
} // namespace PipeGeometry::Mesh

namespace PipeGeometry {
// A std::map rather than a hash map, so iteration follows the order of the enumerators' values.
const std::map<ToFMeshGenerator::TriangulationMode, std::string> triangulationModeLabels = {
        {ToFMeshGenerator::TriangulationMode::Raw, "Raw"},
        {ToFMeshGenerator::TriangulationMode::RepeatOnly, "RepeatOnly"},
        {ToFMeshGenerator::TriangulationMode::RepeatAndMirror, "RepeatAndMirror"}};
} // namespace PipeGeometry

namespace Presets {
namespace VideoIndexFile {
// These views point at string literals, which last for the whole program, and they are
// constant-initialized, so they are usable even in other static initializers.
const std::string_view laserCalibrationSection = "LaserCalibration";
const std::string_view slopeKey = "Slope";
const std::string_view interceptKey = "Intercept";
const std::string_view scaleKey = "Scale";
const std::string_view applicationSection = "Application";
const std::string_view timeStartSecKey = "TimeStartSec";
const std::string_view timeEndSecKey = "TimeEndSec";
const std::string_view indexInfoSection = "IndexInfo";
const std::string_view distanceUnitKey = "DistanceUnit";
} // namespace VideoIndexFile

const std::string_view textSeparator = " / ";
const std::string_view listSeparator = " ; ";

// The channels run blue, green, red, as in OpenCV: blue is {255, 0, 0}, and green has 40 blue, 180
// green and 60 red.
const Colour black = {0, 0, 0};
const Colour white = {255, 255, 255};
const Colour grey = {128, 128, 128};
const Colour green = {40, 180, 60};
const Colour blue = {255, 0, 0};
const Colour magenta = {255, 0, 255};

const std::string latexColumnType = "p";
// Gives "\pNone". It reads latexColumnType, so it must stay below it: within one source file these
// strings are initialized from top to bottom.
const std::string latexNone = std::string("\\") + latexColumnType + "None";
const std::string_view undefinedRunName = "UNDEFINED";
} // namespace Presets

namespace {
// Serves both directions of the level conversion, so the two functions cannot drift apart. The
// size 7 must grow with any added row.
constexpr std::array<std::pair<spdlog::level::level_enum, std::string_view>, 7> loggingLevelTexts =
        {{
                {spdlog::level::trace, "trace"},
                {spdlog::level::debug, "debug"},
                {spdlog::level::info, "info"},
                {spdlog::level::warn, "warn"},
                {spdlog::level::err, "err"},
                {spdlog::level::critical, "critical"},
                {spdlog::level::off, "off"},
        }};
} // namespace

std::string_view loggingLevelToStr(spdlog::level::level_enum level)
{
    for (const auto &[value, text] : loggingLevelTexts) {
        if (value == level)
            return text;
    }
    // Reached for a value outside the table, such as spdlog's n_levels. configureLogger makes this
    // call before it touches a logger, so the throw leaves the logging setup unchanged.
    throw std::out_of_range("loggingLevelToStr");
}

// The match is exact and case-sensitive: "warn" gives warn, but "Warn" and "warning" both end at
// the fall-back.
spdlog::level::level_enum loggingLevelFromStr(std::string_view text)
{
    for (const auto &[value, levelText] : loggingLevelTexts) {
        if (levelText == text)
            return value;
    }
    // Trace is the lowest level, so unknown or empty text filters out no messages.
    return spdlog::level::trace;
}

DataPointProcessingReferencePoint dataPointsProcessingReferencePointFromStr(std::string_view text)
{
    for (const auto &[value, label] : dataPointProcessingReferencePointLabels) {
        if (label == text)
            return value;
    }
    // Recorded before the call that may throw, so the label is kept in the registry on either
    // path.
    ErrorsRegistry::getInstance().unsupportedReferencePointLabels.emplace_back(text);
    const std::string message =
            fmt::format("{} Unsupported value for dataPointProcessingReferencePointLabels: `{}`.",
                        "[FB]", text);
    SPDLOG_CRITICAL(message);
    // If this throws, the fall-back below is not used and the caller gets no value.
    throwIfThrowOnError(message, 3);
    SPDLOG_WARN("Using a fall-back value for dataPointProcessingReferencePointLabels: {}",
                "GlobalOrigin");
    return DataPointProcessingReferencePoint::GlobalOrigin;
}

// Unknown text ends as Keep unless the error call throws: "remove" in lower case does not match
// "Remove", so outliers would be kept, with two warnings in the log. Unlike the reference-point
// function, it leaves no entry in ErrorsRegistry.
OutliersHandlingStrategy handlingStrategyFromStr(std::string_view text)
{
    for (const auto &[value, label] : outliersHandlingStrategyLabels) {
        if (label == text)
            return value;
    }
    const std::string message =
            fmt::format("Unsupported value for outliersHandlingStrategy: `{}`.", text);
    SPDLOG_WARN(message);
    throwIfThrowOnError(message, 3);
    SPDLOG_WARN("{} Using a fall-back value for outliersHandlingStrategy: {}", "[FB]", "Keep");
    return OutliersHandlingStrategy::Keep;
}

} // namespace Tavrin::Torvik
