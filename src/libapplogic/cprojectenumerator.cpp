#include "libapplogic/cprojectenumerator.h"

#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"

#include <QDir>

#include <memory>

namespace Tavrin::AppLogic {

using Database::CProjectXMLData;
using Database::CProjectXMLReader;

CProjectEnumerator::CProjectEnumerator(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &CProjectEnumerator::onDirectoryContentsChanged);
    connect(&m_sizeFinder, &Shared::CDirectorySizeFinder::gotSizeOfPath, this,
            &CProjectEnumerator::onProjectSizeCalculated);
}

CProjectEnumerator::~CProjectEnumerator()
{
    clearProjects();
}

void CProjectEnumerator::clearProjects()
{
    qDeleteAll(m_projectData);
    m_projectData.clear();
    m_projectPaths.clear();
}

void CProjectEnumerator::setProjectsRootPath(const QString &path)
{
    m_projectsRootPath = path;
    buildProjectList();
}

// A root that is made after it was set (a fresh card, whose first project creates it) or made
// again (a card taken out and put back) has no watch until it exists: each rebuild puts it back.
void CProjectEnumerator::watchRoot()
{
    if (m_projectsRootPath.isEmpty() || !QFileInfo(m_projectsRootPath).isDir())
        return;
    const QString root = QDir(m_projectsRootPath).absolutePath();
    for (const QString &watched : m_watcher.directories()) {
        if (QDir(watched).absolutePath() == root)
            return;
    }
    m_watcher.addPath(m_projectsRootPath);
}

QString CProjectEnumerator::projectsRootPath() const
{
    if (m_projectsRootPath.isEmpty() || m_projectsRootPath.endsWith(QLatin1Char('/')))
        return m_projectsRootPath;
    return m_projectsRootPath + QLatin1Char('/');
}

void CProjectEnumerator::buildProjectList()
{
    emit enumerationStarted();
    clearProjects();
    watchRoot();
    if (!m_projectsRootPath.isEmpty()) {
        const QStringList names =
                QDir(m_projectsRootPath)
                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        CProjectXMLReader reader;
        const QString root = projectsRootPath();
        for (const QString &name : names)
            processProjectPath(reader, root + name + QLatin1Char('/'));
    }
    emit enumerationEnded();
}

void CProjectEnumerator::processProjectPath(CProjectXMLReader &reader, const QString &path)
{
    auto data = std::make_unique<CProjectXMLData>();
    if (!reader.readFile(Database::CDBFileSystemUtils::projectXMLFileNameFromProjectPath(path),
                         *data))
        return;
    m_projectData.append(data.release());
    m_projectPaths.append(path);
    m_sizeFinder.startDirectorySizeCalculation(path);
}

void CProjectEnumerator::updateProjectDataAtPath(const QString &path)
{
    emit enumerationStarted();
    const int index = m_projectPaths.indexOf(path);
    if (index >= 0) {
        auto data = std::make_unique<CProjectXMLData>();
        if (CProjectXMLReader().readFile(
                    Database::CDBFileSystemUtils::projectXMLFileNameFromProjectPath(path), *data)) {
            delete m_projectData[index];
            m_projectData[index] = data.release();
        }
    }
    emit enumerationEnded();
}

int CProjectEnumerator::projectCount() const
{
    return m_projectData.size();
}

CProjectXMLData *CProjectEnumerator::projectXMLData(int index) const
{
    return index >= 0 && index < m_projectData.size() ? m_projectData.at(index) : nullptr;
}

QString CProjectEnumerator::projectPath(int index) const
{
    return index >= 0 && index < m_projectPaths.size() ? m_projectPaths.at(index) : QString();
}

void CProjectEnumerator::onDirectoryContentsChanged()
{
    buildProjectList();
}

void CProjectEnumerator::onProjectSizeCalculated(const QString &path, qulonglong size)
{
    const int index = m_projectPaths.indexOf(path);
    if (index < 0)
        return;
    m_projectData.at(index)->setProjectSize(size);
    emit projectSizeCalculated(index);
}

} // namespace Tavrin::AppLogic
