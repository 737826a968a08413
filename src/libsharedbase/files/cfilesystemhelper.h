/*
 * Declares static helpers that build path and name texts, and others that query or change files
 * and folders on disk. Callers pass in all they need by argument and read the outcome from the
 * return value; compareFiles also reports through a reference. The class declares no data beyond
 * constant texts, so the helpers share nothing that one call could leave behind for another.
 */
#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QMimeType>
#include <QString>
#include <QStringList>

namespace Tavrin::Shared {

// Path texts, safe and unique file names, sizes, directories and file comparison.
// Stateless; every operation may be called from any thread.
class LIBSHAREDBASE_EXPORT CFileSystemHelper
{
public:
    // No object can be made, so calls go through the class name, as in
    // CFileSystemHelper::getTempDirPath().
    CFileSystemHelper() = delete;

    // These arrays are declared without a length, so sizeof cannot be used on them where only this
    // header is seen.
    static const char LogSource[];
    static const char DatePattern[];
    static const char TimePattern[];
    static const char NameSeparator[];
    static const char CounterPattern[];

    static QString fromWindowsSeparators(const QString &path);
    static QString toWindowsSeparators(const QString &path);
    static QString buildPath(const QString &directory, const QString &name);
    static QString buildAbsoluteFileName(const QString &directory, const QString &fileName);
    static QString extractFileExtension(const QString &fileName);
    static QString extractFileName(const QString &path);
    static QString extractDirectoryName(const QString &path);
    static QString extractPath(const QString &filePath);
    static QString getValidFileSystemName(const QString &name);
    // Signed 64-bit, so sizes past 2147483647 bytes still fit.
    static qint64 getFileSize(const QString &path);
    static qint64 getDiskFreeSpace(const QString &path);
    static bool createDirectory(const QString &parentDirectory, const QString &name);
    static bool createDirectory(const QString &path);
    static QString getTempDirPath();
    static QString createUniqueTempDirectory();
    static QString projectNameFromPath(QString projectPath);
    static QString getPreferredSuffixFromMIMEType(const QMimeType &type);
    // The same for a type given by its name.
    static QString getPreferredSuffixFromMIMEType(const QString &mimeType);
    static qint64 getDirectorySize(const QString &path);
    static QString createUniqueFileNameWithPrefix(const QString &directory, const QString &prefix,
                                                  const QString &extension, bool withPath);
    static QString createUniqueFileName(const QString &directory, const QString &extension,
                                        bool withPath);
    static QString createUniqueMediaFileName(const QString &directory, const QString &prefix,
                                             const QString &extension, bool withDateTime,
                                             bool withPath);
    static bool deleteFiles(const QStringList &files, bool cleanUp);
    static void copyExternalListFiles(const QString &sourceDirectory,
                                      const QString &destinationDirectory);
    // There are two results, the return value and success; the latter needs a variable of the
    // caller's, as a non-const reference takes no temporary.
    static bool compareFiles(const QString &firstPath, const QString &secondPath, bool &success);
};

} // namespace Tavrin::Shared
