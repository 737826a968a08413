/*
 * Feeds deeply nested, oversized and out-of-range JSON to the library's readers and checks that
 * each refuses it with the expected error code, message, log line and registry entry, while values
 * just inside the bounds still read. Each test writes its file into the fixture's m_dir and then
 * reads it back by relative name. The tests also share process-wide state: the global settings,
 * the default logger's level and the ErrorsRegistry singleton, so each test sets the parts it
 * depends on before it reads.
 */
#include "TestSupport.h"

#include "libpipegeometry/ImageProcessing/CameraConfig.h"
#include "libpipegeometry/ImageProcessing/ImageProcessingConfig.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/JsonReading.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;
using TestSupport::LogCapture;
using TestSupport::writeFile;

namespace {

// Yields depth arrays, one inside the other, with the innermost empty: nested(3) is "[[[]]]".
// Objects or arrays the caller wraps around the result add to the depth the reader sees.
std::string nested(int depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

long peakResidentKilobytes()
{
    // ru_maxrss is in kilobytes on Linux and is a high-water mark that never falls. The difference
    // between two calls therefore shows only growth beyond the highest point the process had
    // reached before.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The three JSON readers of the library, each reading the file "hostile.json".
struct Reader
{
    const char *name;
    std::function<void()> read;
};

// Lets a test run the same file through each reader. The lambdas open the file only when called,
// so the list may be built before or after the file is written.
std::vector<Reader> jsonReaders()
{
    return {{"readJson",
             [] {
                 readJson(Path("hostile.json"), "settings", Presets::FileIO::FileType::Json);
             }},
            {"readCameraConfig",
             [] {
                 readCameraConfig(Path("hostile.json"), "CamA");
             }},
            {"readImageProcessingConfig", [] {
                 readImageProcessingConfig(Path("hostile.json"), "CamA");
             }}};
}

} // namespace

class HostileJsonTest : public TestSupport::WorkDirTest
{ };

// Refused before a value is built from them: the memory the reader takes stays small.
TEST_F(HostileJsonTest, HostileFilesAreRefusedAndStaySmall)
{
    struct Case
    {
        const char *name;
        std::function<void(const std::filesystem::path &)> write;
        // A part of the error text that must appear whichever reader refuses the file.
        const char *messagePart;
    };
    const Case cases[] = {
            {"50,000 nested arrays",
             [](const std::filesystem::path &file) {
                 // The whole file is only about 100 KB, so it is the nesting and not the size that
                 // has to stop the reader.
                 writeFile(file, "{\"Deep\": " + nested(50000) + "}");
             },
             "file is corrupted: nesting deeper than 32 levels"},
            {"one level beyond the bound",
             [](const std::filesystem::path &file) {
                 // The outer array and the object add two levels, so the total is
                 // maxJsonNestingDepth + 1: with a bound of 32, 31 nested arrays make 33 levels.
                 writeFile(file, "[{\"Name\": \"CamA\", \"Deep\": "
                                         + nested(maxJsonNestingDepth - 1) + "}]");
             },
             "nesting deeper than"},
            {"larger than the size bound",
             [](const std::filesystem::path &file) {
                 // The file must exist before it can be resized. Growing it fills the rest with
                 // zero bytes, which gives a file one byte over the bound without building 64 MB
                 // of text in this process and raising its peak memory.
                 writeFile(file, "[]");
                 std::filesystem::resize_file(file, maxJsonFileSize + 1);
             },
             "file is corrupted: it is larger than 67108864 bytes"},
    };
    // The refusals below are exceptions even with this setting off.
    settings.ThrowOnError = false;
    for (const Case &c : cases) {
        c.write(m_dir / "hostile.json");
        for (const Reader &reader : jsonReaders()) {
            // Taken after the file is written and right before the read, so that only the reader's
            // own growth is measured.
            const long before = peakResidentKilobytes();
            try {
                reader.read();
                ADD_FAILURE() << reader.name << " accepted " << c.name;
            } catch (const TorvikError &error) {
                EXPECT_EQ(error.code(), 13) << reader.name << ", " << c.name;
                EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos)
                        << error.what();
            }
            // The limit is 20 MB. Loading the 64 MB file whole before refusing it would go well
            // past that.
            EXPECT_LT(peakResidentKilobytes() - before, 20 * 1024) << reader.name << ", " << c.name;
        }
    }
}

TEST_F(HostileJsonTest, NestingJustInsideTheBoundReads)
{
    // Array, object and maxJsonNestingDepth - 2 nested arrays add up to exactly the bound: 30 + 2
    // = 32 levels. This file is read to the end, so the entry also carries the view angle and
    // laser distance for readCameraConfig.
    writeFile(m_dir / "hostile.json",
              "[{\"Name\": \"CamA\", \"ViewAngleH\": 60, \"LaserDistance\": 20, \"Deep\": "
                      + nested(maxJsonNestingDepth - 2) + "}]");
    // At debug level readJson also logs an indented dump, so the deepest accepted nesting passes
    // through the dump as well as the parser.
    spdlog::default_logger()->set_level(spdlog::level::debug);
    for (const Reader &reader : jsonReaders())
        EXPECT_EQ(TestSupport::errorCodeOf(reader.read), -1) << reader.name;
}

TEST_F(HostileJsonTest, IndentedDumpOnlyAtDebugLevel)
{
    std::string big = "[";
    // Each entry ends in a comma, which the final CamA entry needs before it; with that one the
    // array holds 20,001 elements.
    for (int i = 0; i < 20000; ++i)
        big += "{\"Name\": \"Cam" + std::to_string(i) + "\", \"ViewAngleH\": 60},";
    big += "{\"Name\": \"CamA\"}]";
    writeFile(m_dir / "big.json", big);
    LogCapture log;
    spdlog::default_logger()->set_level(spdlog::level::info);
    EXPECT_EQ(readJson(Path("big.json"), "devices config", Presets::FileIO::FileType::Json).size(),
              20001u);
    // Has to stand between the two reads, because the same capture collects the output of both.
    EXPECT_FALSE(log.contains("JSON object parsed from file"));
    spdlog::default_logger()->set_level(spdlog::level::debug);
    readJson(Path("big.json"), "devices config", Presets::FileIO::FileType::Json);
    EXPECT_TRUE(log.contains("JSON object parsed from file big.json:\n[\n  {\n"));
}

TEST_F(HostileJsonTest, NumbersBeyondTheirTypeAreRefusedByName)
{
    struct Case
    {
        const char *entry;
        // The name expected in the exception text, the log line and the registry.
        const char *key;
        // Selects the reader: true for readCameraConfig, false for readImageProcessingConfig.
        bool camera;
    };
    // Some integers would look plausible if merely cut to 32 bits: 4294967306 is 2^32 + 10 and
    // would become 10, 4294967301 would become 5 and -4294967286 would become 10. For floats, 1e39
    // exceeds the largest value of about 3.4e38, and 1e-50 would round to zero.
    const Case cases[] = {
            {R"("ROITopBorder": 4294967306)", "ROITopBorder", true},
            {R"("ROILeftBorder": -2147483649)", "ROILeftBorder", true},
            {R"("ROIRightBorder": 3e9)", "ROIRightBorder", true},
            {R"("ViewAngleH": 1e39)", "ViewAngleH", true},
            {R"("LaserDistance": 1e-50)", "LaserDistance", true},
            {R"("LaserDistance": "1e-50")", "LaserDistance", true},
            {R"("ScalingCoefficient": "inf")", "ScalingCoefficient", true},
            {R"("FilterSize": 4294967301)", "FilterSize", false},
            {R"("MinSpotSize": -4294967286)", "MinSpotSize", false},
            {R"("MaxSpotSize": 18446744073709551615)", "MaxSpotSize", false},
    };
    // An out-of-range number has to throw under both settings.
    for (const bool throwOnError : {false, true}) {
        for (const Case &c : cases) {
            settings.ThrowOnError = throwOnError;
            // The case's entry comes last on purpose: for ViewAngleH and LaserDistance the key
            // then appears twice, and the later value is the one that counts.
            writeFile(m_dir / "config.json",
                      std::string(R"([{"Name": "CamA", "ViewAngleH": 60, "LaserDistance": 20, )")
                              + c.entry + "}]");
            // The registry outlives each pass, so keys from earlier cases would break the exact
            // comparison at the end of the loop.
            ErrorsRegistry::getInstance().unparsableJsonKeys.clear();
            LogCapture log;
            try {
                if (c.camera)
                    readCameraConfig(Path("config.json"), "CamA");
                else
                    readImageProcessingConfig(Path("config.json"), "CamA");
                ADD_FAILURE() << c.entry << " was accepted";
            } catch (const JsonValueOutOfRange &error) {
                EXPECT_EQ(error.code(), 1);
                EXPECT_NE(std::string(error.what()).find(std::string("`") + c.key + "`"),
                          std::string::npos)
                        << error.what();
            }
            EXPECT_TRUE(log.contains(std::string("[error] Value for key `") + c.key
                                     + "` is out of the range of its type: "))
                    << log.text();
            // Comparing the whole vector also proves that the key is recorded once and that no
            // other key is recorded.
            EXPECT_EQ(ErrorsRegistry::getInstance().unparsableJsonKeys,
                      std::vector<std::string>{c.key});
        }
    }
}

TEST_F(HostileJsonTest, NumbersAtTheEdgeOfTheirTypeRead)
{
    // -2147483648.9 lies below the smallest int but truncates toward zero to -2147483648, which
    // fits. 1e-40 is below the normal float range yet still representable as a subnormal, unlike
    // 1e-50.
    const nlohmann::json object = nlohmann::json::parse(R"({
        "intMax": 2147483647, "intMin": -2147483648, "intTruncated": -2147483648.9,
        "unsignedMax": 4294967295, "unsignedText": "-1", "floatTiny": 1e-40,
        "floatBig": 3.4e38, "floatZero": 0.0, "floatNegativeZero": "-0"})");
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intMax", 0), 2147483647);
    // Written as a subtraction because 2147483648 itself does not fit an int, and the minus sign
    // applies only after the literal is read.
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intMin", 0), -2147483647 - 1);
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intTruncated", 0), -2147483647 - 1);
    EXPECT_EQ(extractValueFromJsonInternal<unsigned>(object, "unsignedMax", 0u), 4294967295u);
    // A negative number in text must not wrap around to 4294967295.
    EXPECT_THROW(extractValueFromJsonInternal<unsigned>(object, "unsignedText", 0u),
                 JsonValueOutOfRange);
    EXPECT_GT(extractValueFromJsonInternal<float>(object, "floatTiny", 1.f), 0.f);
    EXPECT_FLOAT_EQ(extractValueFromJsonInternal<float>(object, "floatBig", 0.f), 3.4e38f);
    // The default of 1 differs from the stored zero, so falling back to it would show. A true zero
    // must not be mistaken for a number that was rounded down to zero.
    EXPECT_EQ(extractValueFromJsonInternal<float>(object, "floatZero", 1.f), 0.f);
    EXPECT_EQ(extractValueFromJsonInternal<float>(object, "floatNegativeZero", 1.f), 0.f);
}

class HostileSettingsTest : public TestSupport::WorkDirTest
{ };

TEST_F(HostileSettingsTest, OutOfRangeNumberMakesTheSettingsFileInvalid)
{
    TestSupport::installShippedSchema(m_dir);
    // GenerateReport is valid here and differs from its default, which reveals whether part of a
    // refused file is still applied.
    writeFile(m_dir / "TorvikSettings.json",
              R"({"GenerateReport": true, "CrossSectionsStepSizeInProjectUnits": 1e-50})");
    LogCapture log;
    settings.ThrowOnError = false;
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains("[critical] Validation of settings file (")) << log.text();
    EXPECT_TRUE(log.contains("`CrossSectionsStepSizeInProjectUnits`"));
    // One bad number discards the whole file, so both values are back at their defaults.
    EXPECT_FALSE(settings.GenerateReport);
    EXPECT_FLOAT_EQ(settings.CrossSectionsStepSizeInProjectUnits, 0.01f);
    EXPECT_TRUE(ErrorsRegistry::getInstance().defaultSettingsUsed.value_or(false));

    // The same file is read again; with this setting on, the fallback to defaults becomes an
    // exception.
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { settings.readFromFile(false); }), 13);
}

TEST_F(HostileSettingsTest, UnknownKeyIsWarnedByName)
{
    TestSupport::installShippedSchema(m_dir);
    writeFile(m_dir / "TorvikSettings.json", R"({"GenerateReprot": true, "GenerateReport": true})");
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(settings.GenerateReport);
    EXPECT_TRUE(log.contains(
            "[warning] Unknown key `GenerateReprot` in the settings file - it is ignored."));
    EXPECT_FALSE(log.contains("Unknown key `GenerateReport`"));

    // Keys are case-sensitive: Filtersize is reported as unknown and its 9 does not replace the 7
    // of FilterSize.
    writeFile(m_dir / "processing.json", R"([{"Name": "CamA", "FilterSize": 7, "Filtersize": 9}])");
    EXPECT_EQ(readImageProcessingConfig(Path("processing.json"), "CamA").filterSize, 7);
    EXPECT_TRUE(log.contains("[warning] Unknown key `Filtersize` in the image processing config "
                             "of camera CamA - it is ignored."));
}
