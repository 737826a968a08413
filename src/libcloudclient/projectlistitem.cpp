#include "libcloudclient/projectlistitem.h"

#include "libsharedbase/units/cconversionservices.h"

namespace Tavrin::Web {

ProjectListItem::ProjectListItem(QObject *parent) : QObject(parent) { }

template<typename T>
void ProjectListItem::store(T &field, const T &value, void (ProjectListItem::*notify)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*notify)();
}

QString ProjectListItem::formattedSize(quint64 bytes)
{
    return QString::asprintf("%4.2f", double(Shared::CConversionServices::toMegabytes(bytes)));
}

QString ProjectListItem::creationDateFormattedString() const
{
    if (m_creationDate.isNull())
        return QStringLiteral("N/A");
    return m_creationDate.date().toString(Qt::TextDate);
}

QString ProjectListItem::diskUsageLocalFormattedString() const
{
    return formattedSize(m_diskUsageLocal);
}

QString ProjectListItem::diskUsageWebFormattedString() const
{
    return formattedSize(m_diskUsageWeb);
}

void ProjectListItem::setProjectId(const QString &value)
{
    store(m_projectId, value, &ProjectListItem::projectIdChanged);
}
void ProjectListItem::setProjectName(const QString &value)
{
    store(m_projectName, value, &ProjectListItem::projectNameChanged);
}
void ProjectListItem::setCreationDate(const QDateTime &value)
{
    store(m_creationDate, value, &ProjectListItem::creationDateChanged);
}
void ProjectListItem::setDiskUsageLocal(quint64 value)
{
    store(m_diskUsageLocal, value, &ProjectListItem::diskUsageLocalChanged);
}
void ProjectListItem::setDiskUsageWeb(quint64 value)
{
    store(m_diskUsageWeb, value, &ProjectListItem::diskUsageWebChanged);
}
void ProjectListItem::setProjectPath(const QString &value)
{
    store(m_projectPath, value, &ProjectListItem::projectPathChanged);
}
void ProjectListItem::setProjectFolderNameWeb(const QString &value)
{
    store(m_projectFolderNameWeb, value, &ProjectListItem::projectFolderNameWebChanged);
}
void ProjectListItem::setUploadProgress(unsigned int value)
{
    store(m_uploadProgress, value, &ProjectListItem::uploadProgressChanged);
}
void ProjectListItem::setUploadId(unsigned int value)
{
    store(m_uploadId, value, &ProjectListItem::uploadIdChanged);
}
void ProjectListItem::setUploadActive(bool value)
{
    store(m_uploadActive, value, &ProjectListItem::uploadActiveChanged);
}
void ProjectListItem::setDownloadProgress(unsigned int value)
{
    store(m_downloadProgress, value, &ProjectListItem::downloadProgressChanged);
}
void ProjectListItem::setDownloadId(unsigned int value)
{
    store(m_downloadId, value, &ProjectListItem::downloadIdChanged);
}
void ProjectListItem::setDownloadActive(bool value)
{
    store(m_downloadActive, value, &ProjectListItem::downloadActiveChanged);
}
void ProjectListItem::setProjectSelected(bool value)
{
    store(m_projectSelected, value, &ProjectListItem::projectSelectedChanged);
}
void ProjectListItem::setWebProjectId(const QString &value)
{
    store(m_webProjectId, value, &ProjectListItem::webProjectIdChanged);
}

} // namespace Tavrin::Web
