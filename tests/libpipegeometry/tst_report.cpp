/*
 * Checks the pipe inspection report from the bottom up: diameter geometry on synthetic contours,
 * the statistics and TeX/CSV data files, the marker replacement in templates, and finally whole
 * reports. The helpers build elliptical cross-sections, run command-line tools and locate coloured
 * curves in a rendered page. The full-report tests work on a private copy of the skeleton, feed
 * generated cross-sections through generateReport, and then inspect the output directory, its
 * duplicate, or the PDF made from it. Many cases set fields of the shared settings object before
 * calling the code, because units and directories are read from there rather than passed in.
 * Failures are compared by their numeric error code.
 */
#include "TestSupport.h"

#include "libpipegeometry/ReportGenerator/ReportDataFiles.h"
#include "libpipegeometry/ReportGenerator/ReportGenerator.h"
#include "libpipegeometry/ReportGenerator/ReportInfo.h"
#include "libpipegeometry/ReportGenerator/ReportMarkers.h"
#include "libpipegeometry/ReportGenerator/ReportMath.h"
#include "libpipegeometry/ReportGenerator/ReportText.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::Reporting;
using PipeGeometry::CrossSectionsContainerEntry;
using TestSupport::errorCodeOf;
using TestSupport::LogCapture;
using TestSupport::readFile;
using TestSupport::writeFile;
namespace fs = std::filesystem;

namespace {

constexpr double reportTestPi = 3.14159265358979323846;

// An ellipse with half-axes a along y and b along z around the origin.
std::vector<Vector3> reportEllipse(float x, double a, double b, int count)
{
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        // The half-step offset keeps vertices off the main axes. With 360 points the first vertex
        // is at 0.5 degrees and the last at 359.5, so a probe at angle 0 hits the middle of the
        // edge that closes the contour. The first point is not repeated at the end.
        const double phi = (0.5 + i) * 2.0 * reportTestPi / count;
        points.push_back(
                {x, static_cast<float>(a * std::cos(phi)), static_cast<float>(b * std::sin(phi))});
    }
    return points;
}

// A circle of radius 0.5 at x = 0 that widens along y into an ellipse of
// half-axes 0.65 and 0.5 at x = 4.
std::vector<CrossSectionsContainerEntry> reportCircleToEllipse()
{
    std::vector<CrossSectionsContainerEntry> sections;
    for (int i = 0; i <= 40; ++i) {
        const float x = 0.1f * static_cast<float>(i);
        // The y half-axis grows linearly with i: 0.5 at i = 0, 0.575 at i = 20 and 0.65 at i = 40,
        // while z stays at 0.5. Diameter and ovality therefore both rise along the pipe, which
        // later tests use to predict a single maximum and rising curves.
        sections.push_back({x, reportEllipse(x, 0.5 * (1.0 + 0.3 * i / 40.0), 0.5, 180)});
    }
    return sections;
}

struct ReportCommandResult
{
    // Stays at -1 when the command could not be started, so a caller that compares it with 0 fails
    // in that case too.
    int status = -1;
    std::string output;
};

ReportCommandResult reportRunCommand(const std::string &command)
{
    ReportCommandResult result;
    // Standard error is merged into the pipe, so a tool's complaints end up in the text that the
    // assertions print.
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    // The output is read to its end before the pipe is closed; otherwise a talkative child could
    // be cut off while still writing. Lines longer than the buffer simply arrive in several
    // pieces.
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    // This waits for the child and yields its wait status, not the bare exit code; only a status
    // of 0 is treated as success.
    result.status = pclose(pipe);
    return result;
}

// Typesets the report directory; a missing pdflatex fails the test.
void typesetReport(const fs::path &reportDirectory)
{
    // Changing into the directory first lets relative inputs of the report resolve and places the
    // PDF and the log beside it. The two options make pdflatex stop at the first error instead of
    // waiting for keyboard input.
    const ReportCommandResult run = reportRunCommand(
            "cd '" + reportDirectory.string()
            + "' && pdflatex -interaction=nonstopmode -halt-on-error torvik_report.tex");
    // Only the last 3000 characters are shown, because the run halts at the error and so reports
    // it near the end. A failing ASSERT leaves just this helper, not the calling test, which is
    // why callers that go on to use the PDF check HasFatalFailure() afterwards.
    ASSERT_EQ(run.status, 0) << run.output.substr(
            run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    ASSERT_TRUE(fs::exists(reportDirectory / "torvik_report.pdf"));
    const std::string log = readFile(reportDirectory / "torvik_report.log");
    // TeX starts its error messages with an exclamation mark at the beginning of a line.
    EXPECT_EQ(log.find("\n! "), std::string::npos);
}

// Splits at newlines without inventing an empty last line: "a\nb\n" and "a\nb" both give two
// entries, while an empty line in the middle is kept. The line counts asserted below depend on
// this.
std::vector<std::string> reportLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Extent and slope of one curve in pixel coordinates, where rows count downwards. The minima start
// very high and the maxima at -1, so the first matching pixel sets all four; with count 0 they
// keep these values and mean nothing.
struct ColourTrace
{
    int count = 0;
    int minRow = 1 << 30;
    int maxRow = -1;
    int minColumn = 1 << 30;
    int maxColumn = -1;
    double leftMeanRow = 0.0; // mean row of the leftmost fifth of the trace
    double rightMeanRow = 0.0; // mean row of the rightmost fifth
};

// Where a curve of one dominant colour channel lies on a rendered page (BGR).
ColourTrace traceColour(const cv::Mat &page, int channel)
{
    ColourTrace trace;
    // A pixel matches when the wanted channel is at least 170 and both others are at most 90. For
    // channel 2, (30, 20, 220) matches, white fails on its other channels and black fails on the
    // wanted one, so text and background drop out.
    const auto matches = [&page, channel](int row, int column) {
        const cv::Vec3b pixel = page.at<cv::Vec3b>(row, column);
        for (int c = 0; c < 3; ++c) {
            if (c == channel ? pixel[c] < 170 : pixel[c] > 90)
                return false;
        }
        return true;
    };
    for (int row = 0; row < page.rows; ++row) {
        for (int column = 0; column < page.cols; ++column) {
            if (!matches(row, column))
                continue;
            ++trace.count;
            trace.minRow = std::min(trace.minRow, row);
            trace.maxRow = std::max(trace.maxRow, row);
            trace.minColumn = std::min(trace.minColumn, column);
            trace.maxColumn = std::max(trace.maxColumn, column);
        }
    }
    // Without a match the column extent is still made of the start values, so the second pass must
    // not run.
    if (trace.count == 0)
        return trace;
    // The fifths can be cut only once the full extent is known, hence a second pass. For columns
    // 100 to 400 a fifth is 60, so the left part ends at column 160 and the right part begins at
    // 340.
    const int fifth = (trace.maxColumn - trace.minColumn) / 5;
    double leftSum = 0.0;
    double rightSum = 0.0;
    int left = 0;
    int right = 0;
    for (int row = 0; row < page.rows; ++row) {
        for (int column = trace.minColumn; column <= trace.maxColumn; ++column) {
            if (!matches(row, column))
                continue;
            if (column <= trace.minColumn + fifth) {
                leftSum += row;
                ++left;
            } else if (column >= trace.maxColumn - fifth) {
                rightSum += row;
                ++right;
            }
        }
    }
    // The guards avoid dividing by zero. A trace one column wide falls entirely into the left part
    // and leaves the right mean at 0.
    trace.leftMeanRow = left ? leftSum / left : 0.0;
    trace.rightMeanRow = right ? rightSum / right : 0.0;
    return trace;
}

} // namespace

class ReportMathTest : public TestSupport::WorkDirTest
{ };

TEST_F(ReportMathTest, CircleHasEqualDiameters)
{
    // The contour is a 360-sided polygon, so a diameter may fall short of 2 by up to 2 * (1 - cos
    // 0.5°), about 0.00008. The tolerance leaves room for that but not for a probe that skips an
    // edge.
    const FiStats stats = computeFiStats(reportEllipse(0.f, 1.0, 1.0, 360), 72);
    EXPECT_NEAR(stats.fiMin, 2.f, 1e-3f);
    EXPECT_NEAR(stats.fiAvg, 2.f, 1e-3f);
    EXPECT_NEAR(stats.fiMed, 2.f, 1e-3f);
    EXPECT_NEAR(stats.fiMax, 2.f, 1e-3f);
    EXPECT_LE(stats.fiMin, stats.fiMed);
    EXPECT_LE(stats.fiMed, stats.fiMax);
}

TEST_F(ReportMathTest, EllipseFindsItsAxes)
{
    // Four directions divide a half turn into steps of 45 degrees; a half turn is enough because a
    // diameter reaches across both sides. The long axis lies at angle 0 and the short one at pi/2,
    // so both are hit directly.
    const FiStats stats = computeFiStats(reportEllipse(0.f, 2.0, 1.0, 720), 4);
    EXPECT_NEAR(stats.fiMax, 4.f, 1e-3f);
    EXPECT_FLOAT_EQ(stats.fiMaxAngle, 0.f);
    EXPECT_NEAR(stats.fiMin, 2.f, 1e-3f);
    EXPECT_FLOAT_EQ(stats.fiMinAngle, static_cast<float>(reportTestPi / 2));
    // Directions 0, pi/4, pi/2, 3pi/4: the upper middle of the sorted four.
    const double atDiagonal = 2.0 * 2.0 * 1.0 / std::sqrt((4.0 + 1.0) / 2.0);
    // The radius at 45 degrees is a * b / sqrt((a² + b²) / 2) = 2 / sqrt(2.5) = 1.265, which makes
    // the diameter 2.530. The sorted diameters are 2, 2.530, 2.530 and 4.
    EXPECT_NEAR(stats.fiMed, atDiagonal, 1e-3);
}

TEST_F(ReportMathTest, ExplicitAndMissingDirections)
{
    const std::vector<Vector3> circle = reportEllipse(0.f, 1.0, 1.0, 360);
    // Passing a vector selects explicit angles in radians, while an integer gives a number of
    // evenly spaced directions. With one angle the minimum, average, median and maximum must all
    // be the same measurement.
    const FiStats one = computeFiStats(circle, std::vector<float>{0.5f});
    EXPECT_EQ(one.fiMin, one.fiMax);
    EXPECT_EQ(one.fiAvg, one.fiMax);
    EXPECT_EQ(one.fiMed, one.fiMax);
    EXPECT_FLOAT_EQ(one.fiMinAngle, 0.5f);
    EXPECT_FLOAT_EQ(one.fiMaxAngle, 0.5f);

    // No directions at all is accepted and gives NaN for the average and the median, so a consumer
    // has to expect NaN. A negative count throws a standard exception instead of an error with a
    // code.
    const FiStats none = computeFiStats(circle, 0);
    EXPECT_TRUE(std::isnan(none.fiAvg));
    EXPECT_TRUE(std::isnan(none.fiMed));
    EXPECT_THROW(computeFiStats(circle, -1), std::length_error);
}

TEST_F(ReportMathTest, ProbeThroughACorner)
{
    const std::vector<Vector3> square{{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}};
    EXPECT_DOUBLE_EQ(computeClosestCrossPointDistance(square, {0, 0, 0}, {0, 3, 0}), 1.0);
    // This probe leaves through the vertex (1, 1), which belongs to two edges. The answer must
    // still be one distance, sqrt(2), rather than a miss or a failure.
    EXPECT_NEAR(computeClosestCrossPointDistance(square, {0, 0, 0}, {0, 3, 3}), std::sqrt(2.0),
                1e-6);
}

// Equal diameters keep the first direction that gave them.
TEST_F(ReportMathTest, TiesKeepTheEarlierDirection)
{
    const std::vector<Vector3> square{{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}};
    const float quarter = static_cast<float>(reportTestPi / 2);
    const FiStats stats = computeFiStats(square, std::vector<float>{0.f, quarter});
    // Exact equality is a precondition here: if rounding made the two diameters differ, the angle
    // checks below would no longer test a tie.
    ASSERT_EQ(stats.fiMin, stats.fiMax);
    EXPECT_NEAR(stats.fiMax, 2.f, 1e-6f);
    EXPECT_EQ(stats.fiMaxAngle, 0.f);
    EXPECT_EQ(stats.fiMinAngle, 0.f);

    // Reversing the list moves the winner with it, so position in the list decides a tie and not
    // the smaller angle.
    const FiStats reversed = computeFiStats(square, std::vector<float>{quarter, 0.f});
    EXPECT_EQ(reversed.fiMaxAngle, quarter);
    EXPECT_EQ(reversed.fiMinAngle, quarter);
}

// A probe whose end lies on a contour segment (within the orientation's tolerance) measures to
// its end and warns that the probe is too short.
TEST_F(ReportMathTest, ProbeEndOnTheContourWarns)
{
    const Vector3 start{0, 0, 0};
    const Vector3 end{0, 1, 0};
    // The segment is only 2e-7 long and centred on the probe's end. A segment of ordinary length
    // through a touching point is classified as a plain crossing, so the end-on-contour case needs
    // one this short.
    const std::vector<Vector3> stub{{0, 1, -1e-7f}, {0, 1, 1e-7f}};
    EXPECT_EQ(classifySegmentIntersection(start, end, stub[0], stub[1]), 3);
    // The capture must exist before the call whose warning it is meant to record.
    LogCapture log;
    EXPECT_DOUBLE_EQ(computeClosestCrossPointDistance(stub, start, end), 1.0);
    EXPECT_TRUE(log.contains("[warning] End of the 'probing radius' touches the contour - increase "
                             "its scaling coefficient to avoid potential errors."))
            << log.text();
}

TEST_F(ReportMathTest, FailuresCarryTheirCodes)
{
    const Vector3 origin{0, 0, 0};
    const struct
    {
        const char *name;
        std::function<void()> call;
        int code;
    } rows[] = {
            {"empty contour",
             [&] {
                 // With no segments there is nothing to cross, which gives the same code as a
                 // probe that ends inside the contour.
                 computeClosestCrossPointDistance({}, origin, {0, 1, 0});
             },
             27},
            {"probe too short",
             [&] {
                 // The contour has radius 5 and the probe length 1, so it stops well inside
                 // without reaching an edge.
                 computeClosestCrossPointDistance(reportEllipse(0, 5, 5, 36), origin, {0, 1, 0});
             },
             27},
            {"contour through its centroid",
             [&] {
                 // The tiny segment runs through the probe's start. A distance of zero from the
                 // centre would make the diameter meaningless, so this is an error rather than a
                 // result.
                 computeClosestCrossPointDistance({{0, -1e-7f, -1e-7f}, {0, 1e-7f, 1e-7f}}, origin,
                                                  {0, 4, 0});
             },
             30},
            {"unsupported combination",
             [&] {
                 // Both lie on one line and overlap only in part: the probe covers 0 to 4 and the
                 // segment 2 to 6. Neither contains the other, and there is no classification for
                 // that.
                 classifySegmentIntersection(origin, {0, 4, 0}, {0, 2, 0}, {0, 6, 0});
             },
             0},
            {"probe within a segment",
             [&] {
                 // The first edge runs from y = -2 to y = 2 and swallows the whole probe from 0 to
                 // 1, so there is no single crossing point to measure to.
                 computeClosestCrossPointDistance({{0, -2, 0}, {0, 2, 0}, {0, 0, 3}}, origin,
                                                  {0, 1, 0});
             },
             31},
            {"parallel lines",
             [&] {
                 // The two lines run along y at z = 0 and z = 1 and never meet.
                 computeLineIntersection({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1});
             },
             29},
    };
    for (const auto &row : rows)
        EXPECT_EQ(errorCodeOf(row.call), row.code) << row.name;
}

TEST_F(ReportMathTest, SegmentClassification)
{
    const Vector3 p{0, 0, 0};
    const Vector3 q{0, 4, 0};
    const struct
    {
        // The probe runs from p to q, the contour segment from r to s. Code 0 is no contact, 1 a
        // crossing, 2 the probe's start on the segment, 4 and 5 the segment's r or s end on the
        // probe, 6 the probe inside the segment and 7 the segment inside the probe. Code 3, the
        // probe's end on the segment, is covered by the warning test above.
        Vector3 r;
        Vector3 s;
        int code;
    } rows[] = {
            {{0, 2, -1}, {0, 2, 1}, 1},
            {{0, 2, 1}, {0, 3, 1}, 0},
            // A vertex touching the probe still counts as a crossing.
            {{0, 2, 0}, {0, 2, 1}, 1},
            // The touching codes come from the orientation's tolerance on near-collinear segments.
            {{0, -1e-7f, -1e-7f}, {0, 1e-7f, 1e-7f}, 2},
            {{0, 2, 0}, {0, 2, 1e-7f}, 4},
            {{0, 2, 1e-7f}, {0, 2, 0}, 5},
            {{0, -1, 0}, {0, 5, 0}, 6},
            {{0, 1, 0}, {0, 3, 0}, 7},
    };
    for (const auto &row : rows)
        EXPECT_EQ(classifySegmentIntersection(p, q, row.r, row.s), row.code)
                << row.r << " " << row.s;
    // The expected 10 is twice the distance of (3, -4) from the origin, sqrt(9 + 16) = 5. An empty
    // contour gives infinity and no error, so a caller cannot rely on an exception here.
    EXPECT_DOUBLE_EQ(computeProbingRadius({{0, 3, -4}, {0, -1, 1}}), 10.0);
    EXPECT_TRUE(std::isinf(computeProbingRadius({})));
    EXPECT_EQ(Vector3({0, 1.5f, -2}).toString(), "[0, 1.5, -2]");
    // Components are printed with six significant digits, so 1234567 loses its last digit and
    // switches to exponent form.
    EXPECT_EQ(Vector3({1234567, 0.0001f, 0}).toString(), "[1.23457e+06, 0.0001, 0]");
}

class ReportDataTest : public TestSupport::WorkDirTest
{ };

TEST_F(ReportDataTest, AxisRangeQuantileAndMedian)
{
    // A single point has no height, so a fixed margin of 0.0001 on each side keeps the y axis from
    // collapsing. The x range gets no margin and stays at zero width.
    const AxisRange single = computeAxisRange({{2.0, 5.0}}, AxisMargin::Both);
    EXPECT_EQ(single.minX, 2.0);
    EXPECT_EQ(single.maxX, 2.0);
    EXPECT_DOUBLE_EQ(single.minY, 5.0 - 0.0001);
    EXPECT_DOUBLE_EQ(single.maxY, 5.0 + 0.0001);
    EXPECT_EQ(computeQuantile({{2.0, 5.0}}, 90), 5.0);
    EXPECT_EQ(computeMedian({{2.0, 5.0}}), 5.0);

    // With three values spanning 1 to 3 the margin is a tenth of the span, 0.2, added only at the
    // top. maxX is likewise the last point's x, so a series must already be ordered by distance
    // for the range to make sense.
    const AxisRange upper = computeAxisRange({{3, 1}, {1, 3}, {2, 2}}, AxisMargin::Upper);
    EXPECT_EQ(upper.minX, 3.0); // the first point, not the smallest x
    EXPECT_EQ(upper.maxX, 2.0);
    EXPECT_DOUBLE_EQ(upper.minY, 1.0);
    EXPECT_DOUBLE_EQ(upper.maxY, 3.2);
    EXPECT_EQ(errorCodeOf([] { computeAxisRange({}, AxisMargin::Both); }), 8);

    // Multiplying by 7 modulo 10 shuffles the values 0 to 9 (0, 7, 4, 1, ...), so the quantile and
    // the median are right only if the y values get sorted first.
    PlotSeries ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({double(i), double((i * 7) % 10)});
    EXPECT_EQ(computeQuantile(ten, 90), 9.0);
    PlotSeries eleven = ten;
    eleven.push_back({10.0, 10.0});
    // Both results fit the sorted element at index n * 90 / 100 rounded down: 9 for ten values and
    // 9.9, cut to 9, for eleven. The median of ten averages the two middle values 4 and 5.
    EXPECT_EQ(computeQuantile(eleven, 90), 9.0);
    EXPECT_EQ(computeMedian(ten), 4.5);
    EXPECT_EQ(computeMedian(eleven), 5.0);
}

TEST_F(ReportDataTest, TextFileCutShortIsAnError)
{
    const Path file = Path((m_dir / "report_info.tex").string());
    int code = -1;
    {
        // The limit holds only inside this block, so the write after it can succeed on the same
        // path. Sixteen bytes are far fewer than the 200 to be written, which forces a short
        // write.
        const TestSupport::FileSizeLimit limit(16);
        code = errorCodeOf([&] { writeTextFile(file, std::string(200, 'x')); });
    }
    EXPECT_EQ(code, 12);
    writeTextFile(file, std::string(200, 'x'));
    // The round trip yields one newline more than the text that was passed in.
    EXPECT_EQ(readTextFile(file), std::string(200, 'x') + "\n");
}

TEST_F(ReportDataTest, OvalityAxesAndFiles)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    OvalityPlotData{{{0.5, 0.2}, {1.5, 3.0}}, 0.05, 90}.writeDataFiles(Path(m_dir.string()));
    // The ovality axis starts at 0 whatever the data. Its top is the largest value plus a tenth of
    // the data span: 3.0 + 0.1 * (3.0 - 0.2) = 3.28. The quantile of the two values is the larger
    // one.
    EXPECT_EQ(readFile(m_dir / "ovality_stats.tex"),
              "\\FPset{\\distMinAxis}{0.500000}\n\\FPset{\\distMaxAxis}{1.500000}\n"
              "\\FPset{\\ovalityMinAxis}{0.000000}\n\\FPset{\\ovalityMaxAxis}{3.280000}\n"
              "\\FPset{\\maxOvalityAuthorized}{0.050000}\n\\FPset{\\quantN}{90}\n"
              "\\FPset{\\quant}{3.000000}\n");
    EXPECT_EQ(readFile(m_dir / "ovality_points.csv"),
              "X,Y\n0.500000,0.200000\n1.500000,3.000000\n");

    OvalityPlotData{{{0.0, 0.02}, {1.0, 0.03}}, 0.05, 90}.writeDataFiles(Path(m_dir.string()));
    // Here the data stays below the authorised ovality, so the limit sets the top of the axis,
    // 0.05 plus a tenth of it, and its line remains visible in the plot.
    EXPECT_NE(readFile(m_dir / "ovality_stats.tex").find("\\FPset{\\ovalityMaxAxis}{0.055000}"),
              std::string::npos);
    EXPECT_EQ(errorCodeOf([this] {
                  OvalityPlotData{{}, 0.05, 90}.writeDataFiles(Path(m_dir.string()));
              }),
              8);
}

TEST_F(ReportDataTest, DiametersInTheRadiusUnit)
{
    const struct
    {
        DistanceUnit unit;
        const char *units;
        const char *minDiameter;
    } rows[] = {
            {DistanceUnit::m,
             "\\renewcommand{\\distanceUnit}{m}\n\\renewcommand{\\radiusUnit}{mm}\n"
             "\\renewcommand{\\fiPrecision}{1}\n",
             "\\FPset{\\minDiameter}{500.000000}\n"},
            {DistanceUnit::ft,
             "\\renewcommand{\\distanceUnit}{ft}\n\\renewcommand{\\radiusUnit}{in}\n"
             "\\renewcommand{\\fiPrecision}{2}\n",
             "\\FPset{\\minDiameter}{6.000000}\n"},
    };
    const Path dir(m_dir.string());
    for (const auto &row : rows) {
        // Diameters are stored in the project unit and written in the smaller radius unit, so the
        // same 0.5 becomes 500 mm for metres and 6 in for feet.
        settings.projectDistanceUnit = row.unit;
        writeReportUnitsFile(
                row.unit, row.unit == DistanceUnit::m ? DistanceUnit::mm : DistanceUnit::in, dir);
        EXPECT_EQ(readFile(m_dir / "report_units.tex"), row.units);
        DiameterPlotData{{{0, 0.5}, {1, 0.75}, {2, 0.625}}, 5.0}.writeDataFiles(dir);
        EXPECT_NE(readFile(m_dir / "diameter_median_stats.tex").find(row.minDiameter),
                  std::string::npos);
    }
    // Inches serve as a radius unit but not as a project unit, so converting from them is refused.
    settings.projectDistanceUnit = DistanceUnit::in;
    EXPECT_EQ(errorCodeOf([] { toRadiusUnit(1.f); }), 9);
    // Unlike the ovality data, an empty capacity series is no error and leaves a file with only
    // its header.
    generateCapacityDataFiles({{}, 5.0}, dir);
    EXPECT_EQ(readFile(m_dir / "capacity_points.csv"), "X,Y\n");
}

TEST_F(ReportDataTest, StatsFilesNameEveryMacroInOrder)
{
    settings.projectDistanceUnit = DistanceUnit::ft;
    const Path dir(m_dir.string());
    // The values are chosen so that each macro in the file receives a different number; two
    // swapped fields would show up in the comparison.
    CrossSectionReportEntry entry;
    entry.distance = 2.5;
    entry.ovality = 4.0;
    entry.fiMin = 1.0;
    entry.fiAvg = 1.25;
    entry.fiMax = 1.5;
    entry.fiMaxXa = 0.5;
    entry.fiMaxYa = -0.5;
    entry.fiMaxXb = 0.25;
    entry.fiMaxYb = -0.25;
    entry.fiMinXa = 0.125;
    entry.fiMinYa = -0.125;
    entry.fiMinXb = 1.0;
    entry.fiMinYb = -1.0;
    entry.normalisedContour = {{0.5, -0.25}};
    entry.writeDataFiles(dir, "3");
    // Only fiMin, fiAvg and fiMax are converted from feet to inches (1.0 becomes 12). The distance
    // and the axis end points are written as they are, and the first two macros show what an entry
    // holds when those values are not set.
    EXPECT_EQ(readFile(m_dir / "diameterPlot3_stats.tex"),
              "\\FPset{\\radiiFound}{100.000000}\n\\FPset{\\videoTime}{9999.000000}\n"
              "\\FPset{\\distance}{2.500000}\n\\FPset{\\ovality}{4.000000}\n"
              "\\FPset{\\fiMin}{12.000000}\n\\FPset{\\fiAvg}{15.000000}\n"
              "\\FPset{\\fiMax}{18.000000}\n"
              "\\FPset{\\fiMaxXa}{0.500000}\n\\FPset{\\fiMaxYa}{-0.500000}\n"
              "\\FPset{\\fiMaxXb}{0.250000}\n\\FPset{\\fiMaxYb}{-0.250000}\n"
              "\\FPset{\\fiMinXa}{0.125000}\n\\FPset{\\fiMinYa}{-0.125000}\n"
              "\\FPset{\\fiMinXb}{1.000000}\n\\FPset{\\fiMinYb}{-1.000000}\n");
    EXPECT_EQ(readFile(m_dir / "diameterPlot3_points.csv"), "X,Y\n0.500000,-0.250000\n");

    DiameterPlotData{{{0, 1.0}, {1, 2.0}, {2, 1.5}, {3, 1.25}}, 5.0}.writeDataFiles(dir);
    // The diameters become 12, 24, 18 and 15 inches. A tenth of their span, 1.2, goes on both ends
    // of the axis (10.8 to 25.2), and the median is the mean of 15 and 18.
    EXPECT_EQ(readFile(m_dir / "diameter_median_stats.tex"),
              "\\FPset{\\distMinAxis}{0.000000}\n\\FPset{\\distMaxAxis}{3.000000}\n"
              "\\FPset{\\diameterMinAxis}{10.800000}\n\\FPset{\\diameterMaxAxis}{25.200000}\n"
              "\\FPset{\\minDiameter}{12.000000}\n\\FPset{\\medDiameter}{16.500000}\n"
              "\\FPset{\\maxDiameter}{24.000000}\n\\FPset{\\percTolerance}{5.000000}\n");
    EXPECT_EQ(readFile(m_dir / "diameter_median_points.csv"),
              "X,Y\n0.000000,12.000000\n1.000000,24.000000\n2.000000,18.000000\n"
              "3.000000,15.000000\n");

    LogCapture log;
    generateCapacityDataFiles({{}, 7.5}, dir);
    EXPECT_TRUE(log.contains("Capacity feature not yet available - using dummy data."));
    EXPECT_EQ(readFile(m_dir / "capacity_stats.tex"),
              "\\FPset{\\distMinAxis}{0}\n\\FPset{\\distMaxAxis}{1}\n"
              "\\FPset{\\capacityMinAxis}{0}\n\\FPset{\\capacityMaxAxis}{1}\n"
              "\\FPset{\\capacityPercTolerance}{7.500000}\n");
}

TEST_F(ReportDataTest, FiStatsCsvRow)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    // The last two values are the angle of the largest diameter and then that of the smallest,
    // both in radians. The CSV lists them the other way round and in degrees, so pi/2 and 0 appear
    // as "0,90".
    const std::vector<FiStatsEntry> entries{
            {1.25f, 0.3f, 0.31f, 0.32f, 0.33f, static_cast<float>(reportTestPi / 2), 0.f}};
    // Neither "a" nor "fi" has been created by the test, so the writer has to make the whole path.
    // It also picks the file name itself, which is why the directory is listed afterwards.
    saveFiStatsToCsvFile(std::cref(entries), Path((m_dir / "a" / "fi").string()), toRadiusUnit);
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(m_dir / "a" / "fi"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".csv");
    const std::vector<std::string> lines = reportLines(readFile(files[0]));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "RoverDist,fiMin,fiAvg,fiMed,fiMax,Ovality,ang_fiMin_deg,ang_fiMax_deg");
    // The rover distance keeps the project unit while the diameters are converted to millimetres.
    // The ovality matches (max - min) / (max + min) = 0.03 / 0.63 = 0.0476.
    EXPECT_EQ(lines[1], "1.250,300.000,310.000,320.000,330.000,0.0476,0,90");
}

TEST_F(ReportDataTest, FiStatsFileCutShortIsAnError)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    const std::vector<FiStatsEntry> entries{{1.25f, 0.3f, 0.31f, 0.32f, 0.33f, 0.f, 0.f}};
    const fs::path directory = m_dir / "fi";
    int code = -1;
    {
        const TestSupport::FileSizeLimit limit(16);
        code = errorCodeOf([&] {
            saveFiStatsToCsvFile(std::cref(entries), Path(directory.string()), toRadiusUnit);
        });
    }
    EXPECT_EQ(code, 12);
    // The directory remains but the truncated file is gone, so nobody can mistake half a table for
    // a full one.
    EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(ReportDataTest, ReportInfoEscapesEveryText)
{
    ReportInfo info;
    EXPECT_TRUE(info.isEmpty());
    info.writeReportInfoFile(Path(m_dir.string()));
    const std::vector<std::string> empty = reportLines(readFile(m_dir / "report_info.tex"));
    // All fourteen macros are written even when no field is set. The templates can then use any of
    // them and get empty text.
    ASSERT_EQ(empty.size(), 14u);
    EXPECT_EQ(empty[0], "\\renewcommand{\\reportDate}{}");
    EXPECT_EQ(empty[13], "\\renewcommand{\\mhEnd}{}");

    info.mhEnd = "MH 2";
    EXPECT_FALSE(info.isEmpty());
    info.reportJobName = "run_a_b";
    info.reportWeather = "wet_cold";
    // Unescaped, the extra closing brace would end the macro's argument early and the rest would
    // run as commands. Escaping has to turn the backslash and each brace into printable text.
    info.reportOperator = "\\input{/etc/passwd}}\\end{document}";
    info.reportPresetLength = 50.0;
    info.writeReportInfoFile(Path(m_dir.string()));
    const std::vector<std::string> lines = reportLines(readFile(m_dir / "report_info.tex"));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "\\renewcommand{\\reportJobName}{run\\_a\\_b}");
    EXPECT_EQ(lines[2], "\\renewcommand{\\reportWeather}{wet\\_cold}");
    EXPECT_EQ(lines[3], "\\renewcommand{\\reportOperator}{\\textbackslash{}input\\{/etc/passwd\\}"
                        "\\}\\textbackslash{}end\\{document\\}}");
    EXPECT_EQ(lines[9], "\\renewcommand{\\reportPresetLength}{50.000000}");
    EXPECT_EQ(lines[13], "\\renewcommand{\\mhEnd}{MH 2}");
}

TEST_F(ReportDataTest, EscapingKeepsTextButNotMarkup)
{
    const struct
    {
        // Line breaks and tabs become spaces, valid UTF-8 passes through, and a byte that can't
        // occur in UTF-8 becomes a question mark. The braces after a hyphen stop TeX from joining
        // two of them into a dash; those after a command word keep the next letter from being read
        // as part of its name.
        const char *in;
        const char *out;
    } rows[] = {
            {"plain text 12", "plain text 12"},
            {"50% & $5 #1", "50\\% \\& \\$5 \\#1"},
            {"a^b~c", "a\\textasciicircum{}b\\textasciitilde{}c"},
            {"line\nbreak\ttab", "line break tab"},
            {"Zürich", "Zürich"},
            {"bad \xff byte", "bad ? byte"},
            {"a--b", "a-{}-{}b"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(escapeLatexText(row.in), row.out) << row.in;
}

class ReportMarkersTest : public TestSupport::WorkDirTest
{ };

TEST_F(ReportMarkersTest, BlockReplacement)
{
    const struct
    {
        // The replaced stretch runs from the comment sign before the start marker through the
        // newline after the end marker, if there is one. No newline is added after the
        // replacement, so the caller's text must bring its own, as "NEWb" shows.
        std::string content;
        std::string expected;
    } rows[] = {
            {"a\n% @X_START@\nold\n% @X_END@\nb\n", "a\nNEWb\n"},
            {"a\n% @X_START@ @X_END@", "a\nNEW"},
            {"% @X_START@\n% @X_END@\n", "NEW"},
    };
    for (const auto &row : rows) {
        std::string content = row.content;
        replaceMarkedBlock(content, "X", "NEW");
        EXPECT_EQ(content, row.expected);
    }
    // The start marker has to follow a comment sign. Here it opens the text, so there is nothing
    // in front of it to remove, and the result is a standard exception rather than a coded error.
    std::string uncommented = "@X_START@\n% @X_END@\n";
    EXPECT_THROW(replaceMarkedBlock(uncommented, "X", ""), std::out_of_range);
    std::string noStart = "% @X_END@\n";
    std::string noEnd = "% @X_START@\n";
    EXPECT_EQ(errorCodeOf([&] { replaceMarkedBlock(noStart, "X", ""); }), 3);
    EXPECT_EQ(errorCodeOf([&] { replaceMarkedBlock(noEnd, "X", ""); }), 3);
    // The call is known to throw from the check above, so a plain try block is enough. The message
    // also shows that the earlier failed call left the string untouched.
    try {
        replaceMarkedBlock(noEnd, "X", "");
    } catch (const TorvikError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Replacement marker @X_END@ not found in content:\n% @X_START@\n");
    }
}

TEST_F(ReportMarkersTest, NodeMacrosStayControlWords)
{
    const struct
    {
        // A TeX control word consists of letters only, so numbers can't be used in the name. The
        // index counts through A to Z, then AA to ZZ: 26 + 676 = 702 names use up to two letters,
        // which makes index 702 the first with three.
        std::size_t index;
        const char *name;
    } rows[] = {{0, "\\pA"},   {1, "\\pB"},   {25, "\\pZ"},   {26, "\\pAA"},  {27, "\\pAB"},
                {51, "\\pAZ"}, {52, "\\pBA"}, {701, "\\pZZ"}, {702, "\\pAAA"}};
    for (const auto &row : rows)
        EXPECT_EQ(makeNodeMacroName(row.index), row.name) << row.index;
}

TEST_F(ReportMarkersTest, OvalityReportLinesAndNodes)
{
    const Path report((m_dir / "torvik_report.tex").string());
    const std::string skeleton = "top\n% @OVALITY_REPORTS_START@\n% @OVALITY_REPORTS_END@\n"
                                 "% @BENCHMARK_START@\nbench\n% @BENCHMARK_END@\nend\n";
    const struct
    {
        int maxima;
        // Each line takes three cross-sections. Empty slots get an empty number and \pNone, and a
        // page break stands between lines but not after the last. The expected text also lacks the
        // benchmark block, since the same call removes it.
        std::string reports;
    } rows[] = {
            {0, ""},
            {3, "\\ovalityReport{1}{2}{3}{\\pA}{\\pB}{\\pC}\n"},
            {5, "\\ovalityReport{1}{2}{3}{\\pA}{\\pB}{\\pC}\n\\newpage\n"
                "\\ovalityReport{4}{5}{}{\\pD}{\\pE}{\\pNone}\n"},
    };
    for (const auto &row : rows) {
        writeFile(m_dir / "torvik_report.tex", skeleton);
        fillOvalityReports(report, std::vector<PlotPoint>(row.maxima, PlotPoint{1.0, 2.0}));
        EXPECT_EQ(readFile(m_dir / "torvik_report.tex"), "top\n" + row.reports + "end\n");
    }

    writeFile(m_dir / "plot.tikz", "a\n% @NODES_START@\n% @NODES_END@\nb\n");
    // The nodes are numbered from 1 while the macro letters start at A, so the first point is cs1p
    // under \pA. \pNone is defined as empty so that the unused slots of a report line expand to
    // nothing; its lower-case letters keep it apart from the generated names.
    fillOvalityPlotNodes(Path((m_dir / "plot.tikz").string()), {{12.5, 3.25}, {13.0, 1.0}});
    EXPECT_EQ(readFile(m_dir / "plot.tikz"),
              "a\n\\newcommand{\\pNone}{}\n"
              "\\newcommand{\\pA}{\\node (cs1p) at (axis cs:12.500000,3.250000) {};}\n"
              "\\newcommand{\\pB}{\\node (cs2p) at (axis cs:13.000000,1.000000) {};}\nb\n");

    fs::remove(m_dir / "torvik_report.tex");
    EXPECT_EQ(errorCodeOf([&] { fillOvalityReports(report, {}); }), 12);
}

class ReportGeneratorTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, because the lines below already use m_dir. Copying the
        // skeleton lets tests rename it or add to it without touching the source tree.
        TestSupport::WorkDirTest::SetUp();
        fs::copy(PIPEGEOMETRY_REPORT_SKELETON, m_dir / "skeleton", fs::copy_options::recursive);
        settings.ReportSkeletonFilesRootDirectory = Path((m_dir / "skeleton").string());
        settings.projectDistanceUnit = DistanceUnit::m;
        m_report = m_dir / "out" / "report_run";
    }

    void generate(const ReportInfo &info, const std::vector<CrossSectionsContainerEntry> &sections)
    {
        generateReport(info, sections, 0.05, 90, 5.0, 5.0, Path(m_report.string()));
    }

    fs::path m_report;
};

TEST_F(ReportGeneratorTest, LocalMaxima)
{
    const auto maximaOf = [](const std::vector<double> &values) {
        PlotSeries series;
        for (std::size_t i = 0; i < values.size(); ++i)
            series.push_back({double(i), values[i]});
        std::vector<double> at;
        for (const PlotPoint &point : findLocalMaxima(series))
            at.push_back(point.x);
        return at;
    };
    // The results fit a window of five points on either side, in which no value may be larger. In
    // the second series index 9 sees only ones and counts, while index 8 still sees the 2 at index
    // 3. In the shorter series the final ones are all too close to the peak.
    EXPECT_EQ(maximaOf({1, 2, 3, 2, 1, 1, 1}), std::vector<double>({2}));
    EXPECT_EQ(maximaOf({1, 2, 3, 2, 1, 1, 1, 1, 1, 1}), std::vector<double>({2, 9}));
    EXPECT_EQ(maximaOf({4}), std::vector<double>({0}));
    EXPECT_EQ(maximaOf({}), std::vector<double>());
}

TEST_F(ReportGeneratorTest, MissingSkeletonLeavesTheReportAlone)
{
    fs::create_directories(m_report);
    writeFile(m_report / "keep.txt", "x");
    settings.ReportSkeletonFilesRootDirectory = Path((m_dir / "nowhere").string());
    // The skeleton has to be checked before the old report is cleared away, otherwise a wrong
    // setting would cost the user the existing report.
    EXPECT_EQ(errorCodeOf([this] { generate({}, reportCircleToEllipse()); }), 11);
    EXPECT_TRUE(fs::exists(m_report / "keep.txt"));
}

TEST_F(ReportGeneratorTest, ReportOverlappingTheSkeletonIsRefused)
{
    const fs::path skeletonFile = m_dir / "skeleton" / "torvik_report.tex";
    // The targets are the skeleton itself, its parent and a directory inside it. In each case
    // clearing or filling the report directory would damage the files being copied, so the call
    // must refuse before it changes anything.
    for (const fs::path &target : {m_dir / "skeleton", m_dir, m_dir / "skeleton" / "inner"}) {
        EXPECT_EQ(errorCodeOf([&] {
                      generateReport({}, reportCircleToEllipse(), 0.05, 90, 5.0, 5.0,
                                     Path(target.string()));
                  }),
                  3)
                << target;
        EXPECT_TRUE(fs::exists(skeletonFile));
    }
    // The duplicate "report_gen" beside the report would replace the skeleton.
    fs::rename(m_dir / "skeleton", m_dir / "report_gen");
    // The setting must follow the rename, or the call would fail for lack of a skeleton and not
    // because of the clash with the duplicate.
    settings.ReportSkeletonFilesRootDirectory = Path((m_dir / "report_gen").string());
    EXPECT_EQ(errorCodeOf([&] {
                  generateReport({}, reportCircleToEllipse(), 0.05, 90, 5.0, 5.0,
                                 Path((m_dir / "report").string()));
              }),
              3);
    EXPECT_TRUE(fs::exists(m_dir / "report_gen" / "torvik_report.tex"));
}

TEST_F(ReportGeneratorTest, FreshReportWithDuplicate)
{
    fs::create_directories(m_report);
    writeFile(m_report / "stale.txt", "old");
    // With statistics switched off, the frames directory must not even be created, which is
    // checked below.
    settings.SaveDiameterStatistics = false;
    settings.AnalyzedFramesOutputRootDirectory = Path((m_dir / "frames").string());
    ReportInfo info;
    info.mhEnd = "MH 7";
    generate(info, reportCircleToEllipse());

    EXPECT_FALSE(fs::exists(m_report / "stale.txt"));
    EXPECT_FALSE(fs::exists(m_report / "data_subtable.tex"));
    EXPECT_FALSE(fs::exists(m_report / "data_empty.tex"));
    EXPECT_FALSE(fs::exists(m_dir / "frames"));
    for (const char *name :
         {"ovality_stats.tex", "ovality_points.csv", "report_info.tex", "report_units.tex",
          "report_labels.tex", "diameter_median_stats.tex", "diameter_median_points.csv",
          "capacity_stats.tex", "capacity_points.csv", "diameterPlot1_stats.tex",
          "diameterPlot1_points.csv", "diameterPlot1_contour.png"})
        EXPECT_TRUE(fs::exists(m_report / "data" / name)) << name;
    // The ovality only rises: the last cross-section is the one maximum.
    EXPECT_FALSE(fs::exists(m_report / "data" / "diameterPlot2_stats.tex"));
    EXPECT_NE(readFile(m_report / "data" / "diameterPlot1_stats.tex")
                      .find("\\FPset{\\distance}{4.000000}"),
              std::string::npos);
    EXPECT_NE(readFile(m_report / "main_table.tex").find("\\mhEnd"), std::string::npos);
    const std::string main = readFile(m_report / "torvik_report.tex");
    EXPECT_NE(main.find("\\ovalityReport{1}{}{}{\\pA}{\\pNone}{\\pNone}"), std::string::npos);
    EXPECT_EQ(main.find("@BENCHMARK"), std::string::npos);
    EXPECT_EQ(main.find("Benchmark"), std::string::npos);
    const cv::Mat contour = cv::imread((m_report / "data" / "diameterPlot1_contour.png").string());
    EXPECT_EQ(contour.rows, 600);
    EXPECT_EQ(contour.cols, 600);

    const fs::path duplicate = m_dir / "out" / "report_gen";
    // The duplicate must match the finished report, so it has to be taken after the markers have
    // been filled in.
    EXPECT_EQ(readFile(duplicate / "torvik_report.tex"), main);
    EXPECT_TRUE(fs::exists(duplicate / "data" / "diameterPlot1_contour.png"));

    settings.SaveDiameterStatistics = true;
    std::optional<std::string> runName = "run 1";
    // The given run name takes precedence over the video's file name, and its space becomes an
    // underscore in the directory name.
    setProcessingRunName(runName, Path("x.mp4"));
    generate({}, reportCircleToEllipse());
    EXPECT_EQ(readFile(m_report / "main_table.tex").find("\\mhEnd"), std::string::npos);
    ASSERT_TRUE(fs::exists(m_dir / "frames" / "run_1" / "fi_stats"));
    EXPECT_FALSE(fs::is_empty(m_dir / "frames" / "run_1" / "fi_stats"));
}

TEST_F(ReportGeneratorTest, UnitAndEmptyInputFailures)
{
    const struct
    {
        // The last row has both faults and still expects 8, so the empty input is noticed before
        // the unit is rejected.
        DistanceUnit unit;
        bool withSections;
        int code;
    } rows[] = {{DistanceUnit::in, true, 9},
                {DistanceUnit::UNKNOWN, true, 9},
                {DistanceUnit::m, false, 8},
                {DistanceUnit::in, false, 8}};
    for (const auto &row : rows) {
        settings.projectDistanceUnit = row.unit;
        const std::vector<CrossSectionsContainerEntry> sections =
                row.withSections ? reportCircleToEllipse()
                                 : std::vector<CrossSectionsContainerEntry>();
        EXPECT_EQ(errorCodeOf([&] { generate({}, sections); }), row.code)
                << static_cast<int>(row.unit) << " " << row.withSections;
        EXPECT_FALSE(fs::exists(m_report / "data" / "ovality_stats.tex"));
        EXPECT_FALSE(fs::exists(m_dir / "out" / "report_gen"));
        // What was written up to the failure is kept under the report's name.
        EXPECT_EQ(readFile(m_report / "main_table.tex").find("@DATA_SUBTABLE"), std::string::npos);
        EXPECT_FALSE(fs::exists(m_report / "data_empty.tex"));
        EXPECT_FALSE(fs::exists(m_dir / "out" / ".report_run.partial"));
    }
}

TEST_F(ReportGeneratorTest, KilledRunKeepsThePreviousReport)
{
    // A complete report is needed first, since the point is that it survives the next run being
    // killed halfway.
    generate({}, reportCircleToEllipse());
    const std::string report = readFile(m_report / "torvik_report.tex");
    // The system kills the run at its first write past the limit, as kill -9 would.
    EXPECT_EXIT(
            {
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 64;
                setrlimit(RLIMIT_FSIZE, &limit);
                std::signal(SIGXFSZ, SIG_DFL);
                generate({}, reportCircleToEllipse());
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGXFSZ), "");
    // The death test ran in a child process, so the size limit and the signal setting never
    // applied here. The child's files remain on disk, though, and the old report must be intact
    // among them.
    EXPECT_EQ(readFile(m_report / "torvik_report.tex"), report);
    for (const fs::path &done : {m_report, m_dir / "out" / "report_gen"}) {
        EXPECT_TRUE(fs::exists(done / "data" / "diameterPlot1_contour.png")) << done;
        EXPECT_FALSE(fs::exists(done / "data_empty.tex")) << done;
    }
    // The next run replaces what the killed one left aside.
    generate({}, reportCircleToEllipse());
    EXPECT_EQ(readFile(m_report / "torvik_report.tex"), report);
    EXPECT_FALSE(fs::exists(m_dir / "out" / ".report_run.partial"));
}

TEST_F(ReportGeneratorTest, UnwrittenContourImageFailsTheReport)
{
    // A directory where the first contour image goes: the image cannot be written.
    fs::create_directories(m_dir / "skeleton" / "data" / "diameterPlot1_contour.png");
    // The directory is copied along with the skeleton and blocks the image's path. The failure
    // must surface as an error and come before the duplicate is made.
    EXPECT_EQ(errorCodeOf([this] { generate({}, reportCircleToEllipse()); }), 12);
    EXPECT_FALSE(fs::exists(m_dir / "out" / "report_gen"));
}

TEST_F(ReportGeneratorTest, ReportTypesetsAndShowsThePlots)
{
    generate({}, reportCircleToEllipse());
    typesetReport(m_report);
    ASSERT_FALSE(HasFatalFailure());

    const ReportCommandResult render = reportRunCommand("pdftoppm -r 60 -f 1 -l 1 -png '"
                                                        + (m_report / "torvik_report.pdf").string()
                                                        + "' '" + (m_dir / "page").string() + "'");
    ASSERT_EQ(render.status, 0) << render.output;
    // pdftoppm appends the page number to the given prefix and pads it to the width of the
    // document's page count, so this name holds for reports of fewer than ten pages.
    const cv::Mat page = cv::imread((m_dir / "page-1.png").string());
    ASSERT_FALSE(page.empty());

    // OpenCV stores pixels as blue, green, red, so channel 2 picks the red ovality curve and
    // channel 0 the blue diameter curve.
    const ColourTrace ovality = traceColour(page, 2);
    const ColourTrace diameter = traceColour(page, 0);
    ASSERT_GT(ovality.count, 100);
    ASSERT_GT(diameter.count, 100);
    // Both curves run across most of the text width and rise from left to right.
    EXPECT_GT(ovality.maxColumn - ovality.minColumn, page.cols / 2);
    EXPECT_GT(diameter.maxColumn - diameter.minColumn, page.cols / 2);
    // Rows grow downwards, so a curve that rises to the right has the larger mean row on its left.
    // The 20 pixels of slack rule out a flat line.
    EXPECT_GT(ovality.leftMeanRow, ovality.rightMeanRow + 20);
    EXPECT_GT(diameter.leftMeanRow, diameter.rightMeanRow + 20);
    // The diameter plot comes below the ovality plot.
    EXPECT_GT(diameter.minRow, ovality.maxRow);

    const ReportCommandResult text =
            reportRunCommand("pdftotext '" + (m_report / "torvik_report.pdf").string() + "' -");
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.output.find("No job information was given."), std::string::npos);
    EXPECT_NE(text.output.find("Cross-section 1"), std::string::npos);
}

TEST_F(ReportGeneratorTest, JobInformationPrintsLiterally)
{
    ReportInfo info;
    // The fields contain characters that TeX treats as commands, math, comments or ligatures. Each
    // must come back from the PDF exactly as typed, and unbroken, since the search needs it as one
    // piece.
    info.reportJobName = "run_1 & #2 50% $x^2$";
    info.reportOperator = "\\textbf{bold} {braces} ~tilde \\end{document}";
    info.reportWeather = "<less> |bar| \"quoted\" 'single'";
    info.reportCamera = "a -- b \\input{/etc/hostname}";
    info.reportDate = "17-12-2026 10:00:00";
    generate(info, reportCircleToEllipse());
    typesetReport(m_report);
    ASSERT_FALSE(HasFatalFailure());

    const ReportCommandResult text = reportRunCommand(
            "pdftotext -f 1 -l 1 '" + (m_report / "torvik_report.pdf").string() + "' -");
    ASSERT_EQ(text.status, 0);
    // The list holds pointers to the optional fields, so one star reaches the optional and the
    // second its text.
    for (const std::optional<std::string> *field :
         {&info.reportJobName, &info.reportOperator, &info.reportWeather, &info.reportCamera})
        EXPECT_NE(text.output.find(**field), std::string::npos) << **field << "\n" << text.output;
}

TEST_F(ReportGeneratorTest, ManyMaximaStillTypeset)
{
    // Thirty equal circles: every cross-section is a local maximum.
    std::vector<CrossSectionsContainerEntry> sections;
    for (int i = 0; i < 30; ++i) {
        const float x = 0.5f * static_cast<float>(i);
        sections.push_back({x, reportEllipse(x, 0.4, 0.4, 90)});
    }
    generate({}, sections);
    EXPECT_TRUE(fs::exists(m_report / "data" / "diameterPlot30_contour.png"));
    const std::string nodes = readFile(m_report / "reports" / "ovality" / "ovality_plot.tikz");
    // The thirtieth node has index 29, past the 26 single letters: 26 is AA, 27 AB, 28 AC and 29
    // AD. This checks that two-letter names work in a real document as well.
    EXPECT_NE(nodes.find("\\newcommand{\\pAD}{\\node (cs30p)"), std::string::npos);
    const std::string main = readFile(m_report / "torvik_report.tex");
    EXPECT_NE(main.find("\\ovalityReport{28}{29}{30}{\\pAB}{\\pAC}{\\pAD}"), std::string::npos);
    typesetReport(m_report);
    ASSERT_FALSE(HasFatalFailure());
    const ReportCommandResult text =
            reportRunCommand("pdftotext '" + (m_report / "torvik_report.pdf").string() + "' -");
    EXPECT_NE(text.output.find("Cross-section 30"), std::string::npos);
}

TEST_F(ReportGeneratorTest, OneCrossSectionTypesets)
{
    generate({}, {{2.5f, reportEllipse(2.5f, 0.6, 0.5, 120)}});
    const std::string stats = readFile(m_report / "data" / "ovality_stats.tex");
    // Both ends of the distance axis are equal here. The typesetting below shows that the plots
    // cope with an axis of zero width.
    EXPECT_NE(stats.find("\\FPset{\\distMinAxis}{2.500000}\n\\FPset{\\distMaxAxis}{2.500000}"),
              std::string::npos);
    EXPECT_NE(readFile(m_report / "torvik_report.tex")
                      .find("\\ovalityReport{1}{}{}{\\pA}{\\pNone}{\\pNone}"),
              std::string::npos);
    typesetReport(m_report);
}
