/*
 * Writes OpenCV images to disk without letting a failed write stop the caller. saveDebugFrame
 * builds the file name and passes it to saveImageToDirectory, which resolves the directory, writes
 * the image and turns a failure into a warning.
 */
#include "DebugImages.h"

#include "FileChecks.h"

#include <opencv2/imgcodecs.hpp>
#include <spdlog/spdlog.h>

#include <string>

namespace Tavrin::Torvik {

Path saveImageToDirectory(const cv::Mat &image, const Path &directory, std::string_view fileName)
{
    const Path file = getValidOutputDirectory(directory) / std::string(fileName);
    // A debug image that cannot be written does not stop the run.
    try {
        if (!cv::imwrite(file.absoluteFor3rdPartyLib(), image))
            SPDLOG_WARN("Image not written: {}.", file);
    } catch (const cv::Exception &error) {
        SPDLOG_WARN("Image not written: {} ({}).", file, error.what());
    }
    // Returned after a failed write too, so the path is no proof that the file exists.
    return file;
}

void saveDebugFrame(const cv::Mat &image, const Path &directory, std::string_view stem,
                    std::string_view qualifier, std::string_view label, std::string_view extension)
{
    // Stem "12", qualifier "mask" and extension ".png" give "12_mask.png"; no dot is added here.
    const std::string fileName =
            std::string(stem) + "_" + std::string(qualifier) + std::string(extension);
    const Path file = saveImageToDirectory(image, directory, fileName);
    SPDLOG_TRACE("{} frame written to: {}.", label, file);
}

} // namespace Tavrin::Torvik
