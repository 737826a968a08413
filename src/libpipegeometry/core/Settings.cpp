/*
 * Loads the process-wide settings from a JSON file in the current directory, checks them against a
 * schema and keeps them in one global object. readFromFile decides whether to read and polices the
 * logging level, while readFromPath parses, validates and assigns the fields. Most failures are
 * recorded in ErrorsRegistry and leave the fields as they were; problems with the schema or the
 * validation throw instead when ThrowOnError is on. The end of the file keeps the name of the
 * processing run and turns names into a form usable for files.
 */
#include "Settings.h"

#include "EnumLabels.h"
#include "ErrorSite.h"
#include "ErrorsRegistry.h"
#include "JsonReading.h"
#include "TorvikError.h"

#include <spdlog/spdlog.h>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include <iostream>
#include <sstream>

namespace Tavrin::Torvik {

// Has to stand before the constants that copy it, since objects in one source file are initialized
// in the order of their definition.
const Path undefinedPath("UNDEFINED");
const Path defaultAnalyzedFramesOutputRootDirectory = undefinedPath;
const Path defaultReportSkeletonFilesRootDirectory = undefinedPath;
const Path defaultVideoAnalysisAuxiliaryFilesRootDirectory = undefinedPath;
// Empty on purpose: with no log directory set, initializeEnvironment puts the output directory in
// its place.
const std::optional<Path> defaultLogsDirectory;
const Path settingsFileName("TorvikSettings.json");
const char settingsSchemaFileName[] = "TorvikSettingsSchema.json";
// While false, readFromFile returns without touching a field or alreadyRead.
bool settingsReadingEnabled = true;
// Stays empty until setProcessingRunName stores a name; getProcessingRunName covers the empty
// case.
std::optional<std::string> processingRunName;

// The one object that initializeEnvironment fills and throwIfThrowOnError consults. It has no
// lock.
Settings settings;

namespace {

using Presets::FileIO::FileType;

// One text per failed constraint, each naming the field it belongs to.
std::string describeValidationErrors(valijson::ValidationResults &results)
{
    std::string text;
    valijson::ValidationResults::Error error;
    // popError takes each error out of the results, so they are empty after this loop.
    while (results.popError(error)) {
        std::string field;
        for (const std::string &part : error.context) {
            if (part == "<root>")
                continue;
            // Nested names lose their brackets and are joined with dots: the parts <root>, [A] and
            // [B] give "A.B".
            std::string name = part;
            if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
                name = name.substr(1, name.size() - 2);
            field += field.empty() ? name : "." + name;
        }
        if (!text.empty())
            text += "; ";
        // An error of the document as a whole has no part besides <root> and is listed under
        // "(settings)".
        text += (field.empty() ? std::string("(settings)") : field) + ": " + error.description;
    }
    return text;
}

// A failure of the schema steps: logged critical, thrown with ThrowOnError,
// otherwise the defaults stay in force.
void failSchemaStep(const std::string &message)
{
    SPDLOG_CRITICAL(message);
    // May not return, so callers write their registry entries before they call this function.
    throwIfThrowOnError(message, 13);
    SPDLOG_WARN("{} Using default settings.", "[FB]");
}

// A key the schema does not know is most likely a typo of one it does.
void warnAboutUnknownSettingsKeys(const nlohmann::json &json, const nlohmann::json &schemaJson)
{
    // Only the top level is compared. A schema without an object of properties gives nothing to
    // compare with, so no key is reported.
    const auto properties = schemaJson.find("properties");
    if (properties == schemaJson.end() || !properties->is_object())
        return;
    for (const auto &item : json.items()) {
        if (!properties->contains(item.key()))
            SPDLOG_WARN("Unknown key `{}` in the settings file - it is ignored.", item.key());
    }
}

// Looks up the label of an enum value; at() throws std::out_of_range for a value without an entry
// in the table.
template<typename Enum>
std::string_view enumText(const std::unordered_map<Enum, std::string_view> &table, Enum value)
{
    return table.at(value);
}

} // namespace

// Reads the settings once per process unless force is set, then rejects a logging level that would
// hide errors. The level is checked even when the file could not be used, because the check looks
// at the field and not at the file.
void Settings::readFromFile(bool force)
{
    if (!settingsReadingEnabled) {
        std::cout << "Reading settings from file was disabled." << std::endl;
        return;
    }
    // Repeated calls stop here after a successful reading. A first reading that failed leaves
    // alreadyRead false, so the next call tries the file again.
    if (alreadyRead && !force) {
        std::cout << "Settings already read." << std::endl;
        return;
    }
    readFromPath(Path::current() / settingsFileName.toStdPath());

    ErrorsRegistry &registry = ErrorsRegistry::getInstance();
    // Stored before the fall-back below, so the registry keeps the level that was found.
    registry.settingsLoggingLevel = static_cast<int>(LoggingLevel);
    // These two levels would suppress ordinary error messages, including those of the fall-back
    // sites.
    if (LoggingLevel == spdlog::level::critical || LoggingLevel == spdlog::level::off) {
        const std::string message =
                fmt::format("Logging level too strict: {}. Use a different value.",
                            loggingLevelToStr(LoggingLevel));
        SPDLOG_WARN(message);
        if (ThrowOnError) {
            // Read again by the next call, like every other failed reading: left marked as
            // read, the refused level would be latched for the rest of the process.
            alreadyRead = false;
            // During start-up this reaches Environment::tryInitialize, which logs it and reports
            // failure.
            throw TorvikError(message, 2);
        }
        SPDLOG_WARN("{} Using a fall-back value for logging level: {}", "[FB]", "warn");
        // With critical in the file, settingsLoggingLevel stays 5, while the level in force and
        // loggingLevelFallBack become 3.
        LoggingLevel = spdlog::level::warn;
        registry.loggingLevelFallBack = static_cast<int>(spdlog::level::warn);
    }
}

// Works in a fixed order: settings file, schema file, schema parsing, validation, assignment. Each
// step needs the result of the one before, and a failed step returns without setting alreadyRead,
// with the fields at their earlier values.
void Settings::readFromPath(const Path &path)
{
    ErrorsRegistry &registry = ErrorsRegistry::getInstance();
    SPDLOG_INFO("Reading settings from: {}", path);
    nlohmann::json json;
    try {
        // A missing or corrupted settings file is survived even with ThrowOnError on: the error is
        // caught here and does not go through failSchemaStep.
        json = readJson(path, "settings", FileType::Json);
    } catch (const TorvikError &error) {
        registry.unusableFiles.push_back(path.absoluteFor3rdPartyLib());
        registry.defaultSettingsUsed = true;
        SPDLOG_WARN("{} -- Using default settings.", error.what());
        return;
    }
    // readJson also lets non-empty arrays and bare values through, and none of them can hold keys.
    if (!json.is_object()) {
        registry.defaultSettingsUsed = true;
        SPDLOG_WARN("{} Settings file ({}) is malformed - using default settings.", "[FB]", path);
        return;
    }

    // The schema's name is relative, so the schema is looked for in the current directory, like
    // the settings file.
    const Path schemaPath = Path(settingsSchemaFileName).absolute();
    SPDLOG_INFO("Reading settings schema from: {}", schemaPath);
    nlohmann::json schemaJson;
    try {
        schemaJson = readJson(schemaPath, "settings schema", FileType::Json);
    } catch (const std::exception &error) {
        registry.unusableFiles.push_back(schemaPath.absoluteFor3rdPartyLib());
        // Written before failSchemaStep, which may throw and would then skip it.
        registry.defaultSettingsUsed = true;
        failSchemaStep(
                fmt::format("Reading settings file schema failed. Reason: {}", error.what()));
        return;
    }

    // Declared outside the try block because the validation further down still needs it after the
    // parser is gone.
    valijson::Schema schema;
    try {
        valijson::SchemaParser parser;
        valijson::adapters::NlohmannJsonAdapter schemaAdapter(schemaJson);
        parser.populateSchema(schemaAdapter, schema);
    } catch (const std::exception &error) {
        registry.invalidSettingsFiles.push_back(path.absoluteFor3rdPartyLib());
        registry.defaultSettingsUsed = true;
        failSchemaStep(
                fmt::format("Validation of settings file schema failed. Reason: {}", error.what()));
        return;
    }

    // Doubles as the verdict: an empty text after the validation means that the file is valid.
    std::string reason;
    try {
        valijson::Validator validator;
        valijson::ValidationResults results;
        valijson::adapters::NlohmannJsonAdapter target(json);
        // Passing the results object makes the validator collect its errors, so one message can
        // name several fields.
        if (!validator.validate(schema, target, &results))
            reason = describeValidationErrors(results);
    } catch (const std::exception &error) {
        // An exception from the validator is treated like a failed constraint and ends in the same
        // branch below.
        reason = error.what();
    }
    if (!reason.empty()) {
        registry.invalidSettingsFiles.push_back(path.absoluteFor3rdPartyLib());
        registry.defaultSettingsUsed = true;
        failSchemaStep(fmt::format("Validation of settings file ({}) content failed. Reason: {}",
                                   path, reason));
        return;
    }

    warnAboutUnknownSettingsKeys(json, schemaJson);
    // A number its field cannot hold makes the file invalid as a whole.
    const Settings previous = *this;
    // The fields are assigned directly, one after the other, so the copy above is what lets the
    // catch block undo a half-finished assignment.
    try {
        // The last argument is the value for a missing key. A forced second reading therefore
        // resets a key that has left the file to this default and does not keep its earlier value.
        AdjustHelixEnds = extractValueFromJson(json, "AdjustHelixEnds", true);
        AnalyzedFramesOutputRootDirectory =
                extractValueFromJson(json, "AnalyzedFramesOutputRootDirectory",
                                     defaultAnalyzedFramesOutputRootDirectory);
        CheckMeshIntegrity = extractValueFromJson(json, "CheckMeshIntegrity", true);
        CompensateDistortion = extractValueFromJson(json, "CompensateDistortion", false);
        // Real and integer keys must name the template. extractValueFromJson has no overload for
        // them, and a 0.01f passed to it would convert to the bool true.
        CrossSectionsStepSizeInProjectUnits = extractValueFromJsonInternal<float>(
                json, "CrossSectionsStepSizeInProjectUnits", 0.01f);
        // Assigned only when the key is present. Otherwise the optional would hold an empty path,
        // and initializeEnvironment would no longer replace it with the output directory.
        if (json.contains("LogsDirectory"))
            LogsDirectory = extractValueFromJson(json, "LogsDirectory",
                                                 defaultLogsDirectory.value_or(Path()));
        // The default is passed as its label, so a missing key goes through the same conversion
        // from text to enum as a value from the file.
        DataPointsProcessingReferencePoint =
                dataPointsProcessingReferencePointFromStr(extractValueFromJsonInternal(
                        json, "DataPointsProcessingReferencePoint",
                        std::string(enumText(dataPointProcessingReferencePointLabels,
                                             DataPointProcessingReferencePoint::GlobalOrigin))));
        DetectOutliers = extractValueFromJson(json, "DetectOutliers", true);
        EnforceCameraCcwRotation = extractValueFromJson(json, "EnforceCameraCcwRotation", true);
        GenerateReport = extractValueFromJson(json, "GenerateReport", false);
        HelixEndAdjustmentRangeInDegrees = extractValueFromJsonInternal<float>(
                json, "HelixEndAdjustmentRangeInDegrees", 15.0f);
        // Built as std::string because the template takes its type from the default value, and it
        // has an instance for std::string but none for std::string_view.
        const std::string keepText(
                enumText(outliersHandlingStrategyLabels, OutliersHandlingStrategy::Keep));
        const std::string correctText(
                enumText(outliersHandlingStrategyLabels, OutliersHandlingStrategy::Correct));
        InsiderDataPointsHandlingStrategy = handlingStrategyFromStr(
                extractValueFromJsonInternal(json, "InsiderDataPointsHandlingStrategy", keepText));
        // The literal selects the const char* overload. The level read here takes effect later,
        // when initializeEnvironment latches it.
        LoggingLevel = loggingLevelFromStr(extractValueFromJson(json, "LoggingLevel", "debug"));
        MaxDistanceFromCameraToWallInMeters = extractValueFromJsonInternal<float>(
                json, "MaxDistanceFromCameraToWallInMeters", 10.0f);
        // A real number in the file loses its fraction here, so 72.9 would give 72 if the schema
        // lets it through.
        MaxNumPointsPerCrossSection =
                extractValueFromJsonInternal<int>(json, "MaxNumPointsPerCrossSection", 72);
        MinFacesDihedralAngleInDegrees =
                extractValueFromJsonInternal<float>(json, "MinFacesDihedralAngleInDegrees", 10.0f);
        MinNumberOfRevolutionsForGlobalOutliersDetection = extractValueFromJsonInternal<float>(
                json, "MinNumberOfRevolutionsForGlobalOutliersDetection", 5.0f);
        NumToFAugmentationIterations =
                extractValueFromJsonInternal<int>(json, "NumToFAugmentationIterations", 1);
        OutsiderDataPointsHandlingStrategyForTof =
                handlingStrategyFromStr(extractValueFromJsonInternal(
                        json, "OutsiderDataPointsHandlingStrategyForTof", correctText));
        OutsiderDataPointsHandlingStrategyForVideo =
                handlingStrategyFromStr(extractValueFromJsonInternal(
                        json, "OutsiderDataPointsHandlingStrategyForVideo", correctText));
        ReportSkeletonFilesRootDirectory = extractValueFromJson(
                json, "ReportSkeletonFilesRootDirectory", defaultReportSkeletonFilesRootDirectory);
        SaveCrossSectionsObjFile = extractValueFromJson(json, "SaveCrossSectionsObjFile", false);
        SaveCrossSectionPreview = extractValueFromJson(json, "SaveCrossSectionPreview", false);
        SaveDiameterStatistics = extractValueFromJson(json, "SaveDiameterStatistics", false);
        SaveInputVideoFrames = extractValueFromJson(json, "SaveInputVideoFrames", false);
        SaveLaserSpotsDetectionStepsVideoFrames =
                extractValueFromJson(json, "SaveLaserSpotsDetectionStepsVideoFrames", false);
        SaveLaserSpotsDetectionVisualization =
                extractValueFromJson(json, "SaveLaserSpotsDetectionVisualization", false);
        SavePipeMeshDebugObjFile = extractValueFromJson(json, "SavePipeMeshDebugObjFile", true);
        SavePipeMeshPointsData = extractValueFromJson(json, "SavePipeMeshPointsData", false);
        SavePreprocessingStagesVideoFrames =
                extractValueFromJson(json, "SavePreprocessingStagesVideoFrames", false);
        SaveTofTriangulationObjMesh =
                extractValueFromJson(json, "SaveTofTriangulationObjMesh", false);
        SaveTriangulationPreview = extractValueFromJson(json, "SaveTriangulationPreview", false);
        ShowTriangulationPreview = extractValueFromJson(json, "ShowTriangulationPreview", false);
        // When the global object is being read, this changes how the remaining keys are treated:
        // an unparsable value further up was judged by the earlier ThrowOnError, one further down
        // is judged by the value just read.
        ThrowOnError = extractValueFromJson(json, "ThrowOnError", false);
        TofAugmentationMinimalCylindricalDistanceBetweenPoints =
                extractValueFromJsonInternal<float>(
                        json, "TofAugmentationMinimalCylindricalDistanceBetweenPoints", 0.01f);
        TofAugmentationPipeEndsMarginInMeters = extractValueFromJsonInternal<float>(
                json, "TofAugmentationPipeEndsMarginInMeters", 0.05f);
        UseMeshDataAugmentation = extractValueFromJson(json, "UseMeshDataAugmentation", true);
        VideoAnalysisAuxiliaryFilesRootDirectory =
                extractValueFromJson(json, "VideoAnalysisAuxiliaryFilesRootDirectory",
                                     defaultVideoAnalysisAuxiliaryFilesRootDirectory);
    } catch (const JsonValueOutOfRange &error) {
        *this = previous;
        // The fields are already restored at this point, so failSchemaStep decides by the earlier
        // ThrowOnError even if this file sets another value.
        registry.invalidSettingsFiles.push_back(path.absoluteFor3rdPartyLib());
        registry.defaultSettingsUsed = true;
        failSchemaStep(fmt::format("Validation of settings file ({}) content failed. Reason: {}",
                                   path, error.what()));
        return;
    }
    // Set only after every field has been assigned, which is what stops later calls from reading
    // the file again.
    alreadyRead = true;
}

// Lists the fields one per line in the order in which readFromPath assigns them. A new setting has
// to be added in both places to show up in the log.
std::string Settings::currentStateText() const
{
    std::ostringstream out;
    // Accepts whatever the stream can print; a Path goes through its own operator<< and appears
    // without quotes.
    auto line = [&out](const char *key, const auto &value) {
        out << '\t' << key << " : " << value << "\n";
    };
    // The stream prints six significant digits by default, so 0.01f appears as 0.01 and not with
    // its binary rounding error.
    auto real = [](float value) {
        return static_cast<double>(value);
    };
    // Flags appear as 1 and 0, the same form that the warnings about missing bool keys use for
    // their defaults.
    auto flag = [](bool value) {
        return value ? 1 : 0;
    };
    line("AdjustHelixEnds", flag(AdjustHelixEnds));
    line("AnalyzedFramesOutputRootDirectory", AnalyzedFramesOutputRootDirectory);
    line("CheckMeshIntegrity", flag(CheckMeshIntegrity));
    line("CompensateDistortion", flag(CompensateDistortion));
    line("CrossSectionsStepSizeInProjectUnits", real(CrossSectionsStepSizeInProjectUnits));
    line("DataPointsProcessingReferencePoint",
         enumText(dataPointProcessingReferencePointLabels, DataPointsProcessingReferencePoint));
    line("DetectOutliers", flag(DetectOutliers));
    line("EnforceCameraCcwRotation", flag(EnforceCameraCcwRotation));
    line("GenerateReport", flag(GenerateReport));
    line("HelixEndAdjustmentRangeInDegrees", real(HelixEndAdjustmentRangeInDegrees));
    line("InsiderDataPointsHandlingStrategy",
         enumText(outliersHandlingStrategyLabels, InsiderDataPointsHandlingStrategy));
    line("LoggingLevel", loggingLevelToStr(LoggingLevel));
    // An unset directory is shown as a dash. After initializeEnvironment it has a value, because
    // the output directory was filled in.
    if (LogsDirectory)
        line("LogsDirectory", *LogsDirectory);
    else
        line("LogsDirectory", "-");
    line("MaxDistanceFromCameraToWallInMeters", real(MaxDistanceFromCameraToWallInMeters));
    line("MaxNumPointsPerCrossSection", MaxNumPointsPerCrossSection);
    line("MinFacesDihedralAngleInDegrees", real(MinFacesDihedralAngleInDegrees));
    line("MinNumberOfRevolutionsForGlobalOutliersDetection",
         real(MinNumberOfRevolutionsForGlobalOutliersDetection));
    line("NumToFAugmentationIterations", NumToFAugmentationIterations);
    line("OutsiderDataPointsHandlingStrategyForTof",
         enumText(outliersHandlingStrategyLabels, OutsiderDataPointsHandlingStrategyForTof));
    line("OutsiderDataPointsHandlingStrategyForVideo",
         enumText(outliersHandlingStrategyLabels, OutsiderDataPointsHandlingStrategyForVideo));
    line("ReportSkeletonFilesRootDirectory", ReportSkeletonFilesRootDirectory);
    line("SaveCrossSectionsObjFile", flag(SaveCrossSectionsObjFile));
    line("SaveCrossSectionPreview", flag(SaveCrossSectionPreview));
    line("SaveDiameterStatistics", flag(SaveDiameterStatistics));
    line("SaveInputVideoFrames", flag(SaveInputVideoFrames));
    line("SaveLaserSpotsDetectionStepsVideoFrames", flag(SaveLaserSpotsDetectionStepsVideoFrames));
    line("SaveLaserSpotsDetectionVisualization", flag(SaveLaserSpotsDetectionVisualization));
    line("SavePipeMeshDebugObjFile", flag(SavePipeMeshDebugObjFile));
    line("SavePipeMeshPointsData", flag(SavePipeMeshPointsData));
    line("SavePreprocessingStagesVideoFrames", flag(SavePreprocessingStagesVideoFrames));
    line("SaveTofTriangulationObjMesh", flag(SaveTofTriangulationObjMesh));
    line("SaveTriangulationPreview", flag(SaveTriangulationPreview));
    line("ShowTriangulationPreview", flag(ShowTriangulationPreview));
    line("ThrowOnError", flag(ThrowOnError));
    line("TofAugmentationMinimalCylindricalDistanceBetweenPoints",
         real(TofAugmentationMinimalCylindricalDistanceBetweenPoints));
    line("TofAugmentationPipeEndsMarginInMeters", real(TofAugmentationPipeEndsMarginInMeters));
    line("UseMeshDataAugmentation", flag(UseMeshDataAugmentation));
    line("VideoAnalysisAuxiliaryFilesRootDirectory", VideoAnalysisAuxiliaryFilesRootDirectory);
    return out.str();
}

// Environment::tryInitialize calls this last, so the text shows the values after the fall-backs
// for logging level and log directory.
void Settings::logCurrentState() const
{
    SPDLOG_INFO("Current configuration:\n{}", currentStateText());
}

// Gives a placeholder from Presets as long as no run name has been stored.
std::string getProcessingRunName()
{
    return processingRunName.value_or(std::string(Presets::undefinedRunName));
}

// Works on the caller's variable as well: a missing or empty name is replaced in place, and the
// same value is then stored for the process.
void setProcessingRunName(std::optional<std::string> &runName, const Path &inputPath)
{
    // The stem drops the folder and the last extension only: "data/scan01.mp4" gives "scan01" and
    // "scan.tar.gz" gives "scan.tar". A name supplied by the caller makes the input path
    // irrelevant.
    if (!runName || runName->empty())
        runName = inputPath.toStdPath().stem().string();
    processingRunName = runName;
}

} // namespace Tavrin::Torvik

namespace Tavrin::Torvik {

// Turns a name into one that can serve as a single file or folder name, or returns nothing if it
// could lead to another folder. Refusal is reserved for empty names, separators and dot sequences;
// other unusual characters are replaced.
std::optional<std::string> makeSafeRunName(std::string_view name)
{
    constexpr std::size_t maxRunNameLength = 100;
    // Tests the whole name before it is shortened, so a separator past the length limit still
    // refuses it. Two dots in a row are refused anywhere, even in "a..b". An empty name is refused
    // as well, so front() below has a character to look at.
    if (name.empty() || name.find('/') != std::string_view::npos
        || name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos
        || name == ".")
        return std::nullopt;
    std::string safe;
    // Works on bytes and keeps at most 100 of them. "run 1#" becomes "run_1_", and a letter of two
    // bytes in UTF-8 becomes two underscores.
    for (const char c : name.substr(0, maxRunNameLength)) {
        // Explicit ranges keep the result independent of the locale, which std::isalnum would not.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                          || c == '.' || c == '-' || c == '_';
        safe += kept ? c : '_';
    }
    // A leading dot would hide the run's files and folders.
    if (safe.front() == '.')
        safe.front() = '_';
    // Different names can end up the same here, since "a b" and "a#b" both give "a_b".
    return safe;
}

} // namespace Tavrin::Torvik
