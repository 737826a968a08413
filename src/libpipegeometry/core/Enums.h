/*
 * Defines the library's shared enums with fixed underlying types, so their size is the same on
 * each platform. Values follow the order of declaration from zero, so inserting an enumerator in
 * the middle renumbers those after it.
 */
#pragma once

#include <cstdint>

namespace Tavrin::Torvik {

// Unscoped, so short names such as m and in enter the whole Tavrin::Torvik namespace, where a
// local variable of the same name hides them.
enum DistanceUnit : std::int32_t { UNKNOWN, m, mm, ft, in };

// Valid is 13, not zero, so test a status by comparing it with Valid; a value-initialized one is
// Unknown.
enum class PointValidityStatus : std::int32_t {
    Unknown,
    EmptyVideoFrame,
    BlackVideoFrame,
    InvalidLaserSpotsPosition,
    NoLaserSpotsDetected,
    InvalidNumberOfLaserSpotsDetected,
    ImageMomentIsZero,
    AngularOverlap,
    InitialMeterCounterEqualsZero,
    LinearOverlap,
    NanCoordinate,
    NoCameraSpin,
    RemovedOutlier,
    Valid,
    GenericInvalid
};

enum class HelixTwistDirection : std::int32_t { Unknown, Clockwise, CounterClockwise };

enum class DataPointProcessingReferencePoint : std::int32_t { Centroids, GlobalOrigin };

enum class OutliersHandlingStrategy : std::int32_t { Keep, Correct, Remove };

enum class OutlierStatuses : std::int32_t {
    Unknown,
    None,
    Inner,
    OuterTrim,
    OuterGlobal,
    OuterLocal
};

enum class LasersOrientation : std::int32_t { Vertical, Horizontal };

enum class RoverMovementDirection : std::int32_t { unknown, forward, backward };

namespace Presets::FileIO {
enum class FileType : std::int32_t {
    Video3gp,
    VideoAvi,
    VideoFlv,
    VideoMkv,
    VideoMov,
    VideoMp4,
    VideoMpeg,
    VideoMpg,
    VideoWmv,
    Json,
    Txt,
    Ini,
    Obj,
    Csv,
    Cross
};
} // namespace Presets::FileIO

namespace PipeGeometry::Mesh {
enum class ObjectType : std::uint32_t { mesh, cross_sections, sensor_lines };
} // namespace PipeGeometry::Mesh

} // namespace Tavrin::Torvik
