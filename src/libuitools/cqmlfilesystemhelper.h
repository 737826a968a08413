#pragma once

#include "libuitools/libuitools_export.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace Tavrin::UiTools {

// File-system operations for QML on local paths ("/" separators); synchronous, GUI thread.
class LIBUITOOLS_EXPORT CQmlFileSystemHelper : public QObject
{
    Q_OBJECT

public:
    explicit CQmlFileSystemHelper(QObject *parent = nullptr);

    // Whether the directory exists afterwards; a failure is logged.
    Q_INVOKABLE bool createDirectory(const QString &path) const;
    Q_INVOKABLE QString dirNameFromPath(const QString &path) const;
    Q_INVOKABLE QString extractFileExtension(const QString &fileName) const;
    Q_INVOKABLE QString fileNameFromFilePath(const QString &filePath) const;
    // The path as the unit names it, for the operator to read.
    Q_INVOKABLE QString unitPath(const QString &path) const;
    Q_INVOKABLE QString extractPath(const QString &fullFileName) const;
    Q_INVOKABLE QString buildPath(const QString &basePath, const QString &dirName) const;
    Q_INVOKABLE QString buildAbsoluteFileName(const QString &path, const QString &fileName) const;
    Q_INVOKABLE bool deleteFile(const QString &fileName) const;
    Q_INVOKABLE bool deleteFiles(const QStringList &fileNames,
                                 bool bDeleteEmptyDirectories = false) const;
    Q_INVOKABLE QString getValidFileSystemName(const QString &name) const;
    Q_INVOKABLE QString tempDirPath() const;
    Q_INVOKABLE QString uniqueTempDirPath() const;
    Q_INVOKABLE QString formatSize(qint64 size) const;
    Q_INVOKABLE qint64 getFileSize(const QString &path) const;
    Q_INVOKABLE qint64 getDirectorySize(const QString &path) const;
    Q_INVOKABLE qint64 getDiskFreeSpace(const QString &path) const;
    Q_INVOKABLE bool folderExists(const QString &path) const;
    Q_INVOKABLE bool isfolderEmpty(const QString &path) const;
    Q_INVOKABLE bool fileExists(const QString &path) const;
    // Sets the result object's "succeed" and "identical".
    Q_INVOKABLE void compareFiles(const QString &path1, const QString &path2,
                                  QObject *result) const;
    // An operator's name for a new folder in path: refused before the file system sees it
    // unless it is one plain name (isPlainFolderName); with a root, path must lie at or below it.
    Q_INVOKABLE bool createFolder(const QString &path, const QString &newFolderName,
                                  const QString &root = QString()) const;
    // No separator, not "." or "..", no control character, no blank at either end.
    Q_INVOKABLE static bool isPlainFolderName(const QString &name);
    // A plain folder name a project may be given: not hidden, as the project list shows no
    // hidden folder.
    Q_INVOKABLE static bool isPlainProjectName(const QString &name);
    Q_INVOKABLE QString generateReportFileName(const QString &projectPath,
                                               const QString &fileName = QString()) const;
    Q_INVOKABLE QString generateImageFilePath(const QString &projectPath,
                                              const QString &fileName) const;
    Q_INVOKABLE QString logoPathPart() const;
    Q_INVOKABLE QStringList listDir(const QString &dirPath) const;
    Q_INVOKABLE QVariant readFile(const QString &filePath) const;
};

} // namespace Tavrin::UiTools
