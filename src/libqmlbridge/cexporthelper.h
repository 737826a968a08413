#pragma once

#include "libqmlbridge/filetree.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QStringList>

namespace Tavrin::QmlWrapper {

class IFreeSpaceProvider;
class IUsbMountTable;

// What is tested before anything is written to a drive: free space, names already taken at
// the destination and files the drive's file system cannot hold. The space of projects is what
// their copies take on the drive (whole clusters, folder entries). Sizes in megabytes are whole
// mebibytes, rounded down; the byte-exact checks are for decisions. GUI thread, synchronous.
class LIBQMLBRIDGE_EXPORT CExportHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr quint64 NoLimit = ~quint64(0);

    explicit CExportHelper(QObject *parent = nullptr);
    // Neither provider is owned; both must outlive the helper.
    CExportHelper(const IUsbMountTable *mountTable, const IFreeSpaceProvider *freeSpace,
                  QObject *parent = nullptr);
    ~CExportHelper() override;

    Q_INVOKABLE void setExportPath(const QString &path);
    Q_INVOKABLE void setSildraExportMode(bool mode);
    // The folders a viewer export copies with every project.
    void setViewerDirectories(const QString &programDirectory, const QString &launcherDirectory);

    Q_INVOKABLE qint64 exportSpaceAvailable() const;
    Q_INVOKABLE qint64 projectsCumulativeSize(const QStringList &projectPaths) const;
    qint64 projectsCumulativeBytes(const QStringList &projectPaths) const;
    // True when the projects fit into the free space of the export path, to the byte.
    Q_INVOKABLE bool isEnoughSpaceToExportProjects(const QStringList &projectPaths) const;
    Q_INVOKABLE QStringList listProjectsWithConflictingNames(const QStringList &names) const;
    Q_INVOKABLE QStringList destinationPaths(const QStringList &paths) const;
    Q_INVOKABLE QStringList listUncopyableProjects(const QStringList &projectPaths) const;
    Q_INVOKABLE bool isTooLargeForFS(const QString &filePath) const;
    Q_INVOKABLE QString getFileSystemTypeForMountPath(const QString &path) const;
    Q_INVOKABLE qint64 pdfFileSize(const QString &pdfFilePath) const;
    // True when the file's copy, in whole blocks of the drive, fits into the free space of the
    // export path, to the byte.
    Q_INVOKABLE bool isEnoughSpaceToExportFile(const QString &filePath) const;
    Q_INVOKABLE qint64 logosDirectorySize() const;
    Q_INVOKABLE QString globalContactsDBFileName() const;
    Q_INVOKABLE QString globalContactsDBPath() const;
    Q_INVOKABLE qint64 globalContactsDBSize() const;
    // True when the global contact database and the global logos folder fit into the free
    // space of the export path, to the byte.
    Q_INVOKABLE bool isEnoughSpaceToExportContactBook() const;

    quint64 getMaxFileSizeForLocation(const QString &path) const;
    static quint64 maxFileSizeOf(const QString &fileSystemType);
    static bool isFatType(const QString &fileSystemType);

private:
    // The file system at the export path, and how it lays files out.
    QString destinationType() const;
    FileTree::Layout destinationLayout() const;

    const IUsbMountTable *m_mountTable;
    const IFreeSpaceProvider *m_freeSpace;
    QString m_exportPath;
    bool m_sildraExportMode = false;
    QString m_viewerProgramDirectory;
    QString m_viewerLauncherDirectory;
};

} // namespace Tavrin::QmlWrapper
