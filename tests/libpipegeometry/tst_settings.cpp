/*
 * Checks how the global settings object is read from JSON, validated and printed, and how label
 * texts are converted to enum values. Most tests put TorvikSettings.json, often with a schema,
 * into m_dir and call settings.readFromFile. They then compare the fields, the captured log and
 * the lists kept by ErrorsRegistry. Two outcomes are covered for bad input: a logged fall-back
 * while ThrowOnError is false, and a TorvikError with a numeric code while it is true. The
 * settings object and the registry are shared by the whole process, so exact counts and lists hold
 * only if a test starts with an empty registry.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/ToF/ToFMeshGenerator.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

using namespace Tavrin::Torvik;
using TestSupport::LogCapture;
using TestSupport::writeFile;

// Adds no schema by itself: a test that calls neither writePermissiveSchema nor
// installShippedSchema, and writes no schema of its own, runs into the missing-schema branch of
// readFromFile.
class SettingsTest : public TestSupport::WorkDirTest
{
protected:
    // Some tests call this twice, relying on the second text replacing the first between two
    // readings.
    void writeSettings(const std::string &json) { writeFile(m_dir / "TorvikSettings.json", json); }
    void writePermissiveSchema()
    {
        // This schema accepts any JSON object, so a bad value passes validation and reaches the
        // conversion step, which is what the tests using it want to observe. With the shipped
        // schema, a value such as "keep" would be stopped earlier.
        writeFile(m_dir / "TorvikSettingsSchema.json", R"({"type": "object"})");
    }
};

namespace {
// Expected text of currentStateText for untouched settings, compared character by character, so
// order, tabs and number format all count. Flags print as 1 or 0, and an unset LogsDirectory
// prints as "-" while the other unset directories print as UNDEFINED. Three tests compare against
// it, two of them to prove that a failed reading changed nothing, so a new setting or a changed
// default has to be entered here as well.
const char defaultPrintout[] = "\tAdjustHelixEnds : 1\n"
                               "\tAnalyzedFramesOutputRootDirectory : UNDEFINED\n"
                               "\tCheckMeshIntegrity : 1\n"
                               "\tCompensateDistortion : 0\n"
                               "\tCrossSectionsStepSizeInProjectUnits : 0.01\n"
                               "\tDataPointsProcessingReferencePoint : GlobalOrigin\n"
                               "\tDetectOutliers : 1\n"
                               "\tEnforceCameraCcwRotation : 1\n"
                               "\tGenerateReport : 0\n"
                               "\tHelixEndAdjustmentRangeInDegrees : 15\n"
                               "\tInsiderDataPointsHandlingStrategy : Keep\n"
                               "\tLoggingLevel : debug\n"
                               "\tLogsDirectory : -\n"
                               "\tMaxDistanceFromCameraToWallInMeters : 10\n"
                               "\tMaxNumPointsPerCrossSection : 72\n"
                               "\tMinFacesDihedralAngleInDegrees : 10\n"
                               "\tMinNumberOfRevolutionsForGlobalOutliersDetection : 5\n"
                               "\tNumToFAugmentationIterations : 1\n"
                               "\tOutsiderDataPointsHandlingStrategyForTof : Correct\n"
                               "\tOutsiderDataPointsHandlingStrategyForVideo : Correct\n"
                               "\tReportSkeletonFilesRootDirectory : UNDEFINED\n"
                               "\tSaveCrossSectionsObjFile : 0\n"
                               "\tSaveCrossSectionPreview : 0\n"
                               "\tSaveDiameterStatistics : 0\n"
                               "\tSaveInputVideoFrames : 0\n"
                               "\tSaveLaserSpotsDetectionStepsVideoFrames : 0\n"
                               "\tSaveLaserSpotsDetectionVisualization : 0\n"
                               "\tSavePipeMeshDebugObjFile : 1\n"
                               "\tSavePipeMeshPointsData : 0\n"
                               "\tSavePreprocessingStagesVideoFrames : 0\n"
                               "\tSaveTofTriangulationObjMesh : 0\n"
                               "\tSaveTriangulationPreview : 0\n"
                               "\tShowTriangulationPreview : 0\n"
                               "\tThrowOnError : 0\n"
                               "\tTofAugmentationMinimalCylindricalDistanceBetweenPoints : 0.01\n"
                               "\tTofAugmentationPipeEndsMarginInMeters : 0.05\n"
                               "\tUseMeshDataAugmentation : 1\n"
                               "\tVideoAnalysisAuxiliaryFilesRootDirectory : UNDEFINED\n";
}

TEST_F(SettingsTest, DefaultsPrintTheGoldenText)
{
    EXPECT_EQ(settings.currentStateText(), defaultPrintout);
    LogCapture log;
    settings.logCurrentState();
    // The printed state already ends in a line break and the log record adds its own, hence the
    // extra one at the end.
    EXPECT_EQ(log.text(), std::string("[info] Current configuration:\n") + defaultPrintout + "\n");
    // Holds only while no run name has been set; a name left over from another test would break
    // it.
    EXPECT_EQ(getProcessingRunName(), "UNDEFINED");
}

// The record names the function that logs it, and a value outside its name table is no text.
TEST_F(SettingsTest, PrintoutRecordAndValuesWithoutAName)
{
    std::ostringstream stream;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
    // The pattern puts the function name first, then the level and the message. spdlog fills in
    // the function name only when the log call passes its source location, so this fails if
    // logCurrentState logs without one.
    sink->set_pattern("%! %l|%v");
    spdlog::default_logger()->sinks().push_back(sink);
    settings.logCurrentState();
    // The sink refers to the local stream, so it has to leave the default logger before the stream
    // is destroyed. It was added last, so pop_back removes exactly this one.
    spdlog::default_logger()->sinks().pop_back();
    EXPECT_EQ(
            stream.str().rfind("logCurrentState info|Current configuration:\n\tAdjustHelixEnds", 0),
            0u)
            << stream.str();

    // The copy is put back between the cases. Otherwise the first bad value would still be there
    // and could cause the later exceptions, hiding whether the newly set field throws at all.
    const Settings defaults = settings;
    settings.OutsiderDataPointsHandlingStrategyForVideo = static_cast<OutliersHandlingStrategy>(7);
    EXPECT_THROW(settings.logCurrentState(), std::out_of_range);
    settings = defaults;
    settings.DataPointsProcessingReferencePoint =
            static_cast<DataPointProcessingReferencePoint>(-1);
    EXPECT_THROW(settings.logCurrentState(), std::out_of_range);
    settings = defaults;
    settings.LoggingLevel = static_cast<spdlog::level::level_enum>(42);
    EXPECT_THROW(settings.logCurrentState(), std::out_of_range);
}

// A missing file is not remembered as a finished reading: alreadyRead stays false, so the next
// unforced call looks for the file again instead of returning early.
TEST_F(SettingsTest, NoSettingsFileKeepsDefaultsAndRetries)
{
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains("file does not exist"));
    EXPECT_TRUE(log.contains(" -- Using default settings."));
    EXPECT_FALSE(settings.alreadyRead);
    EXPECT_EQ(settings.currentStateText(), defaultPrintout);
    EXPECT_EQ(ErrorsRegistry::getInstance().defaultSettingsUsed, std::optional<bool>(true));
    // Checked before the second reading, so the count of one belongs to the first attempt alone.
    ASSERT_EQ(ErrorsRegistry::getInstance().unusableFiles.size(), 1u);
    EXPECT_EQ(ErrorsRegistry::getInstance().unusableFiles[0],
              (m_dir / "TorvikSettings.json").string());
    // Clearing the log ensures that the message found next comes from the second call.
    log.clear();
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains(" -- Using default settings."));
}

TEST_F(SettingsTest, ArrayIsMalformed)
{
    // Valid JSON, but an array instead of an object. The fixture has no schema at this point, so
    // the file is reported as malformed without one being needed.
    writeSettings("[1, 2]");
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains("[FB] Settings file ("));
    EXPECT_TRUE(log.contains(") is malformed - using default settings."));
    EXPECT_FALSE(settings.alreadyRead);
}

// A number no double holds makes the file unusable like any corrupted one: the defaults stay
// and the file is named among the unusable ones.
TEST_F(SettingsTest, NumberPastADoubleKeepsDefaults)
{
    // The largest double is about 1.8e308, so 1e500 is correct JSON syntax that cannot be stored
    // as a double.
    writeSettings(R"({"MaxDistanceFromCameraToWallInMeters": 1e500})");
    // With a schema present, the single entry expected among the unusable files can only be the
    // settings file, not a missing schema.
    writePermissiveSchema();
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains("Settings file is corrupted: "));
    EXPECT_TRUE(log.contains(" -- Using default settings."));
    EXPECT_EQ(settings.currentStateText(), defaultPrintout);
    EXPECT_EQ(ErrorsRegistry::getInstance().defaultSettingsUsed, std::optional<bool>(true));
    ASSERT_EQ(ErrorsRegistry::getInstance().unusableFiles.size(), 1u);
    EXPECT_EQ(ErrorsRegistry::getInstance().unusableFiles[0],
              (m_dir / "TorvikSettings.json").string());
}

// The settings file itself is fine, yet its GenerateReport value is not applied: without a schema
// to check against, nothing from the file is taken over. The registry names the schema file, not
// the settings file.
TEST_F(SettingsTest, MissingSchemaKeepsDefaults)
{
    writeSettings(R"({"GenerateReport": true})");
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains("[critical] Reading settings file schema failed. Reason: "));
    EXPECT_TRUE(log.contains("[warning] [FB] Using default settings."));
    EXPECT_FALSE(settings.GenerateReport);
    EXPECT_EQ(ErrorsRegistry::getInstance().unusableFiles.back(),
              (m_dir / "TorvikSettingsSchema.json").string());
}

TEST_F(SettingsTest, ShippedSchemaAcceptsAFullFile)
{
    TestSupport::installShippedSchema(m_dir);
    // Each value differs from the one in defaultPrintout, so a key that was skipped would leave a
    // default that the checks below can tell apart, for example 72 instead of 36 for
    // MaxNumPointsPerCrossSection.
    writeSettings(R"({
        "AdjustHelixEnds": false, "AnalyzedFramesOutputRootDirectory": "frames", "CheckMeshIntegrity": false,
        "CompensateDistortion": true, "CrossSectionsStepSizeInProjectUnits": 0.3333333333,
        "DataPointsProcessingReferencePoint": "Centroids", "DetectOutliers": false,
        "EnforceCameraCcwRotation": false, "GenerateReport": true, "HelixEndAdjustmentRangeInDegrees": 20,
        "InsiderDataPointsHandlingStrategy": "Remove", "LoggingLevel": "info", "LogsDirectory": "logs",
        "MaxDistanceFromCameraToWallInMeters": 4.5, "MaxNumPointsPerCrossSection": 36,
        "MinFacesDihedralAngleInDegrees": 12, "MinNumberOfRevolutionsForGlobalOutliersDetection": 3,
        "NumToFAugmentationIterations": 2, "OutsiderDataPointsHandlingStrategyForTof": "Remove",
        "OutsiderDataPointsHandlingStrategyForVideo": "Keep", "ReportSkeletonFilesRootDirectory": "skeleton",
        "SaveCrossSectionsObjFile": true, "SaveCrossSectionPreview": true, "SaveDiameterStatistics": true,
        "SaveInputVideoFrames": true, "SaveLaserSpotsDetectionStepsVideoFrames": true,
        "SaveLaserSpotsDetectionVisualization": true, "SavePipeMeshDebugObjFile": false,
        "SavePipeMeshPointsData": true, "SavePreprocessingStagesVideoFrames": true,
        "SaveTofTriangulationObjMesh": true, "SaveTriangulationPreview": true, "ShowTriangulationPreview": true,
        "ThrowOnError": true, "TofAugmentationMinimalCylindricalDistanceBetweenPoints": 0.02,
        "TofAugmentationPipeEndsMarginInMeters": 0.1, "UseMeshDataAugmentation": false,
        "VideoAnalysisAuxiliaryFilesRootDirectory": "aux"})");
    settings.readFromFile(false);
    ASSERT_TRUE(settings.alreadyRead);
    const std::string text = settings.currentStateText();
    // Numbers are printed with six significant digits, so 0.3333333333 comes out as 0.333333. The
    // leading tab and the trailing line break are part of each searched text, so a value of 1
    // cannot match a line holding 10.
    for (const char *line :
         {"\tCrossSectionsStepSizeInProjectUnits : 0.333333\n",
          "\tDataPointsProcessingReferencePoint : Centroids\n",
          "\tInsiderDataPointsHandlingStrategy : Remove\n", "\tLoggingLevel : info\n",
          "\tLogsDirectory : logs\n", "\tOutsiderDataPointsHandlingStrategyForTof : Remove\n",
          "\tOutsiderDataPointsHandlingStrategyForVideo : Keep\n", "\tThrowOnError : 1\n",
          "\tVideoAnalysisAuxiliaryFilesRootDirectory : aux\n",
          "\tMaxNumPointsPerCrossSection : 36\n", "\tSavePipeMeshDebugObjFile : 0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // After a successful reading the flag stays without a value, whereas the fall-back tests above
    // find it set to true.
    EXPECT_FALSE(ErrorsRegistry::getInstance().defaultSettingsUsed.has_value());
    // The registry stores the level as spdlog's number, where info is 2.
    EXPECT_EQ(ErrorsRegistry::getInstance().settingsLoggingLevel, 2);

    // The notice about a repeated reading goes to standard output and not through the logger, so
    // LogCapture would not see it. An unforced call after a successful reading does nothing else
    // that is expected here.
    testing::internal::CaptureStdout();
    settings.readFromFile(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Settings already read.\n");
}

TEST_F(SettingsTest, SchemaNamesTheOffendingField)
{
    struct Case
    {
        const char *schema; // empty: the shipped one
        const char *content;
        const char *reasonPart;
    };
    // The rows cover a wrong type, a label in the wrong case, an unsupported level name, a step of
    // zero, a fraction where a whole number is needed, and a missing required key. In the last row
    // the content is valid by itself and just the replaced schema refuses it.
    const Case cases[] = {
            {"", R"({"ThrowOnError": "yes"})", "ThrowOnError: "},
            {"", R"({"InsiderDataPointsHandlingStrategy": "keep"})",
             "InsiderDataPointsHandlingStrategy: "},
            {"", R"({"LoggingLevel": "warning"})", "LoggingLevel: "},
            {"", R"({"CrossSectionsStepSizeInProjectUnits": 0})",
             "CrossSectionsStepSizeInProjectUnits: "},
            {"", R"({"MaxNumPointsPerCrossSection": 2.5})", "MaxNumPointsPerCrossSection: "},
            {R"({"type": "object", "required": ["LogsDirectory"]})", R"({"GenerateReport": true})",
             "Missing required property 'LogsDirectory'"},
    };
    for (const Case &c : cases) {
        if (*c.schema)
            writeFile(m_dir / "TorvikSettingsSchema.json", c.schema);
        else
            TestSupport::installShippedSchema(m_dir);
        // Both files are written again for each case, so no schema or content from the previous
        // row can influence the next one.
        writeSettings(c.content);
        LogCapture log;
        // The same file is read twice: first with the flag off to see the logged fall-back, then
        // with it on to see the exception. The second call needs no forcing because a failed
        // validation leaves alreadyRead false.
        settings.ThrowOnError = false;
        settings.readFromFile(false);
        EXPECT_TRUE(log.contains("[critical] Validation of settings file (")) << c.content;
        EXPECT_TRUE(log.contains(") content failed. Reason: ")) << c.content;
        EXPECT_TRUE(log.contains(c.reasonPart)) << log.text();
        EXPECT_TRUE(log.contains("[warning] [FB] Using default settings.")) << c.content;
        EXPECT_FALSE(settings.alreadyRead);
        // Matters for the last row, whose file sets GenerateReport to true: content that fails
        // validation must not be applied, not even its valid keys.
        EXPECT_FALSE(settings.GenerateReport);

        settings.ThrowOnError = true;
        try {
            settings.readFromFile(false);
            // Records the failure without leaving the test, unlike FAIL, so the flag is still
            // reset below and the remaining rows still run.
            ADD_FAILURE() << c.content;
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), 13);
            EXPECT_NE(std::string(error.what()).find(c.reasonPart), std::string::npos);
        }
        settings.ThrowOnError = false;
    }
    // Each row is recorded once by the fall-back reading and once by the throwing one, so six rows
    // give twelve entries. The file is therefore registered before the exception leaves
    // readFromFile.
    EXPECT_EQ(ErrorsRegistry::getInstance().invalidSettingsFiles.size(), 2 * std::size(cases));
}

TEST_F(SettingsTest, SchemaThatTheValidatorRefuses)
{
    // This is valid JSON but not a valid schema, since "type" takes a name or a list of names. The
    // failure is counted under invalidSettingsFiles, while a missing schema goes to unusableFiles.
    writeFile(m_dir / "TorvikSettingsSchema.json", R"({"type": 5})");
    writeSettings(R"({"GenerateReport": true})");
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(log.contains("[critical] Validation of settings file schema failed. Reason: "));
    EXPECT_FALSE(settings.GenerateReport);
    EXPECT_EQ(ErrorsRegistry::getInstance().invalidSettingsFiles.size(), 1u);
}

// The strategy is read before ThrowOnError, so it is judged by the flag's earlier value, false,
// and falls back even though the file asks for exceptions. A fall-back in single values still
// counts as a completed reading.
TEST_F(SettingsTest, StrategyFallsBackWhileThrowOnErrorIsReadLater)
{
    writePermissiveSchema();
    writeSettings(R"({"ThrowOnError": true, "InsiderDataPointsHandlingStrategy": "keep",
                      "DataPointsProcessingReferencePoint": ""})");
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_TRUE(settings.alreadyRead);
    EXPECT_TRUE(settings.ThrowOnError);
    EXPECT_EQ(settings.InsiderDataPointsHandlingStrategy, OutliersHandlingStrategy::Keep);
    EXPECT_EQ(settings.DataPointsProcessingReferencePoint,
              DataPointProcessingReferencePoint::GlobalOrigin);
    // Keep and GlobalOrigin are also the defaults, so the two field checks above cannot tell a
    // fall-back from a key that was never looked at. The log records show that the texts were read
    // and refused.
    EXPECT_TRUE(log.contains("[warning] Unsupported value for outliersHandlingStrategy: `keep`."));
    EXPECT_TRUE(log.contains(
            "[critical] [FB] Unsupported value for dataPointProcessingReferencePointLabels: ``."));
    EXPECT_EQ(ErrorsRegistry::getInstance().unsupportedReferencePointLabels,
              std::vector<std::string>{""});
    // Missing keys return to their defaults.
    EXPECT_EQ(settings.MaxNumPointsPerCrossSection, 72);
}

// The keys read after ThrowOnError already see the value just read: the first reading of
// this file throws at the unconvertible key that follows it, not at the strategy before it.
TEST_F(SettingsTest, KeysAfterThrowOnErrorSeeItsNewValue)
{
    writePermissiveSchema();
    writeSettings(R"({"ThrowOnError": true, "InsiderDataPointsHandlingStrategy": "keep",
                      "UseMeshDataAugmentation": "yes"})");
    // Must be false at the start, or the strategy would throw first, with code 3 instead of the
    // expected 1.
    settings.ThrowOnError = false;
    try {
        settings.readFromFile(false);
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 1);
        EXPECT_STREQ(error.what(), "Could not parse value for key `UseMeshDataAugmentation`: yes.");
    }
    // An exception in the middle of a reading leaves alreadyRead false, so a later unforced call
    // reads the file again.
    EXPECT_FALSE(settings.alreadyRead);
    EXPECT_EQ(settings.InsiderDataPointsHandlingStrategy, OutliersHandlingStrategy::Keep);
    EXPECT_EQ(ErrorsRegistry::getInstance().unparsableJsonKeys,
              std::vector<std::string>{"UseMeshDataAugmentation"});
}

// Levels above what the settings accept are replaced by warn. The registry keeps both sides in
// spdlog's numbers: 6 for the requested off and 3 for the warn used instead. The printed state
// shows the replacement, not the text from the file.
TEST_F(SettingsTest, TooStrictLoggingLevel)
{
    writePermissiveSchema();
    writeSettings(R"({"LoggingLevel": "off"})");
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_EQ(settings.LoggingLevel, spdlog::level::warn);
    EXPECT_TRUE(log.contains("[warning] Logging level too strict: off. Use a different value."));
    EXPECT_TRUE(log.contains("[FB] Using a fall-back value for logging level: warn"));
    EXPECT_EQ(ErrorsRegistry::getInstance().settingsLoggingLevel, 6);
    EXPECT_EQ(ErrorsRegistry::getInstance().loggingLevelFallBack, 3);
    EXPECT_NE(settings.currentStateText().find("\tLoggingLevel : warn\n"), std::string::npos);

    // Set in the object as well as in the file, because a key sees the flag's new value only if it
    // is read after ThrowOnError.
    settings.ThrowOnError = true;
    writeSettings(R"({"LoggingLevel": "critical", "ThrowOnError": true})");
    try {
        // Forced, so that an earlier completed reading cannot turn this call into a no-op.
        settings.readFromFile(true);
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 2);
    }
}

// The second file has neither key. MaxNumPointsPerCrossSection goes from 10 back to its default of
// 72, but LogsDirectory keeps "first-logs" from the first reading. Code that resets the settings
// before a forced reading must keep this exception.
TEST_F(SettingsTest, ForcedReadingResetsMissingKeysButKeepsLogsDirectory)
{
    writePermissiveSchema();
    writeSettings(R"({"LogsDirectory": "first-logs", "MaxNumPointsPerCrossSection": 10})");
    settings.readFromFile(false);
    EXPECT_EQ(settings.MaxNumPointsPerCrossSection, 10);
    writeSettings(R"({"GenerateReport": true})");
    settings.readFromFile(true);
    EXPECT_EQ(settings.MaxNumPointsPerCrossSection, 72);
    ASSERT_TRUE(settings.LogsDirectory.has_value());
    EXPECT_EQ(settings.LogsDirectory->toStdPath(), "first-logs");
    EXPECT_NE(settings.currentStateText().find("\tLogsDirectory : first-logs\n"),
              std::string::npos);
}

TEST_F(SettingsTest, RunNameFromTheInputStem)
{
    std::optional<std::string> name;
    // An empty name is filled in place from the file name without its directory and last
    // extension. Earlier dots and blanks stay, so "run 7.video.mp4" becomes "run 7.video".
    setProcessingRunName(name, Path("/videos/run 7.video.mp4"));
    EXPECT_EQ(name, std::optional<std::string>("run 7.video"));
    EXPECT_EQ(getProcessingRunName(), "run 7.video");
    // A name that is already given wins over the input file, so "other" is not used.
    std::optional<std::string> given("named");
    setProcessingRunName(given, Path("/videos/other.mp4"));
    EXPECT_EQ(getProcessingRunName(), "named");
}

TEST(EnumLabelsTest, ConversionsAndTables)
{
    // Here "warning" and "error" are unknown texts and give trace, the most detailed level,
    // without an exception. The accepted spellings are the short "warn" and "err". The shipped
    // schema refuses "warning" in a settings file before it gets this far.
    EXPECT_EQ(loggingLevelFromStr("warning"), spdlog::level::trace);
    EXPECT_EQ(loggingLevelFromStr("error"), spdlog::level::trace);
    EXPECT_EQ(loggingLevelFromStr("warn"), spdlog::level::warn);
    EXPECT_EQ(loggingLevelFromStr("err"), spdlog::level::err);
    EXPECT_EQ(loggingLevelToStr(spdlog::level::critical), "critical");
    EXPECT_EQ(helixTwistDirectionLabels.at(HelixTwistDirection::Unknown), "UNKNOWN");
    EXPECT_EQ(pointValidityStatusLabels.at(PointValidityStatus::Unknown), "Unknown");
    EXPECT_EQ(pointValidityStatusLabels.at(PointValidityStatus::Valid), "Valid");
    // Fixes the numeric value itself, so adding or moving enumerators ahead of Valid makes this
    // fail.
    EXPECT_EQ(static_cast<int>(PointValidityStatus::Valid), 13);
    EXPECT_EQ(outlierStatusesLabels.at(OutlierStatuses::Unknown), "Unknown");
    EXPECT_EQ(roverMovementDirectionLabels.at(RoverMovementDirection::unknown), "unknown");
    EXPECT_EQ(Presets::FileIO::fileTypeExtensions.at(Presets::FileIO::FileType::Cross), ".cross");
    EXPECT_EQ(Presets::FileIO::fileTypeExtensions.at(Presets::FileIO::FileType::Video3gp), ".3gp");
    EXPECT_EQ(distanceUnitDiameterPrecision.at(mm), 1);
    EXPECT_EQ(distanceUnitDiameterPrecision.at(in), 2);
    // The tables do not cover every unit, and at throws for a missing one instead of supplying a
    // default. Code that looks up a unit here has to be ready for that.
    EXPECT_THROW(distanceUnitDiameterPrecision.at(ft), std::out_of_range);
    EXPECT_THROW(distanceUnitReportLabels.at(UNKNOWN), std::out_of_range);
    EXPECT_EQ(Presets::latexNone, "\\pNone");
    // Ordered by value, as the previews list them.
    std::string modes;
    for (const auto &[mode, name] : PipeGeometry::triangulationModeLabels)
        modes += std::to_string(static_cast<int>(mode)) + name + " ";
    EXPECT_EQ(modes, "0Raw 1RepeatOnly 2RepeatAndMirror ");
}

TEST(EnumLabelsTest, UnsupportedStrategyTexts)
{
    // There is no fixture here, and the shared flag may still hold a value from an earlier test,
    // so each part sets the one it needs.
    settings.ThrowOnError = false;
    // The comparison is exact: neither letter case nor a leading blank is forgiven, and each of
    // these texts ends in the fall-back value Keep. "Remove" below shows that a supported text is
    // not replaced.
    for (const char *text : {"keep", "KEEP", " Keep"})
        EXPECT_EQ(handlingStrategyFromStr(text), OutliersHandlingStrategy::Keep) << text;
    EXPECT_EQ(handlingStrategyFromStr("Remove"), OutliersHandlingStrategy::Remove);
    // Unsupported strategy texts are not written to the list of reference point labels, which is
    // kept for the other conversion function.
    EXPECT_TRUE(ErrorsRegistry::getInstance().unsupportedReferencePointLabels.empty());
    settings.ThrowOnError = true;
    try {
        handlingStrategyFromStr("keep");
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 3);
    }
}

TEST(EnumLabelsTest, UnsupportedReferencePointIsRecordedAndFallsBackOrThrows)
{
    LogCapture log;
    settings.ThrowOnError = false;
    EXPECT_EQ(dataPointsProcessingReferencePointFromStr("Centroids"),
              DataPointProcessingReferencePoint::Centroids);
    // Checked right after the supported label, before anything else can log, to show that a
    // successful conversion is silent.
    EXPECT_TRUE(log.text().empty());
    EXPECT_EQ(dataPointsProcessingReferencePointFromStr("centroids"),
              DataPointProcessingReferencePoint::GlobalOrigin);
    EXPECT_TRUE(log.contains("[critical] [FB] Unsupported value for "
                             "dataPointProcessingReferencePointLabels: `centroids`."));
    EXPECT_TRUE(log.contains(
            "[warning] Using a fall-back value for dataPointProcessingReferencePointLabels: "
            "GlobalOrigin"));
    // A trailing blank is enough to make "Correct " unsupported, and the result is Keep, not
    // Correct.
    EXPECT_EQ(handlingStrategyFromStr("Correct "), OutliersHandlingStrategy::Keep);
    EXPECT_TRUE(log.contains(
            "[warning] [FB] Using a fall-back value for outliersHandlingStrategy: Keep"));

    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { dataPointsProcessingReferencePointFromStr("Origin"); }),
              3);
    // "Origin" is in the list although its conversion threw, so the label is recorded before the
    // exception. The supported "Centroids" and the strategy text "Correct " are absent, and the
    // order is that of the calls.
    const std::vector<std::string> recorded{"centroids", "Origin"};
    EXPECT_EQ(ErrorsRegistry::getInstance().unsupportedReferencePointLabels, recorded);
}
