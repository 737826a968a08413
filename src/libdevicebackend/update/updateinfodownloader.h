#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/update/updatetypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#include <memory>

namespace Velk::Backend {

class UpdateRequestInfoStorage;

// Asks the update service which packages exist for this unit: one POST at a time, the answer
// bounded in size and time, each package object checked before it is passed on. GUI thread.
class LIBDEVICEBACKEND_EXPORT UpdateInfoDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxResponseSize = 10000000;
    static constexpr int RequestTimeoutMs = 10000;
    // The part of a wrong answer that goes into the log.
    static constexpr int LoggedAnswerBytes = 1024;

    explicit UpdateInfoDownloader(QObject *parent = nullptr);
    ~UpdateInfoDownloader() override;

    void setUpdateRequestInformation(std::unique_ptr<UpdateRequestInfoStorage> info);
    const UpdateRequestInfoStorage *requestInformation() const { return m_requestInfo.get(); }
    UpdateTypes::UpdateErrors latestError() const { return m_latestError; }
    // The request's time-out; injectable for tests.
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
    QString packageListUrl() const { return m_apiBaseUrl + m_packageListPath; }

    static bool isValidPackageInfo(const QJsonObject &info);

public slots:
    void requestPackageList();
    void requestLatestPackage();
    void cancelCurrentRequest();
    bool isRequestPending() const { return m_currentReply != nullptr; }

signals:
    void updateRequested();
    void packageInfoReceived(QJsonObject packageInfo);
    void infoDownloadFinished(bool sucsess);
    void networkError(QNetworkReply::NetworkError error);
    void errorOccured(Velk::Backend::UpdateTypes::UpdateErrors error);

private slots:
    void parseReceivedPackageInfos();
    void readPackageInfoStream();
    bool isPackageInfoListPending() const;
    void requestPackageInformation();
    void onNetworkError(QNetworkReply::NetworkError error);
    void onTimeout();

private:
    void setLatestError(UpdateTypes::UpdateErrors error);
    void refillFromDeviceSystem();
    void endRequest(bool success);

    QString m_apiBaseUrl;
    QString m_packageListPath = QStringLiteral("Download/GetPackageList");
    QNetworkAccessManager m_networkManager;
    QByteArray m_receiveBuffer;
    qint64 m_maxResponseSize = MaxResponseSize;
    QNetworkReply *m_currentReply = nullptr;
    std::unique_ptr<UpdateRequestInfoStorage> m_requestInfo;
    UpdateTypes::UpdateErrors m_latestError = UpdateTypes::SUCCESS;
    // One time-out per request, stopped when the request ends.
    QTimer m_timeout;
    int m_requestTimeoutMs = RequestTimeoutMs;
};

} // namespace Velk::Backend
