#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <filesystem>
#include <optional>
#include <string>

// The whole interface of the library. One call is one run on the caller's
// thread; calls must not overlap. Every function returns true on success and
// false on a failure. Two failures are thrown instead: any failure of
// generateRecalculatedCsvFromRawCsv after its environment is set up, and a
// wide path that does not convert (std::filesystem::filesystem_error).
namespace Tavrin::Torvik {

LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromVideo(
        const std::filesystem::path &video, const std::filesystem::path &vif,
        const std::filesystem::path &outputDirectory, const std::filesystem::path &cameraConfig,
        const std::filesystem::path &imageProcessingConfig, const std::string &cameraName,
        double videoStartTime, double videoEndTime, std::optional<double> calibrationSlope,
        std::optional<double> calibrationIntercept, std::string runName);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromVideo(
        const std::filesystem::path &video, const std::filesystem::path &vif,
        const std::filesystem::path &outputDirectory, const std::filesystem::path &cameraConfig,
        const std::filesystem::path &imageProcessingConfig, const std::string &cameraName,
        double videoStartTime, double videoEndTime, std::optional<double> calibrationSlope,
        std::optional<double> calibrationIntercept);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromVideo(
        const std::filesystem::path &video, const std::filesystem::path &vif,
        const std::filesystem::path &outputDirectory, const std::filesystem::path &cameraConfig,
        const std::filesystem::path &imageProcessingConfig, const std::string &cameraName,
        double videoStartTime, double videoEndTime);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromVideo(
        const std::filesystem::path &video, const std::filesystem::path &vif,
        const std::filesystem::path &outputDirectory, const std::filesystem::path &cameraConfig,
        const std::filesystem::path &imageProcessingConfig, const std::string &cameraName);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromVideo(
        const wchar_t *video, const wchar_t *vif, const wchar_t *outputDirectory,
        const wchar_t *cameraConfig, const wchar_t *imageProcessingConfig, const char *cameraName);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromVideo(
        const wchar_t *video, const wchar_t *vif, const wchar_t *outputDirectory,
        const wchar_t *cameraConfig, const wchar_t *imageProcessingConfig, const char *cameraName,
        double videoStartTime, double videoEndTime);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromDistancesCsv(
        const std::filesystem::path &distancesCsv, const std::filesystem::path &videoParameters,
        const std::filesystem::path &cameraConfig, const std::string &cameraName,
        const std::filesystem::path &vif, const std::filesystem::path &outputDirectory,
        std::optional<std::string> runName);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromRawCsv(
        const std::filesystem::path &rawCsv, const std::filesystem::path &outputDirectory);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromTofData(
        const std::filesystem::path &tofIndexFile, const std::filesystem::path &outputDirectory);
LIBPIPEGEOMETRY_EXPORT bool generatePipeGeometryObjFileFromTofData(
        const std::filesystem::path &tofIndexFile, const std::filesystem::path &outputDirectory,
        std::optional<std::string> runName, std::optional<std::string> strategyLabel);
LIBPIPEGEOMETRY_EXPORT bool generateRecalculatedCsvFromRawCsv(
        const std::filesystem::path &rawCsv, const std::filesystem::path &outputDirectory);
LIBPIPEGEOMETRY_EXPORT bool generateStartAndStopTimesForParallelLaser(
        const std::filesystem::path &vif, const std::filesystem::path &outputDirectory);

} // namespace Tavrin::Torvik
