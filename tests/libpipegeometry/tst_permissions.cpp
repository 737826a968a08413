/*
 * Takes access rights away from files and folders and checks how reading, output directory
 * selection and settings loading react. The fixture first probes whether permissions have any
 * effect for the current user and skips the tests if not. A refusal on the wanted file or folder
 * ends in an error code or a fall-back, depending on the call and on ThrowOnError. A parent that
 * cannot be searched raises the file system's own exception instead.
 */
#include "TestSupport.h"

#include "libpipegeometry/ImageProcessing/CameraConfig.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/FileChecks.h"
#include "libpipegeometry/core/JsonReading.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <filesystem>
#include <fstream>

using namespace Tavrin::Torvik;
using Presets::FileIO::FileType;
using TestSupport::LogCapture;
using TestSupport::writeFile;

// Run as an unprivileged user (CTest starts them so where it runs as root):
// permissions must hold for these cases to mean anything.
class PermissionsTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        WorkDirTest::SetUp();
        std::filesystem::create_directory(m_dir / "probe-parent");
        // Without the owner's write permission no entry can be added to this folder, unless the
        // user is exempt from permissions.
        std::filesystem::permissions(m_dir / "probe-parent",
                                     std::filesystem::perms::owner_read
                                             | std::filesystem::perms::owner_exec);
        // The error_code overload reports the expected refusal without throwing. If the probe
        // folder does get created, the cases below would prove nothing and are skipped.
        std::error_code error;
        if (std::filesystem::create_directory(m_dir / "probe-parent" / "probe", error))
            GTEST_SKIP() << "running with privileges that ignore permissions";
    }
};

TEST_F(PermissionsTest, UnreadableFileGivesCode12)
{
    writeFile(m_dir / "locked.json", R"([{"Name": "CamA"}])");
    // The file exists and holds valid JSON, so the missing read permission is the sole reason for
    // the failure.
    std::filesystem::permissions(m_dir / "locked.json", std::filesystem::perms::none);
    try {
        readJson(Path("locked.json"), "devices config", FileType::Json);
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 12);
        // rfind with position 0 tests for a prefix, which leaves the rest of the message open.
        EXPECT_EQ(std::string(error.what())
                          .rfind("Unable to open devices config file: `locked.json`.", 0),
                  0u);
    }
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [] { ImageProcessing::readCameraConfig(Path("locked.json"), "CamA"); }),
              12);
    // Two failed reads of the same file leave one entry, stored with its absolute path although a
    // relative one was given.
    EXPECT_EQ(ErrorsRegistry::getInstance().unusableFiles,
              std::vector<std::string>{(m_dir / "locked.json").string()});
}

TEST_F(PermissionsTest, UncreatableOutputDirectoryFallsBack)
{
    std::filesystem::create_directory(m_dir / "readonly");
    // Read and search rights remain, so the missing "out" can be looked up, but it cannot be
    // created.
    std::filesystem::permissions(m_dir / "readonly", std::filesystem::perms::owner_read
                                                             | std::filesystem::perms::owner_exec);
    LogCapture log;
    settings.ThrowOnError = false;
    EXPECT_EQ(getValidOutputDirectory(Path("readonly/out")).toStdPath(),
              std::filesystem::temp_directory_path());
    EXPECT_TRUE(log.contains(
            "[error] Failed to create output directory: readonly/out. Check permissions."));
    EXPECT_TRUE(log.contains("[warning] [FB] Using fall-back directory: "));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "readonly" / "out"));
    // The same request now ends with code 16 where it returned the temporary directory before.
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { getValidOutputDirectory(Path("readonly/out")); }), 16);
}

// A parent that cannot be searched says nothing about the wanted path: that is the file
// system's own error, not a fall-back and not an error of ours.
TEST_F(PermissionsTest, UnsearchableParentIsTheFileSystemsError)
{
    std::filesystem::create_directory(m_dir / "closed");
    // Without the search right the names inside cannot be examined, so it stays unknown whether
    // "out" or "f.csv" exists.
    std::filesystem::permissions(m_dir / "closed", std::filesystem::perms::owner_read);
    LogCapture log;
    // Both values are tried because ThrowOnError must make no difference here.
    for (const bool throwOnError : {false, true}) {
        settings.ThrowOnError = throwOnError;
        EXPECT_THROW(getValidOutputDirectory(Path("closed/out")), std::filesystem::filesystem_error)
                << throwOnError;
        EXPECT_THROW(assertFileExists(Path("closed/f.csv"), "robot"),
                     std::filesystem::filesystem_error)
                << throwOnError;
    }
    EXPECT_FALSE(log.contains("[FB]"));
    std::filesystem::permissions(m_dir / "closed", std::filesystem::perms::owner_all);
}

TEST_F(PermissionsTest, UnreadableSettingsFileKeepsTheDefaults)
{
    TestSupport::installShippedSchema(m_dir);
    // The file asks for the opposite of the default, so a GenerateReport that is still false shows
    // that nothing was taken from it.
    writeFile(m_dir / "TorvikSettings.json", R"({"GenerateReport": true})");
    std::filesystem::permissions(m_dir / "TorvikSettings.json", std::filesystem::perms::none);
    LogCapture log;
    settings.readFromFile(false);
    EXPECT_FALSE(settings.GenerateReport);
    // value_or(false) makes a flag that was never set fail the check instead of throwing.
    EXPECT_TRUE(ErrorsRegistry::getInstance().defaultSettingsUsed.value_or(false));
    EXPECT_TRUE(log.contains("Unable to open settings file: ")) << log.text();
}
