/*
 * Exercises the Path wrapper against real files and folders below the fixture's work directory.
 * Path keeps its text as given and turns it into an absolute path when the file system is needed,
 * so an empty path fails there but can still be joined, split and converted. Failures surface as
 * std::filesystem::filesystem_error.
 */
#include "TestSupport.h"

#include "libpipegeometry/core/Path.h"

#include <filesystem>
#include <sstream>

using Tavrin::Torvik::Path;
namespace fs = std::filesystem;

// Relative names such as "link" rely on m_dir being the current directory, so a test that changes
// it has to go back.
class PathTest : public TestSupport::WorkDirTest
{ };

TEST_F(PathTest, EmptyPathHasNoAbsoluteForm)
{
    const Path empty;
    EXPECT_THROW(empty.exists(), fs::filesystem_error);
    EXPECT_THROW(empty.isDirectory(), fs::filesystem_error);
    EXPECT_THROW(empty.createDirectories(), fs::filesystem_error);
    EXPECT_THROW(empty.remove(), fs::filesystem_error);
    EXPECT_THROW(empty.removeAll(), fs::filesystem_error);
    EXPECT_THROW(empty.absoluteFor3rdPartyLib(), fs::filesystem_error);
    EXPECT_TRUE(empty.toStdPath().empty());
    EXPECT_TRUE(empty.parentPath().toStdPath().empty());
    EXPECT_EQ((empty / "child").toStdPath(), fs::path("child"));
}

TEST_F(PathTest, RelativePathFollowsTheWorkingDirectory)
{
    fs::create_directories(m_dir / "a" / "x");
    fs::create_directories(m_dir / "b");
    const Path relative("x");
    // The one Path object is asked in two folders; its answer changes because the text is resolved
    // at the time of the call.
    fs::current_path(m_dir / "a");
    EXPECT_TRUE(relative.exists());
    EXPECT_EQ(relative.absoluteFor3rdPartyLib(), (m_dir / "a" / "x").string());
    fs::current_path(m_dir / "b");
    EXPECT_FALSE(relative.exists());
    fs::current_path(m_dir);
}

TEST_F(PathTest, CreateDirectoriesReportsWhetherItCreated)
{
    const Path nested = Path::fromStdPath(m_dir) / "one" / "two";
    EXPECT_TRUE(nested.createDirectories());
    EXPECT_TRUE(nested.isDirectory());
    // An existing directory is no error; the return value just tells that nothing was created.
    EXPECT_FALSE(nested.createDirectories());
    nested.parentPath().removeAll();
    EXPECT_FALSE(nested.exists());
    // Removing something that is already gone is accepted.
    EXPECT_NO_THROW(nested.remove());
    EXPECT_NO_THROW(nested.removeAll());
}

TEST_F(PathTest, RemoveOfNonEmptyDirectoryThrows)
{
    fs::create_directories(m_dir / "full" / "inner");
    EXPECT_THROW(Path("full").remove(), fs::filesystem_error);
}

TEST_F(PathTest, JoiningAnAbsoluteComponentReplacesThePath)
{
    const Path base("relative/dir");
    EXPECT_EQ((base / std::string("/abs/file")).toStdPath(), fs::path("/abs/file"));
    EXPECT_EQ((base / "file.txt").toStdPath(), fs::path("relative/dir/file.txt"));
    // Joining returns a new path and leaves the left operand as it was.
    EXPECT_EQ(base.toStdPath(), fs::path("relative/dir"));
}

TEST_F(PathTest, DanglingLinkDoesNotExist)
{
    fs::create_symlink(m_dir / "missing-target", m_dir / "link");
    // The query follows the link, so it is the missing target that decides.
    EXPECT_FALSE(Path("link").exists());
    EXPECT_FALSE(Path("link").isDirectory());
}

TEST_F(PathTest, StreamWritesTheStoredTextUnchanged)
{
    std::ostringstream out;
    // The text contains a space and still comes out without quotes, which streaming a
    // std::filesystem::path would add.
    out << Path("some/relative file");
    EXPECT_EQ(out.str(), "some/relative file");
    EXPECT_EQ(fmt::format("{}", Path("a/b")), "a/b");
}

TEST_F(PathTest, WideTextThatCannotBeConvertedThrows)
{
    // The C locale's narrow encoding cannot hold this character.
    EXPECT_THROW(Path(std::wstring_view(L"caf\u00e9")), fs::filesystem_error);
    EXPECT_EQ(Path(std::wstring_view(L"plain")).toStdPath(), fs::path("plain"));
}
