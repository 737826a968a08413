#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace Tavrin::AppLogic {
class CProjectEnumerator;
}

namespace Tavrin::QmlWrapper {

class IFreeSpaceProvider;

// The checks before project folders are copied from a drive into the projects root: which
// picks lack a database (none named, one outside the project, missing, empty or not SQLite),
// whether their copies fit in whole blocks, and which names clash on the unit or among the
// picks. A picked viewer export stands for the project folder inside it. Informs only; the
// import command decides. GUI thread, synchronous.
class LIBQMLBRIDGE_EXPORT CProjectImportHelper : public QObject
{
    Q_OBJECT

public:
    // Over the core application's projects root and enumerator.
    explicit CProjectImportHelper(QObject *parent = nullptr);
    // The free space provider is not owned and must outlive the helper.
    CProjectImportHelper(const QString &projectsRootPath, AppLogic::CProjectEnumerator *enumerator,
                         const IFreeSpaceProvider *freeSpace, QObject *parent = nullptr);
    ~CProjectImportHelper() override;

    Q_INVOKABLE void setImportProjectPaths(const QStringList &sourcePaths);
    Q_INVOKABLE QStringList getRealProjectsPaths(const QStringList &paths) const;
    Q_INVOKABLE QStringList getRealProjectsNames(const QStringList &paths) const;
    Q_INVOKABLE QStringList getNewProjectsPaths(const QStringList &paths) const;
    Q_INVOKABLE QStringList projectPathsWithoutDatabaseFiles() const;
    Q_INVOKABLE bool isEnoughSpaceToImportProjects() const;
    Q_INVOKABLE QStringList listProjectsWithConflictingNames() const;
    Q_INVOKABLE QStringList getProjectNames() const;
    Q_INVOKABLE QStringList getNewProjectPaths() const;
    Q_INVOKABLE void updateProjectsList();
    Q_INVOKABLE qint64 projectsCumulativeSize() const;
    Q_INVOKABLE qint64 importSpaceAvailable() const;
    Q_INVOKABLE QStringList listUncopyableProjects() const;
    Q_INVOKABLE QStringList listProjectsWithConflictingInterNames() const;
    // The picks whose folder names no project may have on the unit (a leading "." hides it).
    Q_INVOKABLE QStringList listProjectsWithInvalidNames() const;

private:
    struct Resolved
    {
        QString path; // empty for a viewer export without a project
        QString name;
    };
    static Resolved resolve(const QString &path);
    static bool hasDatabase(const QString &projectPath);
    qint64 sourceBytes() const;

    QString m_projectsRootPath;
    QPointer<AppLogic::CProjectEnumerator> m_enumerator;
    const IFreeSpaceProvider *m_freeSpace;
    QStringList m_sourcePaths;
    QStringList m_projectNames;
    QStringList m_newProjectPaths;
};

} // namespace Tavrin::QmlWrapper
