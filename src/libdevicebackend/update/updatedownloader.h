#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/update/updatetypes.h"

#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace Velk::Backend {

class UpdateInfoDownloader;
class UpdatePackageDownloader;
class UpdateRequestInfoStorage;

// The update client as the screens and the shell see it: the package list of the last answer,
// whether it offers another version than the installed one, the download of a chosen package
// and the start of the installation. GUI thread.
class LIBDEVICEBACKEND_EXPORT UpdateDownloader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList packages READ getPackages NOTIFY packagesChanged)
    Q_PROPERTY(int downloadProgress READ getDownloadProgress NOTIFY downloadProgressChanged)
    Q_PROPERTY(bool newerVersionAvailable READ isNewerVersionAvailable NOTIFY
                       newerVersionAvailableChanged)

public:
    explicit UpdateDownloader(QObject *parent = nullptr);
    ~UpdateDownloader() override;

    void initialize(std::unique_ptr<UpdateRequestInfoStorage> info);
    bool isInitialized() const { return m_initialized; }
    UpdateInfoDownloader *infoDownloader() const { return m_infoDownloader; }
    UpdatePackageDownloader *packageDownloader() const { return m_packageDownloader; }

    Q_INVOKABLE bool isNewerVersionAvailable() const { return m_newerVersionAvailable; }
    Q_INVOKABLE bool isAlreadyInstalled(const QVariantMap &packageInfo) const;
    Q_INVOKABLE Velk::Backend::UpdateTypes::UpdateErrors latestInfoError() const;
    Q_INVOKABLE Velk::Backend::UpdateTypes::DownloadErrors latestDownloadError() const;

public slots:
    void requestLatestPackages();
    void startDownload(int index);
    void cancelDownload();
    QVariantList getPackages() const { return m_packages; }
    int getDownloadProgress() const;
    void startUpdate();

signals:
    void downloadProgressChanged(int percent);
    void downloadFinished(bool success);
    void downloadFailed(Velk::Backend::UpdateTypes::DownloadErrors error);
    void downloadCanceled();
    void downloadStarted();
    void packagesChanged(QVariantList packages);
    void updateStarted();
    void newerVersionAvailableChanged(bool available);
    void infoDownloadFinished(bool sucsess);
    void errorOccured(Velk::Backend::UpdateTypes::UpdateErrors error);
    void networkError(QNetworkReply::NetworkError error);

private slots:
    void onPackageInfoReceived(QJsonObject packageInfo);

private:
    static QVariantMap reformatPackageInfo(const QJsonObject &packageInfo);
    void setNewerVersionAvailable(bool available);

    UpdateInfoDownloader *m_infoDownloader;
    UpdatePackageDownloader *m_packageDownloader;
    QVariantList m_packages;
    QVariant m_selectedPackage;
    bool m_initialized = false;
    bool m_newerVersionAvailable = false;
};

} // namespace Velk::Backend
