/*
 * Turns the lens distortion text into two matrices of doubles, a 1x5 row of coefficients and a 3x3
 * camera matrix. The number of entries is checked first, then the text is split, trimmed and
 * converted in order. Empty text means the identity, while a wrong count is recorded, logged and
 * ends in an exception or an empty optional.
 */
#include "LensDistortionFactory.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace Tavrin::Torvik::ImageProcessing {

namespace {
// Five coefficients followed by the nine entries of the 3x3 camera matrix.
constexpr std::size_t expectedTokenCount = 14;
}

LensDistortionParameters::LensDistortionParameters()
    : coefficients(cv::Mat::zeros(1, 5, CV_64F)), cameraMatrix(cv::Mat::eye(3, 3, CV_64F))
{ }

LensDistortionParameters::LensDistortionParameters(cv::Mat coefficients, cv::Mat cameraMatrix)
    : coefficients(std::move(coefficients)), cameraMatrix(std::move(cameraMatrix))
{ }

std::optional<LensDistortionParameters> LensDistortionFactory::createIdentity()
{
    return LensDistortionParameters(cv::Mat::zeros(1, 5, CV_64F), cv::Mat::eye(3, 3, CV_64F));
}

std::optional<LensDistortionParameters> LensDistortionFactory::fromString(const std::string &text)
{
    if (text.empty())
        return createIdentity();

    // Counted before splitting: a text of millions of separators from the
    // configuration file must not become millions of strings.
    const std::size_t tokenCount =
            1 + static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
                // Both separators count alike, so 13 of them in any mix make 14 tokens.
                return c == ',' || c == ';';
            }));
    if (tokenCount != expectedTokenCount) {
        ErrorsRegistry::getInstance().badDistortionCoefficientsEntry = text;
        const std::string message = fmt::format("Incorrect number of elements of coefficients: "
                                                "expected - {}; actual - {} (entry: {})",
                                                expectedTokenCount, tokenCount, text);
        SPDLOG_ERROR(message);
        // If this call returns, the caller gets no parameters, which is distinct from the identity
        // given for empty text.
        throwIfThrowOnError(message, 21);
        SPDLOG_WARN("{} Video frames will NOT be undistorted.", "[FB]");
        return std::nullopt;
    }

    std::vector<std::string> tokens;
    // Without compression "1,,2" stays three tokens, so the split agrees with the count above and
    // the indexes below stay in range.
    boost::split(tokens, text, boost::is_any_of(",;"), boost::token_compress_off);
    std::vector<double> values;
    values.reserve(tokens.size());
    for (std::string &token : tokens) {
        // lexical_cast does not skip surrounding blanks, so "1; 2" needs the trim.
        boost::algorithm::trim(token);
        values.push_back(boost::lexical_cast<double>(token));
    }
    cv::Mat coefficients(1, 5, CV_64F);
    for (int i = 0; i < 5; ++i)
        coefficients.at<double>(0, i) = values[i];
    cv::Mat cameraMatrix(3, 3, CV_64F);
    // The matrix is filled row by row: i = 4 puts values[9] at row 1, column 1.
    for (int i = 0; i < 9; ++i)
        cameraMatrix.at<double>(i / 3, i % 3) = values[5 + i];
    return LensDistortionParameters(coefficients, cameraMatrix);
}

} // namespace Tavrin::Torvik::ImageProcessing
