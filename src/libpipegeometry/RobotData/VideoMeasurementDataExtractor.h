/*
 * Declares an extractor that receives pixel distances, a camera configuration, video parameters
 * and an index file reader through its constructor and holds them by value. Extraction is offered
 * for the full data or for a time range, with separate steps for preparing, running and building
 * the data points. Calibration and scale are optional members, and a replaceable callback accepts
 * the camera-to-wall distances.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "RobotLiveDataPoint.h"
#include "VideoIndexFileExtractor.h"
#include "libpipegeometry/FileIO/MeasurementDataExtractor.h"
#include "libpipegeometry/FileIO/VideoParametersIO.h"
#include "libpipegeometry/ImageProcessing/CameraConfig.h"
#include "libpipegeometry/ImageProcessing/CameraToWallDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavrin::Torvik::RobotData {

// Joins the laser-spot distances of the analysed frames with the video index
// file into robot data points: the camera-to-wall distance of each frame, its
// travelled distance and pan angle interpolated at the frame's time.
class LIBPIPEGEOMETRY_EXPORT VideoMeasurementDataExtractor
    : public Input::MeasurementDataExtractor<std::vector<RobotLiveDataPoint>>
{
public:
    using ValueGetter = std::function<float(const VideoIndexFileIndexEntry &)>;

    VideoMeasurementDataExtractor(ImageProcessing::DistanceEntries distancesInPixels,
                                  const ImageProcessing::CameraConfig &cameraConfig,
                                  const VideoParameters &videoParameters,
                                  const VideoIndexFileExtractor &vifExtractor);
    ~VideoMeasurementDataExtractor() override;

    void extractData() override;
    void extractDataInTimeRange(float startTime, float endTime);

    void prepareExtraction(const ImageProcessing::FrameSelection &selection);
    void runExtraction(const ImageProcessing::FrameSelection &selection);
    void extractDataPoints(const ImageProcessing::CameraToWallDistances &cameraToWall,
                           const VideoIndexEntries &vif);
    // Takes both indexes by reference so that it can move them for the caller. The getter picks
    // the float to look at in an entry, so one routine can serve different quantities.
    static void adjustIndexesToEncloseFrame(std::size_t &previous, std::size_t &next,
                                            const VideoIndexEntries &vif, const std::string &label,
                                            const ValueGetter &value, float frameTime);
    // Takes the indexes by value, unlike adjustIndexesToEncloseFrame, so the caller's nodes stay
    // where they are.
    static void assertFrameTimeWithinInterpolationNodes(int frame, std::size_t previous,
                                                        std::size_t next,
                                                        const VideoIndexEntries &vif,
                                                        const std::string &label, float frameTime);
    void verifyCameraSpin();
    void takeCalibrationFromVif();
    void takeScaleFromVifOrCameraConfig();

    // Set by the owner before extraction; takes precedence over the file's.
    std::optional<std::pair<float, float>> m_calibration;
    // Empty means that no scale has been set, which keeps a missing scale apart from a scale of
    // zero.
    std::optional<float> m_scale;
    // The default does nothing, so the function can be called without a check; calling an empty
    // std::function would throw.
    ImageProcessing::CameraToWallDistanceDataExtractor::SaveResultFunction
            m_cameraToWallSaveResultFunc = [](const ImageProcessing::CameraToWallDistances &) {
            };

private:
    ImageProcessing::DistanceEntries m_distancesInPixels;
    ImageProcessing::CameraConfig m_cameraConfig;
    VideoIndexFileExtractor m_vifExtractor;
    VideoParameters m_videoParameters;
    HelixTwistDirection m_twistDirection = HelixTwistDirection::Unknown;
};

} // namespace Tavrin::Torvik::RobotData
