/*
 * Exercises the readers of video and time-of-flight index files, the checks and lookups that work
 * on lists of their entries, and the search for meter counter glitches. Tests of the readers write
 * small texts into a work directory, run an extractor on them and judge the result by its getters,
 * the code of a raised error, the captured log and the ErrorsRegistry. Tests of the lists skip the
 * files and build entries in memory. The global settings object is shared by all of this:
 * ThrowOnError chooses between raising a problem and logging or repairing it, and
 * projectDistanceUnit steers conversions. A test therefore has to set the mode before the call it
 * checks.
 */
#include "TestSupport.h"

#include "libpipegeometry/RobotData/ToFIndexFileExtractor.h"
#include "libpipegeometry/RobotData/VideoIndexFileDataAnalyzer.h"
#include "libpipegeometry/RobotData/VideoIndexFileExtractor.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::RobotData;
using TestSupport::LogCapture;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// A video index file of the given index lines ("time;mc;code;pan;tilt").
std::string vif(const std::vector<std::string> &lines, const std::string &extra = "",
                const std::string &unit = "m")
{
    // The extra text lands between the two sections, so it must consist of whole sections with
    // their headers and end in a newline. [Indexing] comes last, which lets a caller append
    // further index lines to the returned text.
    std::string text = "[IndexInfo]\nDistanceUnit=" + unit + "\n" + extra + "[Indexing]\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string key = std::to_string(i);
        // Pads the number to five digits, so 7 becomes Val00007. The size test keeps the unsigned
        // subtraction from wrapping round for a number of six digits or more.
        key.insert(0, key.size() < 5 ? 5 - key.size() : 0, '0');
        text += "Val" + key + "=" + lines[i] + "\n";
    }
    return text;
}

// Builds entries from parallel lists, with the position as index, observation code 0 and a tilt of
// 90. The counters must be at least as many as the times, and the pans either as many or left out,
// in which case they are 0. Times come first here, whereas the entry's constructor takes the meter
// counter before the time.
std::vector<VideoIndexFileIndexEntry> entries(const std::vector<float> &times,
                                              const std::vector<float> &meterCounters,
                                              const std::vector<float> &pans = {})
{
    std::vector<VideoIndexFileIndexEntry> result;
    for (std::size_t i = 0; i < times.size(); ++i)
        result.emplace_back(i, meterCounters[i], times[i], 0, pans.empty() ? 0.f : pans[i], 90.f);
    return result;
}

// Collects the pans so that a whole sequence can be compared in one expectation.
std::vector<float> pansOf(const std::vector<VideoIndexFileIndexEntry> &list)
{
    std::vector<float> pans;
    for (const auto &entry : list)
        pans.push_back(entry.panAngle);
    return pans;
}

} // namespace

// Files are written under m_dir but opened by bare name, so these tests rely on relative paths
// resolving to that directory.
class IndexFilesTest : public TestSupport::WorkDirTest
{
protected:
    // Each call overwrites video.txt and leaves it in place, so a test can go on to open the same
    // file in another mode or save into it. With ThrowOnError set, an extraction error passes
    // straight through to the caller.
    VideoIndexFileExtractor read(const std::string &content)
    {
        writeFile(m_dir / "video.txt", content);
        VideoIndexFileExtractor extractor{Path("video.txt")};
        extractor.extractData();
        return extractor;
    }
};

TEST_F(IndexFilesTest, VideoIndexLinesAndAuxiliarySections)
{
    // The first line is quoted and uses decimal commas, the second ends in a carriage return and
    // uses points. Both notations must be read alike, in the calibration section too, where
    // Slope=0,5 gives 0.5.
    const VideoIndexFileExtractor extractor =
            read(vif({"\"0,5;1,25;3;0;90\"", "1.0;1.5;0;350;90\r", "2;2;0;340;90"},
                     "[LaserCalibration]\nSlope=0,5\nIntercept=1.5\nScale=2\n"
                     "[Application]\nTimeStartSec=0.25\nTimeEndSec=1.75\n",
                     "ft"));
    ASSERT_TRUE(extractor.dataExtracted);
    ASSERT_EQ(extractor.getData().size(), 3u);
    // The line gives the time first and the counter second, so 0,5;1,25 must arrive as counter
    // 1.25 and time 0.5.
    EXPECT_TRUE(extractor.getData()[0].isApproximatelyEqual(
            VideoIndexFileIndexEntry(0, 1.25f, 0.5f, 3, 0.f, 90.f), 1e-6f, 1e-6f, 1e-6f));
    EXPECT_EQ(extractor.getDistanceUnit(), DistanceUnit::ft);
    // Extraction copies the file's unit into the global settings, so reading a file changes how
    // later conversions behave.
    EXPECT_EQ(settings.projectDistanceUnit, DistanceUnit::ft);
    EXPECT_EQ(extractor.getCalibrationParameters(), std::make_pair(0.5f, 1.5f));
    EXPECT_EQ(extractor.getCalibrationScale(), 2.f);
    EXPECT_EQ(extractor.getTimeStartSec(), 0.25f);
    EXPECT_EQ(extractor.getTimeEndSec(), 1.75f);
    std::ostringstream text;
    text << extractor.getData()[1];
    EXPECT_EQ(text.str(), "VideoInx{ord=1; t=1; MC=1.5; obs=0; pan=350; tilt=90}");
    // Extraction left feet in the global settings; metres are set again so that code running
    // afterwards does not convert by it.
    settings.projectDistanceUnit = DistanceUnit::m;
}

TEST_F(IndexFilesTest, IndexKeysAndBadLines)
{
    // A key without digits counts as index 0, while a stray character after the digits is an error
    // rather than being cut off.
    EXPECT_EQ(parseIndexFromKey("Val00000"), 0u);
    EXPECT_EQ(parseIndexFromKey("Val"), 0u);
    EXPECT_EQ(parseIndexFromKey("Val00012"), 12u);
    EXPECT_EQ(TestSupport::errorCodeOf([] { parseIndexFromKey("Val12x"); }), 14);

    const std::string lines = "[IndexInfo]\nDistanceUnit=m\n[Indexing]\n"
                              "Val00000=0;0;0;0;90\nVal00001=1;1;0;350;90\n"
                              "Val00002=2;2;;340;90\nVal00003=3; 3;0;330;90\n"
                              "Val12x=4;4;0;320;90\nVal00005=5;5;0;310;90;7\n"
                              "Val00006=6;6;0;300;90\n";
    settings.ThrowOnError = false;
    LogCapture log;
    const VideoIndexFileExtractor tolerant = read(lines);
    EXPECT_EQ(tolerant.getData().size(), 3u);
    // The registry keeps the keys as they stand in the file and in file order, including the one
    // whose number cannot be read.
    EXPECT_EQ(ErrorsRegistry::getInstance().unparsableIndexEntries,
              (std::vector<std::string>{"Val00002", "Val00003", "Val12x", "Val00005"}));
    EXPECT_TRUE(log.contains("No value for key/field `ObservationCode`."));
    EXPECT_TRUE(log.contains("Could not parse value for key/field `MeterCounter`: ` 3`."));
    EXPECT_TRUE(log.contains("Incorrect number of elements in the line: expected - 5; actual - 6 "
                             "(line: 5=5;5;0;310;90;7)"));
    EXPECT_TRUE(log.contains("[warning] [FB] Sequential ordering of indexes will not be checked."));
    // The kept lines jump from index 1 to 6.
    EXPECT_TRUE(log.contains("Data lines for frames are missing or the indexes aren't sequential "
                             "(when processing index with key: 6)."));

    settings.ThrowOnError = true;
    writeFile(m_dir / "strict.txt", lines);
    VideoIndexFileExtractor strict{Path("strict.txt")};
    // The text that was tolerated above now ends the read with an error, and dataExtracted stays
    // false, so that flag tells a completed read from an aborted one.
    EXPECT_EQ(TestSupport::errorCodeOf([&] { strict.extractData(); }), 13);
    EXPECT_FALSE(strict.dataExtracted);
}

TEST_F(IndexFilesTest, GapsAndUnitsOfTimeOfFlightLines)
{
    // The fields are meter counter, pan in degrees, measured distance and sensor id. Key 00002 is
    // left out to make the gap.
    writeFile(m_dir / "tof.ini",
              "[TofData]\nVal00000=0;0;1;2\nVal00001=0,1;10;1;2\nVal00003=0,3;30;1;2\n"
              "Val00004=0,4;40;1,5;2\n");
    settings.projectDistanceUnit = DistanceUnit::m;
    {
        LogCapture log;
        ToFIndexFileExtractor reader{Path("tof.ini")};
        reader.extractData();
        ASSERT_EQ(reader.getData().size(), 4u);
        // The lines go on being read; each one after the gap is reported.
        const std::string gap = "[warning] Data lines for frames are missing or the indexes "
                                "aren't sequential (when processing index with key: ";
        EXPECT_FALSE(log.contains(gap + "Val00001")) << log.text();
        EXPECT_TRUE(log.contains(gap + "Val00003")) << log.text();
        // Key 4 does follow key 3, yet it is reported as well, so comparing a key with just the
        // one before it would not be enough.
        EXPECT_TRUE(log.contains(gap + "Val00004")) << log.text();
        std::ostringstream text;
        // The entry at position 3 prints ord=4 because the number comes from the key, not from the
        // position. Its pan of 40 degrees is stored in radians: 40 * pi / 180 = 0.698132.
        text << reader.getData()[3];
        EXPECT_EQ(text.str(), "ToFInx{ord=4; MC=0.4; pan=0.698132; d_tof=1.5; sensId=2}");
    }

    // A unit the reader cannot convert to is a bad line: skipped, or raised when strict.
    settings.projectDistanceUnit = DistanceUnit::mm;
    settings.ThrowOnError = false;
    {
        LogCapture log;
        ToFIndexFileExtractor reader{Path("tof.ini")};
        reader.extractData();
        // The conversion fails for each of the four lines, so the tolerant read ends with an empty
        // list and a warning instead of an error.
        EXPECT_TRUE(reader.getData().empty());
        EXPECT_TRUE(log.contains("-- Unsupported distance unit.")) << log.text();
        EXPECT_TRUE(log.contains("[warning] No indexes extracted from VIF")) << log.text();
    }
    settings.ThrowOnError = true;
    ToFIndexFileExtractor strict{Path("tof.ini")};
    EXPECT_EQ(TestSupport::errorCodeOf([&] { strict.extractData(); }), 9);
    EXPECT_FALSE(strict.dataExtracted);
    settings.projectDistanceUnit = DistanceUnit::m;
}

TEST_F(IndexFilesTest, MalformedFilesAreRefused)
{
    struct Case
    {
        const char *name;
        std::string content;
        int code; // -1: an error that is not the library's
    };
    // A single index is refused by itself, so the cases about a key, a pan, a tilt or a unit carry
    // at least two good lines and fail for their own reason. The tilt case puts its bad line in
    // the middle, where it has a successor.
    const Case cases[] = {
            {"repeated key", vif({"0;0;0;0;90", "1;1;0;0;90"}) + "Val00001=2;2;0;0;90\n", 1},
            {"line without =", vif({"0;0;0;0;90", "1;1;0;0;90"}) + "garbage\n", 1},
            {"one index", vif({"0;0;0;0;90"}), 9},
            {"no unit", "[Indexing]\nVal00000=0;0;0;0;90\nVal00001=1;1;0;0;90\n", -1},
            {"empty index section", "[IndexInfo]\nDistanceUnit=m\n[Indexing]\n", -1},
            {"first pan not 0", vif({"0;0;0;10;90", "1;1;0;0;90"}), 11},
            {"tilt not 90", vif({"0;0;0;0;90", "1;1;0;0;45", "2;2;0;0;90"}), 12},
            {"unit in upper case", vif({"0;0;0;0;90", "1;1;0;0;90"}, "", "FT"), 3},
    };
    settings.ThrowOnError = true;
    for (const Case &c : cases) {
        writeFile(m_dir / "video.txt", c.content);
        VideoIndexFileExtractor extractor{Path("video.txt")};
        // Stands for "nothing was raised". No case expects it, so a malformed file that is
        // accepted shows up as a mismatch.
        int code = -2;
        try {
            extractor.extractData();
        } catch (const TorvikError &error) {
            code = error.code();
        } catch (const std::exception &) {
            code = -1;
        }
        EXPECT_EQ(code, c.code) << c.name;
    }
    writeFile(m_dir / "huge.txt", "[IndexInfo]\n");
    // Growing the file reaches one byte past the limit without building a text of that size in
    // memory.
    std::filesystem::resize_file(m_dir / "huge.txt", maxIndexFileSize + 1);
    VideoIndexFileExtractor huge{Path("huge.txt")};
    EXPECT_EQ(TestSupport::errorCodeOf([&] { huge.extractData(); }), 1);

    // Without ThrowOnError the fixable problems are repaired.
    settings.ThrowOnError = false;
    // The first pan is set to 0 without shifting the others: 80 stays 80 and does not become 70.
    // Index 1 has a bad tilt and takes counter 3, pan 80 and tilt 90 from index 2 in place of its
    // own 2, 40 and 0.
    const VideoIndexFileExtractor fixed = read(vif({"0;1;0;10;90", "1;2;0;40;0", "2;3;0;80;90"}));
    EXPECT_EQ(fixed.getData()[0].panAngle, 0.f);
    EXPECT_EQ(fixed.getData()[1].meterCounter, 3.f);
    EXPECT_EQ(fixed.getData()[1].panAngle, 80.f);
    EXPECT_EQ(fixed.getData()[1].tiltAngle, 90.f);
    // The last line has no successor to take over from: reported by both passes, kept.
    {
        LogCapture log;
        const VideoIndexFileExtractor lastTilt =
                read(vif({"0;0;0;0;90", "1;1;0;0;90", "2;2;0;0;45"}));
        EXPECT_EQ(lastTilt.getData()[2].tiltAngle, 45.f);
        const std::string warning =
                "[warning] Indexes with invalid tilt value (different than 90.0 deg.): 2 \n";
        const std::string text = log.text();
        const auto once = text.find(warning);
        // Stops here when the warning is absent, because npos + 1 wraps to 0 and the next search
        // would start over from the beginning.
        ASSERT_NE(once, std::string::npos) << text;
        EXPECT_NE(text.find(warning, once + 1), std::string::npos) << text;
    }
    // Unit names are case sensitive: FT is not taken for feet. The tolerant read falls back to
    // metres and records the text as it was found.
    const VideoIndexFileExtractor upper = read(vif({"0;0;0;0;90", "1;1;0;0;90"}, "", "FT"));
    EXPECT_EQ(upper.getDistanceUnit(), DistanceUnit::m);
    EXPECT_EQ(ErrorsRegistry::getInstance().unknownDistanceUnit, "FT");
}

TEST_F(IndexFilesTest, CalibrationCases)
{
    struct Case
    {
        const char *section;
        bool calibrated;
        std::optional<float> scale;
        // Here -1 means that the strict read succeeds, unlike the table of malformed files, where
        // it stands for an error from outside the library.
        int strictCode;
    };
    // Slope and Intercept count only as a pair, and a slope of 0 is refused even when written 0,0.
    // Scale is independent of them and may stand alone. Each defect of the pair has its own code,
    // so a strict caller can tell a missing slope from a missing intercept.
    const Case cases[] = {
            {"Slope=2\nIntercept=1\n", true, std::nullopt, -1},
            {"Slope=0,0\nIntercept=1.5\n", false, std::nullopt, 6},
            {"Intercept=1.5\n", false, std::nullopt, 4},
            {"Slope=2\n", false, std::nullopt, 5},
            {"Scale=1.25\n", false, 1.25f, -1},
            {"Slope=abc\nIntercept=1\n", false, std::nullopt, 14},
    };
    for (const Case &c : cases) {
        const std::string content =
                vif({"0;0;0;0;90", "1;1;0;0;90"}, std::string("[LaserCalibration]\n") + c.section);
        settings.ThrowOnError = false;
        const VideoIndexFileExtractor extractor = read(content);
        EXPECT_EQ(extractor.getCalibrationParameters().has_value(), c.calibrated) << c.section;
        EXPECT_EQ(extractor.getCalibrationScale(), c.scale) << c.section;
        settings.ThrowOnError = true;
        // Opens the file that read() has just left behind, so both modes judge the same text.
        VideoIndexFileExtractor strict{Path("video.txt")};
        EXPECT_EQ(TestSupport::errorCodeOf([&] { strict.extractData(); }), c.strictCode)
                << c.section;
    }
}

TEST_F(IndexFilesTest, StartAndStopIndexes)
{
    settings.ThrowOnError = false;
    const VideoIndexFileExtractor extractor =
            read(vif({"1;0;0;0;90", "2;1;0;350;90", "3;2;0;340;90"}));
    // Between two entries the start goes to the earlier one and the stop to the later one, so 2.5
    // widens to the span from 2 to 3 and the requested time stays inside.
    EXPECT_EQ(extractor.findStartIndex(2.5f)->time, 2.f);
    EXPECT_EQ(extractor.findStopIndex(2.5f)->time, 3.f);
    LogCapture log;
    // A time before the first entry falls back to the first entry for a start, a time after the
    // last one to the last entry for a stop. NaN takes the same fallbacks. With ThrowOnError set,
    // the start lookup raises an error instead.
    EXPECT_EQ(extractor.findStartIndex(0.5f)->time, 1.f);
    EXPECT_EQ(extractor.findStartIndex(std::nanf(""))->time, 1.f);
    EXPECT_EQ(extractor.findStopIndex(9.f)->time, 3.f);
    EXPECT_EQ(extractor.findStopIndex(std::nanf(""))->time, 3.f);
    EXPECT_TRUE(log.contains("[warning] [FB] Using a fall-back value (i.e., first index time): "
                             "1.000"));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { extractor.findStartIndex(0.5f); }), 2);
}

TEST_F(IndexFilesTest, PanAnglesAndChecksOnLists)
{
    settings.EnforceCameraCcwRotation = false;
    // Pans are unrolled in place into a continuous angle. The step from 350 to 20 crosses 360, so
    // 20 becomes 380, and the added turn stays in force for what follows: 110 becomes 470.
    auto clockwise =
            entries({0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {0, 90, 180, 270, 350, 20, 110});
    VideoIndexFileExtractor::adjustPanAngles(clockwise);
    EXPECT_EQ(pansOf(clockwise), (std::vector<float>{0, 90, 180, 270, 350, 380, 470}));
    // Falling pans go below zero instead. 270 after 0 becomes 270 - 360 = -90, and the second
    // crossing, from 10 to 300, takes off another turn: 300 - 720 = -420.
    auto counter = entries({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 270, 180, 90, 10, 300});
    VideoIndexFileExtractor::adjustPanAngles(counter);
    EXPECT_EQ(pansOf(counter), (std::vector<float>{0, -90, -180, -270, -350, -420}));

    // Clockwise list with a local maximum 350 between 100 and 120.
    struct Glitch
    {
        // Seconds between the two neighbours of entry 4, which itself lies halfway between them. A
        // null verdict means that no glitch may be reported.
        float outerSpan;
        std::vector<float> pans;
        const char *verdict;
    };
    // The same peak is merely suspicious when its neighbours are 0.5 s apart and rejected at 0.2
    // s. In the third row 340, 350, 10 is an ordinary crossing of 360 and no peak. A span of 0
    // gives three entries the same time and must still lead to a rejection.
    const Glitch glitches[] = {
            {0.5f, {0, 10, 20, 100, 350, 120, 130, 140}, "suspicious -- 4."},
            {0.2f, {0, 10, 20, 100, 350, 120, 130, 140}, "rejected -- 4;"},
            {0.2f, {0, 10, 20, 340, 350, 10, 30, 50}, nullptr},
            {0.f, {0, 10, 20, 100, 350, 120, 130, 140}, "rejected -- 4;"},
    };
    for (const Glitch &g : glitches) {
        auto list = entries({0, 1, 2, 3, 3 + g.outerSpan / 2, 3 + g.outerSpan, 5, 6},
                            {0, 1, 2, 3, 4, 5, 6, 7}, g.pans);
        LogCapture log;
        settings.ThrowOnError = false;
        VideoIndexFileExtractor::assertNoCameraPanRotationGlitch(list, false);
        if (g.verdict)
            EXPECT_TRUE(log.contains(g.verdict)) << log.text();
        else
            EXPECT_FALSE(log.contains("glitches")) << log.text();
    }

    LogCapture log;
    // The last argument chooses between logging (false) and raising (true). Entry 3 is reported
    // because its 1.5 falls back behind the 2 before it; entry 4 at 3 is past that 2 again and is
    // not listed.
    VideoIndexFileExtractor::assertMeterCounterSequenceIsMonotonic(
            entries({0, 1, 2, 3, 4}, {0, 1, 2, 1.5f, 3}), false);
    EXPECT_TRUE(log.contains("[error] Indexes with non-monotonic meter counter: 3."));
    EXPECT_EQ(TestSupport::errorCodeOf([] {
                  VideoIndexFileExtractor::assertMeterCounterSequenceIsMonotonic(
                          entries({0, 1, 2, 3, 4}, {0, 1, 2, 1.5f, 3}), true);
              }),
              15);
    EXPECT_EQ(
            VideoIndexFileExtractor::determineRoverMovementDirection(entries({0, 1, 2}, {3, 2, 1})),
            RoverMovementDirection::backward);

    // Pans of 0, 10, 20 rise, which is clockwise. With the enforcement on, the result is
    // counter-clockwise all the same, and the contradiction is recorded in the registry.
    settings.EnforceCameraCcwRotation = true;
    settings.ThrowOnError = false;
    EXPECT_EQ(VideoIndexFileExtractor::determineHelixTwistDirection(
                      entries({0, 1, 2}, {0, 1, 2}, {0, 10, 20})),
              HelixTwistDirection::CounterClockwise);
    EXPECT_TRUE(ErrorsRegistry::getInstance().clockwiseCameraSpin.value_or(false));
}

TEST_F(IndexFilesTest, CalibrationScaleIsWrittenAtomically)
{
    const std::string content = vif({"0;0;0;0;90", "1;1;0;0;90"}, "[LaserCalibration]\nScale=1\n");
    const VideoIndexFileExtractor extractor = read(content);
    extractor.saveCalibrationScale(1.23456789f);
    const std::string written = readFile(m_dir / "video.txt");
    // Nine significant digits are enough to bring a float back unchanged. The nearest float to
    // 1.23456789 prints as 1.23456788, hence the different last digit.
    EXPECT_NE(written.find("Scale=1.23456788\n"), std::string::npos) << written;
    EXPECT_FALSE(std::filesystem::exists(m_dir / "video.txt.tmp"));
    const VideoIndexFileExtractor reread = read(written);
    EXPECT_FLOAT_EQ(*reread.getCalibrationScale(), 1.23456789f);

    // A temporary file that cannot be created leaves the original untouched.
    writeFile(m_dir / "video.txt", content);
    std::filesystem::create_directory(m_dir / "video.txt.tmp");
    // The file inside keeps the directory from being removed by a plain remove, so the temporary
    // name stays blocked.
    writeFile(m_dir / "video.txt.tmp" / "keep", "x");
    EXPECT_ANY_THROW(extractor.saveCalibrationScale(5.f));
    EXPECT_EQ(readFile(m_dir / "video.txt"), content);

    // A full card (the temporary leads to /dev/full): the write fails and the file stays.
    std::filesystem::remove_all(m_dir / "video.txt.tmp");
    // /dev/full can be opened but refuses what is written to it. Since buffered output may not
    // fail before it is flushed, the save has to notice a late error as well, before it replaces
    // the original.
    std::filesystem::create_symlink("/dev/full", m_dir / "video.txt.tmp");
    EXPECT_ANY_THROW(extractor.saveCalibrationScale(5.f));
    // If the temporary had been moved into place despite the error, video.txt would now be the
    // link. That has to end the test, because reading /dev/full yields zero bytes without end.
    ASSERT_FALSE(std::filesystem::is_symlink(m_dir / "video.txt"));
    EXPECT_EQ(readFile(m_dir / "video.txt"), content);

    // An unreadable file is left alone without ThrowOnError.
    std::filesystem::remove_all(m_dir / "video.txt.tmp");
    // The section header is never closed, so the file cannot be parsed. Saving has to read the
    // current file first and must not replace what it fails to understand.
    writeFile(m_dir / "video.txt", "[broken\n");
    settings.ThrowOnError = false;
    extractor.saveCalibrationScale(5.f);
    EXPECT_EQ(readFile(m_dir / "video.txt"), "[broken\n");
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { extractor.saveCalibrationScale(5.f); }), 1);
}

TEST_F(IndexFilesTest, TimeOfFlightFileInFeet)
{
    writeFile(m_dir / "tof.ini", "[TofData]\nVal00000=1;90;0,5;3\nVal00001=2;180;1;3\n");
    settings.projectDistanceUnit = DistanceUnit::ft;
    ToFIndexFileExtractor extractor{Path("tof.ini")};
    extractor.extractData();
    ASSERT_EQ(extractor.getData().size(), 2u);
    // The file's lengths are in metres and are multiplied by 3.28084 for a project in feet, both
    // the counter and the measured distance. The sensor id is taken as it is.
    EXPECT_FLOAT_EQ(extractor.getData()[0].meterCounter, 3.28084f);
    EXPECT_FLOAT_EQ(extractor.getData()[0].tofDistance, 0.5f * 3.28084f);
    EXPECT_FLOAT_EQ(extractor.getData()[1].sensorPanAngle, 3.1415927f);
    EXPECT_EQ(extractor.getData()[1].sensorId, 3u);
    settings.projectDistanceUnit = DistanceUnit::m;

    const std::vector<RobotLiveDataPoint> points{
            RobotLiveDataPoint({}, 0.2f, 3.1415927f / 2, 1.5f, std::nullopt)};
    const auto converted = convertRobotDataPointsToTofIndexEntries(points);
    ASSERT_EQ(converted.size(), 1u);
    // Converted live points carry the pan in degrees, pi/2 giving 90, whereas entries read from a
    // file hold it in radians. The origin of an entry thus decides the unit of this field.
    EXPECT_FLOAT_EQ(converted[0].sensorPanAngle, 90.f);
    EXPECT_FLOAT_EQ(converted[0].tofDistance, 0.2f);
    EXPECT_FLOAT_EQ(converted[0].meterCounter, 1.5f);
}

TEST(TimeToDistanceTest, SeriesTable)
{
    // The failing lookups below expect an error even so: videoTimeToDistance raises with
    // ThrowOnError off too.
    settings.ThrowOnError = false;
    struct Case
    {
        const char *name;
        std::vector<float> times;
        std::vector<float> meterCounters;
        std::vector<std::pair<float, float>> lookups; // time, distance (NaN: throws)
        float rangeStart;
        float rangeEnd;
    };
    const float fails = std::nanf("");
    // Times between entries are interpolated, and in the increasing case times outside are held at
    // the ends, while the decreasing case raises for 5. Within the margin, the final drop from 10
    // to 9.5 is ignored: the range ends at 2 and time 3 still gives 10. The larger drop in "two
    // legs" is kept as a real second leg. Of two equal times the first counts: 0.5 lies between
    // (0, 0) and (1, 2) and gives 1, not 1.5.
    const Case cases[] = {
            {"increasing",
             {0, 1, 2, 3},
             {0, 1, 2, 3},
             {{2.5f, 2.5f}, {-1, 0}, {10, 3}, {fails, fails}},
             0,
             3},
            {"decreasing", {0, 1, 2}, {5, 4, 3}, {{1.5f, 3.5f}, {5, fails}}, 0, 2},
            {"within the margin", {0, 1, 2, 3}, {0, 5, 10, 9.5f}, {{3, 10}, {1.5f, 7.5f}}, 0, 2},
            {"two legs",
             {0, 1, 2, 3, 4},
             {0, 5, 10, 6, 2},
             {{3.5f, 4}, {1, 5}, {fails, fails}},
             0,
             4},
            {"constant", {1, 2, 3}, {7, 7, 7}, {{1, 7}, {3, 7}, {2, fails}}, 1, 3},
            {"equal times", {0, 0, 1}, {0, 1, 2}, {{0, 0}, {0.5f, 1}}, 0, 1},
    };
    for (const Case &c : cases) {
        const VideoIndexFileDataAnalyzer analyzer(entries(c.times, c.meterCounters));
        for (const auto &[time, distance] : c.lookups) {
            // NaN is unequal even to itself, so the marker has to be tested with isnan.
            if (std::isnan(distance))
                EXPECT_EQ(TestSupport::errorCodeOf([&] { analyzer.videoTimeToDistance(time); }), 2)
                        << c.name << " at " << time;
            else
                EXPECT_FLOAT_EQ(analyzer.videoTimeToDistance(time), distance)
                        << c.name << " at " << time;
        }
        EXPECT_EQ(analyzer.getRangeStart(), c.rangeStart) << c.name;
        EXPECT_EQ(analyzer.getRangeEnd(), c.rangeEnd) << c.name;
    }
    // The registry is shared by the whole process, so an earlier value is cleared first; otherwise
    // the next expectation could pass without this constructor having set anything.
    ErrorsRegistry::getInstance().emptyVifData.reset();
    const VideoIndexFileDataAnalyzer empty({});
    EXPECT_TRUE(ErrorsRegistry::getInstance().emptyVifData.value_or(false));
    EXPECT_EQ(empty.getRangeStart(), 0.f);
    EXPECT_EQ(empty.getRangeEnd(), 0.f);
    TestSupport::LogCapture log;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { empty.videoTimeToDistance(1); }), 2);
    EXPECT_TRUE(log.contains("[warning] No time-distance (1) data loaded in VideoTimeToDistance!"))
            << log.text();
}

TEST(TimeToDistanceTest, MovementStart)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    // The start is the time at the beginning of the first moving step: the counter changes between
    // 2 and 3, which gives 2. Without any movement the result here is also 2, the last time but
    // one, and an empty list gives 0.
    EXPECT_FLOAT_EQ(findMovementStartTime(entries({0, 1, 2, 3}, {0, 0, 0, 0.5f})), 2.f);
    EXPECT_FLOAT_EQ(findMovementStartTime(entries({0, 1, 2, 3}, {0, 0, 0, 0})), 2.f);
    EXPECT_FLOAT_EQ(findMovementStartTime({}), 0.f);
    // In feet 0.1 ft per second is below the 0.05 m/s threshold.
    settings.projectDistanceUnit = DistanceUnit::ft;
    // 0.1 ft/s is about 0.03 m/s. The last step covers 1.8 ft in a second, about 0.55 m/s, so
    // movement starts at 2. Without the conversion 0.1 would exceed 0.05 and the answer would be
    // 0.
    EXPECT_FLOAT_EQ(findMovementStartTime(entries({0, 1, 2, 3}, {0, 0.1f, 0.2f, 2.f})), 2.f);
    settings.projectDistanceUnit = DistanceUnit::mm;
    EXPECT_EQ(TestSupport::errorCodeOf([] { findMovementStartTime(entries({0, 1}, {0, 1})); }), 9);
    settings.projectDistanceUnit = DistanceUnit::m;
    // Fast enough but only 0.02 m away: the pan decides, 358 to 2 being 4 degrees.
    const auto turn = entries({0, 0.1f}, {0, 0.02f}, {358, 2});
    EXPECT_FALSE(isRoverMoving(turn[0], turn[0], turn[1]));
    const auto wider = entries({0, 0.1f}, {0, 0.02f}, {358, 10});
    EXPECT_TRUE(isRoverMoving(wider[0], wider[0], wider[1]));
}

// A corrupt meter counter lies far from the counters around it; a rover that drives, stops or
// turns back does not.
TEST(MeterCounterGlitchTest, Table)
{
    // Four sensors a step, 1 cm a step.
    const auto scan = [](int steps, const std::map<std::size_t, float> &glitches,
                         float (*counter)(int)) {
        std::vector<ToFIndexFileIndexEntry> entries;
        // Entry i belongs to step i / 4 and sensor i % 4, which is how the indexes in the tables
        // below are to be read: 77 is sensor 1 of step 19. A glitch replaces the counter of that
        // one entry, while the other sensors of the step keep the true value.
        for (int s = 0; s < steps; ++s) {
            for (int sensor = 0; sensor < 4; ++sensor) {
                const std::size_t i = entries.size();
                const auto glitch = glitches.find(i);
                entries.emplace_back(i, glitch == glitches.end() ? counter(s) : glitch->second, 0.f,
                                     0.15f, std::uint64_t(sensor));
            }
        }
        return entries;
    };
    // Lambdas without captures convert to plain function pointers, so the different courses fit
    // into one field of the case table.
    float (*const forward)(int) = [](int s) {
        return 0.01f * float(s);
    };
    float (*const stopAndBack)(int) = [](int s) {
        return s < 20 ? 0.01f * float(s) : s < 40 ? 0.2f : 0.2f - 0.01f * float(s - 40);
    };
    float (*const standing)(int) = [](int) {
        return 3.f;
    };
    float (*const fast)(int) = [](int s) {
        return 0.4f * float(s);
    };
    // The counter jumps 100 m after step 20 and counts on from there.
    float (*const jump)(int) = [](int s) {
        return s < 20 ? 0.01f * float(s) : 100.f + 0.01f * float(s);
    };
    struct Case
    {
        const char *name;
        float (*counter)(int);
        std::map<std::size_t, float> glitches;
        std::vector<std::size_t> found;
    };
    // With 41 steps there are 164 entries, so 163 is the last one. Entries 80 to 82 are three of
    // the four sensors of step 20, so a glitch must be found even where it has the majority within
    // its step. At 0.4 m a step, entry 90 should read 8.8: being 1.5 m off is tolerated although
    // the floor is 1 m, being 50 m off is not.
    const Case cases[] = {
            {"clean", forward, {}, {}},
            {"stop and back", stopAndBack, {}, {}},
            {"standing", standing, {}, {}},
            {"fast", fast, {}, {}},
            {"middle", forward, {{77, 1000.f}}, {77}},
            {"first", forward, {{0, 1e9f}}, {0}},
            {"last", forward, {{163, -1e30f}}, {163}},
            {"two together", forward, {{80, 1e5f}, {81, 1e5f}}, {80, 81}},
            {"three together", forward, {{80, 1e5f}, {81, 1e5f}, {82, 1e5f}}, {80, 81, 82}},
            {"jump that stays", jump, {}, {}},
            {"glitch after a jump", jump, {{100, -50.f}}, {100}},
            {"standing glitch", standing, {{50, 5.f}}, {50}},
            {"fast, 1.5 m off", fast, {{90, 0.4f * 22 + 1.5f}}, {}},
            {"fast, 50 m off", fast, {{90, 0.4f * 22 + 50.f}}, {90}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findMeterCounterGlitches(scan(41, c.glitches, c.counter), 1.f), c.found)
                << c.name;
    // In feet the floor is a metre in feet.
    EXPECT_TRUE(findMeterCounterGlitches(scan(41, {{77, 3.f}}, forward), 3.28084f).empty());
    // Entry 77 should read 0.19, so 3 is 2.81 off. That is under a floor of 3.28084 but over a
    // floor of 1, and the same data gives opposite results.
    EXPECT_EQ(findMeterCounterGlitches(scan(41, {{77, 3.f}}, forward), 1.f),
              std::vector<std::size_t>{77});
    // No entries at all must give an empty result.
    EXPECT_TRUE(findMeterCounterGlitches(scan(0, {}, forward), 1.f).empty());
}
