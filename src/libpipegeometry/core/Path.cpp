/*
 * Wraps std::filesystem so that queries and changes run on the absolute form while the stored path
 * stays as given. A relative path is resolved against the current directory at each call, so
 * changing that directory changes what the object refers to. Errors reported by the standard
 * library leave as exceptions.
 */
#include "Path.h"

namespace fs = std::filesystem;

namespace Tavrin::Torvik {

Path::Path(fs::path path, DummyArgToDisableConversionCtor) : m_path(std::move(path)) { }

Path::Path(std::string_view text) : m_path(std::string(text)) { }

Path::Path(const char *text) : m_path(std::string(text)) { }

Path::Path(const std::string &text) : m_path(text) { }

// The standard conversion throws filesystem_error for a character that the
// narrow encoding cannot hold.
Path::Path(std::wstring_view text) : m_path(fs::path(std::wstring(text)).string()) { }

const fs::path &Path::toStdPath() const
{
    return m_path;
}

Path Path::fromStdPath(const fs::path &path)
{
    return Path(path, DummyArgToDisableConversionCtor{});
}

Path Path::parentPath() const
{
    return Path(m_path.parent_path(), DummyArgToDisableConversionCtor{});
}

Path Path::absolute() const
{
    return Path(fs::absolute(m_path), DummyArgToDisableConversionCtor{});
}

Path Path::current()
{
    return Path(fs::current_path(), DummyArgToDisableConversionCtor{});
}

Path Path::tempDirectory()
{
    return Path(fs::temp_directory_path(), DummyArgToDisableConversionCtor{});
}

// Makes the path absolute and does nothing else to it; links are not resolved.
fs::path Path::getAbsoluteWithLongPathIfNeeded() const
{
    return fs::absolute(m_path);
}

bool Path::exists() const
{
    return fs::exists(getAbsoluteWithLongPathIfNeeded());
}

bool Path::isDirectory() const
{
    return fs::is_directory(getAbsoluteWithLongPathIfNeeded());
}

// True only if a directory was created. One that already exists gives false, which is why
// getValidOutputDirectory tests exists() first.
bool Path::createDirectories() const
{
    return fs::create_directories(getAbsoluteWithLongPathIfNeeded());
}

// A missing file is no error, but a directory has to be empty.
void Path::remove() const
{
    fs::remove(getAbsoluteWithLongPathIfNeeded());
}

void Path::removeAll() const
{
    fs::remove_all(getAbsoluteWithLongPathIfNeeded());
}

std::string Path::absoluteFor3rdPartyLib() const
{
    return getAbsoluteWithLongPathIfNeeded().string();
}

// Uses string(), because the output operator of the standard path adds quotes.
std::ostream &operator<<(std::ostream &stream, const Path &path)
{
    return stream << path.toStdPath().string();
}

} // namespace Tavrin::Torvik
