/*
 * Checks how JSON files and values are read, and how extensions, input files and output
 * directories are validated. A test typically writes small files into m_dir, passes a path
 * relative to it, and then looks at the result, the captured log and ErrorsRegistry.
 * settings.ThrowOnError is shared state that turns several faults from a logged fall-back into a
 * TorvikError, so tests set it before the calls it governs. An unusable settings file is stricter:
 * it throws even with that setting off.
 */
#include "TestSupport.h"

#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/FileChecks.h"
#include "libpipegeometry/core/JsonReading.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <filesystem>

using namespace Tavrin::Torvik;
using Presets::FileIO::FileType;
using TestSupport::LogCapture;
using TestSupport::writeFile;

class JsonTest : public TestSupport::WorkDirTest
{ };

// The registry is reached through a static accessor and outlives a single test, so this holds only
// if nothing recorded earlier in the process is still there.
TEST_F(JsonTest, FreshRegistryIsEmpty)
{
    const ErrorsRegistry &registry = ErrorsRegistry::getInstance();
    EXPECT_EQ(registry.settingsLoggingLevel, 0);
    EXPECT_EQ(registry.loggingLevelFallBack, 0);
    EXPECT_FALSE(registry.defaultSettingsUsed.has_value());
    EXPECT_FALSE(registry.markerOutsideMask.has_value());
    EXPECT_FALSE(registry.unsupportedCandidateStrategy.has_value());
    EXPECT_TRUE(registry.unusableFiles.empty());
    EXPECT_TRUE(registry.unparsableJsonKeys.empty());
    EXPECT_FALSE(registry.frameSmallerThanRoi);
}

TEST_F(JsonTest, BadFilesAlwaysThrowWithTheirCode)
{
    struct Case
    {
        const char *name;
        const char *content;
        int code;
        const char *messagePart;
    };
    // Code 13 covers text that does not parse, code 14 text that parses to null or to a container
    // without elements. The two huge numbers are well-formed JSON but lie beyond the largest
    // double, about 1.8e308, so they count as corrupted instead of becoming infinity.
    const Case cases[] = {
            {"blank.json", "   \n ", 13, "Settings file is corrupted: "},
            {"broken.json", "{\"a\": ", 13, "Settings file is corrupted: "},
            {"object.json", "{}", 14, "Settings file is empty (path: "},
            {"array.json", "[]", 14, "Settings file is empty (path: "},
            {"null.json", "null", 14, "Settings file is empty (path: "},
            {"huge.json", "{\"a\": 1e500}", 13, "Settings file is corrupted: "},
            {"hugeNegative.json", "[-1e400]", 13, "Settings file is corrupted: "},
    };
    settings.ThrowOnError = false;
    for (const Case &c : cases) {
        writeFile(m_dir / c.name, c.content);
        try {
            readJson(Path(c.name), "settings", FileType::Json);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), c.code) << c.name;
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos)
                    << error.what();
        }
    }
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [] { readJson(Path("missing.json"), "settings", FileType::Json); }),
              10);
}

// A bare number or string at the top level is valid JSON and is not treated as an empty file,
// unlike null, {} and [].
TEST_F(JsonTest, ScalarsAreReturnedUnchanged)
{
    writeFile(m_dir / "zero.json", "0");
    writeFile(m_dir / "text.json", "\"\"");
    EXPECT_EQ(readJson(Path("zero.json"), "x", FileType::Json), nlohmann::json(0));
    EXPECT_EQ(readJson(Path("text.json"), "x", FileType::Json), nlohmann::json(""));
}

TEST_F(JsonTest, WrongExtensionWarnsOrThrows)
{
    writeFile(m_dir / "upper.JSON", "{\"a\": 1}");
    LogCapture log;
    // The extension check is case-sensitive. With ThrowOnError off, .JSON costs a warning and the
    // content is still parsed; with it on, the same file is refused with code 15.
    settings.ThrowOnError = false;
    EXPECT_EQ(readJson(Path("upper.JSON"), "x", FileType::Json)["a"], 1);
    EXPECT_TRUE(log.contains("[warning] Invalid file extension. .JSON files are not supported."));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { readJson(Path("upper.JSON"), "x", FileType::Json); }),
              15);
    EXPECT_EQ(TestSupport::errorCodeOf([] { assertFileExtensionCorrect(FileType::Csv, ".CSV"); }),
              15);
    // Given a list of types, a match with one of them is enough. The expected -1 stands for a call
    // that raised no error code.
    EXPECT_EQ(TestSupport::errorCodeOf([] {
                  assertFileExtensionCorrect({FileType::Csv, FileType::Txt}, ".txt");
              }),
              -1);
}

TEST_F(JsonTest, ExtractionConvertsOrFallsBack)
{
    const nlohmann::json object = nlohmann::json::parse(R"({
        "intText": "12", "intReal": "12.5", "intNumber": 7.9, "intBool": true,
        "boolNumber": 1, "boolText": "true", "textNumber": 5, "textArray": [1, 2],
        "floatText": "2.5e1", "quoted": "a\"b"})");
    LogCapture log;
    settings.ThrowOnError = false;
    // The value is a JSON string, so the direct conversion to int fails and a second attempt goes
    // through its text: the dump \"12\" loses its quotes and 12 is parsed.
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intText", 3), 12);
    EXPECT_TRUE(log.contains(
            "Value for key `intText` could not be casted directly to the desired type (result of a "
            "cast to string: '\"12\"')."));
    // The text 12.5 is no whole int, so the second attempt fails too and the default 3 is
    // returned. The JSON number 7.9 below converts directly and is truncated to 7.
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intReal", 3), 3);
    EXPECT_TRUE(log.contains("[error] Could not parse value for key `intReal`: 12.5."));
    EXPECT_TRUE(log.contains("[FB] Using a default value: 3."));
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intNumber", 3), 7);
    EXPECT_EQ(extractValueFromJsonInternal<int>(object, "intBool", 3), 1);
    EXPECT_TRUE(extractValueFromJson(object, "boolNumber", false));
    // The default is false as well, so the returned value alone proves nothing; the log line and
    // the registry entry show that the text true was not accepted as a bool.
    EXPECT_FALSE(extractValueFromJson(object, "boolText", false));
    EXPECT_TRUE(log.contains("[FB] Using a default value: false."));
    // Numbers and arrays asked for as text come back as their compact JSON dump.
    EXPECT_EQ(extractValueFromJson(object, "textNumber", "x"), "5");
    EXPECT_EQ(extractValueFromJson(object, "textArray", "x"), "[1,2]");
    EXPECT_FLOAT_EQ(extractValueFromJsonInternal<float>(object, "floatText", 0.f), 25.f);
    EXPECT_EQ(extractValueFromJson(object, "quoted", Path("d")).toStdPath(), "a\"b");
    EXPECT_EQ(extractValueFromJson(object, "absent", Path("default/dir")).toStdPath(),
              "default/dir");

    // Keys are recorded in the order of failure, and only when both attempts fail: intText needed
    // the second one but is not listed, nor is the absent key.
    const std::vector<std::string> expectedKeys{"intReal", "boolText"};
    EXPECT_EQ(ErrorsRegistry::getInstance().unparsableJsonKeys, expectedKeys);
}

TEST_F(JsonTest, FailedConversionThrowsCode1WithThrowOnError)
{
    const nlohmann::json object = nlohmann::json::parse(R"({"k": "12.5"})");
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { extractValueFromJsonInternal<int>(object, "k", 0); }),
              1);
    EXPECT_EQ(TestSupport::errorCodeOf([&] { extractValueFromJsonInternal<int>(object, "k", 0); }),
              1);
    // The key is recorded before the exception leaves, and repeated failures are not merged, so
    // two calls give two entries.
    const std::vector<std::string> expectedKeys{"k", "k"};
    EXPECT_EQ(ErrorsRegistry::getInstance().unparsableJsonKeys, expectedKeys);
}

TEST_F(JsonTest, MissingKeyLogsItsDefault)
{
    const nlohmann::json object = nlohmann::json::object();
    LogCapture log;
    // A missing key is a warning, not a parse failure, so the registry stays empty. Here the bool
    // default is logged as 1, while the fall-back message for a failed parse writes false.
    EXPECT_DOUBLE_EQ(extractValueFromJsonInternal<float>(object, "real", 0.5f), 0.5);
    EXPECT_TRUE(log.contains(
            "[warning] Missing value for key `real` - using the default value (0.500000)."));
    EXPECT_TRUE(extractValueFromJson(object, "flag", true));
    EXPECT_TRUE(log.contains("Missing value for key `flag` - using the default value (1)."));
    EXPECT_TRUE(log.contains("[trace] Parsing key `flag`..."));
    EXPECT_TRUE(ErrorsRegistry::getInstance().unparsableJsonKeys.empty());
    // Looking up a key in an array is a misuse of the JSON value, and the library's own type_error
    // passes through unconverted.
    EXPECT_THROW(extractValueFromJsonInternal<int>(nlohmann::json::array({1}), "k", 0),
                 nlohmann::json::type_error);
}

TEST_F(JsonTest, QuoteStripping)
{
    // At most one quote goes from each end, and the ends are handled independently, so abc\" and
    // \"abc both give abc. An inner quote stays.
    const std::pair<const char *, const char *> cases[] = {
            {"", ""},         {"\"", ""},       {"\"\"", ""},    {"\"abc\"", "abc"},
            {"abc\"", "abc"}, {"\"abc", "abc"}, {"a\"b", "a\"b"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(stripDoubleQuotes(in), out) << in;
}

TEST_F(JsonTest, OutputDirectoryChecks)
{
    LogCapture log;
    settings.ThrowOnError = false;
    EXPECT_EQ(getValidOutputDirectory(Path(".")).toStdPath(), ".");
    EXPECT_TRUE(log.text().empty());

    // Missing directories are created along with their parents, and the path is returned in the
    // relative form it was given.
    EXPECT_EQ(getValidOutputDirectory(Path("new/deep/dir")).toStdPath(), "new/deep/dir");
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "new" / "deep" / "dir"));

    // A file in the place of the directory cannot be replaced, so the system's temporary directory
    // is used instead, or code 17 is thrown in strict mode.
    writeFile(m_dir / "plain-file", "x");
    EXPECT_EQ(getValidOutputDirectory(Path("plain-file")).toStdPath(),
              std::filesystem::temp_directory_path());
    EXPECT_TRUE(
            log.contains("[error] The path leads to a file instead of a directory: plain-file."));
    EXPECT_TRUE(log.contains("[warning] [FB] Using fall-back directory: "));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { getValidOutputDirectory(Path("plain-file")); }), 17);
}

TEST_F(JsonTest, FileCheckMessages)
{
    // A default-constructed stream has no file attached, which is enough to trigger the check
    // without touching the disk.
    std::ifstream closed;
    try {
        assertFileOpened(closed, Path("f.csv"));
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 12);
        // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
        // rest of the message free.
        EXPECT_EQ(std::string(error.what()).rfind("Unable to open the file: `f.csv`.", 0), 0u);
    }
    try {
        assertFileExists(Path("none.csv"), "robot");
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 10);
        EXPECT_STREQ(error.what(),
                     "Incorrect robot file path or the file does not exist (path: `none.csv`).");
    }
}
