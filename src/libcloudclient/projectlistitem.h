#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QDateTime>
#include <QObject>

namespace Tavrin::Web {

// One project of the cloud screen's lists, on the unit and/or in the cloud, with the state of
// its transfer. GUI thread only.
class LIBCLOUDCLIENT_EXPORT ProjectListItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    Q_PROPERTY(QString projectName READ projectName WRITE setProjectName NOTIFY projectNameChanged)
    Q_PROPERTY(QDateTime creationDate READ creationDate WRITE setCreationDate NOTIFY
                       creationDateChanged)
    Q_PROPERTY(QString creationDateFormattedString READ creationDateFormattedString NOTIFY
                       creationDateChanged)
    Q_PROPERTY(quint64 projectSizeLocal READ diskUsageLocal WRITE setDiskUsageLocal NOTIFY
                       diskUsageLocalChanged)
    Q_PROPERTY(QString projectSizeLocalFormattedString READ diskUsageLocalFormattedString NOTIFY
                       diskUsageLocalChanged)
    Q_PROPERTY(quint64 projectSizeWeb READ diskUsageWeb WRITE setDiskUsageWeb NOTIFY
                       diskUsageWebChanged)
    Q_PROPERTY(QString projectSizeWebFormattedString READ diskUsageWebFormattedString NOTIFY
                       diskUsageWebChanged)
    Q_PROPERTY(QString projectPath READ projectPath WRITE setProjectPath NOTIFY projectPathChanged)
    Q_PROPERTY(QString projectFolderNameWeb READ projectFolderNameWeb WRITE setProjectFolderNameWeb
                       NOTIFY projectFolderNameWebChanged)
    Q_PROPERTY(unsigned int uploadProgress READ uploadProgress WRITE setUploadProgress NOTIFY
                       uploadProgressChanged)
    Q_PROPERTY(unsigned int uploadId READ uploadId WRITE setUploadId NOTIFY uploadIdChanged)
    Q_PROPERTY(bool uploadActive READ uploadActive WRITE setUploadActive NOTIFY uploadActiveChanged)
    Q_PROPERTY(unsigned int downloadProgress READ downloadProgress WRITE setDownloadProgress NOTIFY
                       downloadProgressChanged)
    Q_PROPERTY(unsigned int downloadId READ downloadId WRITE setDownloadId NOTIFY downloadIdChanged)
    Q_PROPERTY(bool downloadActive READ downloadActive WRITE setDownloadActive NOTIFY
                       downloadActiveChanged)
    Q_PROPERTY(bool projectSelected READ projectSelected WRITE setProjectSelected NOTIFY
                       projectSelectedChanged)

public:
    explicit ProjectListItem(QObject *parent = nullptr);

    QString projectId() const { return m_projectId; }
    void setProjectId(const QString &value);
    QString projectName() const { return m_projectName; }
    void setProjectName(const QString &value);
    QDateTime creationDate() const { return m_creationDate; }
    void setCreationDate(const QDateTime &value);
    QString creationDateFormattedString() const;
    quint64 diskUsageLocal() const { return m_diskUsageLocal; }
    void setDiskUsageLocal(quint64 value);
    QString diskUsageLocalFormattedString() const;
    quint64 diskUsageWeb() const { return m_diskUsageWeb; }
    void setDiskUsageWeb(quint64 value);
    QString diskUsageWebFormattedString() const;
    QString projectPath() const { return m_projectPath; }
    void setProjectPath(const QString &value);
    QString projectFolderNameWeb() const { return m_projectFolderNameWeb; }
    void setProjectFolderNameWeb(const QString &value);
    unsigned int uploadProgress() const { return m_uploadProgress; }
    void setUploadProgress(unsigned int value);
    unsigned int uploadId() const { return m_uploadId; }
    void setUploadId(unsigned int value);
    bool uploadActive() const { return m_uploadActive; }
    void setUploadActive(bool value);
    unsigned int downloadProgress() const { return m_downloadProgress; }
    void setDownloadProgress(unsigned int value);
    unsigned int downloadId() const { return m_downloadId; }
    void setDownloadId(unsigned int value);
    bool downloadActive() const { return m_downloadActive; }
    void setDownloadActive(bool value);
    bool projectSelected() const { return m_projectSelected; }
    void setProjectSelected(bool value);
    QString webProjectId() const { return m_webProjectId; }
    void setWebProjectId(const QString &value);

    // Bytes as mebibytes with two decimals ("%4.2f").
    static QString formattedSize(quint64 bytes);

signals:
    void projectIdChanged();
    void projectNameChanged();
    void creationDateChanged();
    void creationDateFormattedStringChanged();
    void diskUsageLocalChanged();
    void diskUsageWebChanged();
    void projectPathChanged();
    void projectFolderNameWebChanged();
    void uploadProgressChanged();
    void uploadIdChanged();
    void uploadActiveChanged();
    void downloadProgressChanged();
    void downloadIdChanged();
    void downloadActiveChanged();
    void projectSelectedChanged();
    void webProjectIdChanged();

private:
    template<typename T>
    void store(T &field, const T &value, void (ProjectListItem::*notify)());

    QString m_projectId;
    QString m_projectName;
    QDateTime m_creationDate;
    quint64 m_diskUsageLocal = 0;
    quint64 m_diskUsageWeb = 0;
    QString m_projectPath;
    QString m_projectFolderNameWeb;
    unsigned int m_uploadProgress = 0;
    unsigned int m_uploadId = 0;
    bool m_uploadActive = false;
    unsigned int m_downloadProgress = 0;
    unsigned int m_downloadId = 0;
    bool m_downloadActive = false;
    bool m_projectSelected = false;
    QString m_webProjectId;
};

} // namespace Tavrin::Web

Q_DECLARE_METATYPE(Tavrin::Web::ProjectListItem *)
