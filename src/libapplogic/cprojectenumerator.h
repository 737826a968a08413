#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libsharedbase/files/cdirectorysizefinder.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QStringList>

namespace Tavrin::Database {
class CProjectXMLData;
class CProjectXMLReader;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

// The projects under the projects root path: one entry per sub-folder with a readable project
// file, with the folder's size computed in the background. The root folder is watched and the
// list rebuilt when folders come, go or are renamed there. GUI thread.
class LIBAPPLOGIC_EXPORT CProjectEnumerator : public QObject
{
    Q_OBJECT

public:
    explicit CProjectEnumerator(QObject *parent = nullptr);
    ~CProjectEnumerator() override;

    void setProjectsRootPath(const QString &path);
    // Ends with "/" unless empty.
    QString projectsRootPath() const;
    void buildProjectList();
    void updateProjectDataAtPath(const QString &path);

    int projectCount() const;
    // Owned by the enumerator and valid until the next rebuild; null out of range.
    Database::CProjectXMLData *projectXMLData(int index) const;
    QString projectPath(int index) const;

    void processProjectPath(Database::CProjectXMLReader &reader, const QString &path);

signals:
    void enumerationStarted();
    void enumerationEnded();
    void projectSizeCalculated(int index);

private slots:
    void onDirectoryContentsChanged();
    void onProjectSizeCalculated(const QString &path, qulonglong size);

private:
    void clearProjects();
    void watchRoot();

    QString m_projectsRootPath;
    QList<Database::CProjectXMLData *> m_projectData;
    QStringList m_projectPaths;
    QFileSystemWatcher m_watcher;
    Shared::CDirectorySizeFinder m_sizeFinder;
};

} // namespace Tavrin::AppLogic
