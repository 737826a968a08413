#include "libdevicebackend/update/updateinfodownloader.h"

#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/update/updaterequestinfostorage.h"
#include "libdevicebackend/update/updateservice.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libmisc/boundedjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>

namespace Velk::Backend {

UpdateInfoDownloader::UpdateInfoDownloader(QObject *parent)
    : QObject(parent), m_apiBaseUrl(UpdateService::baseUrl())
{
    qRegisterMetaType<UpdateTypes::UpdateErrors>("UpdateTypes::UpdateErrors");
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &UpdateInfoDownloader::onTimeout);
}

UpdateInfoDownloader::~UpdateInfoDownloader()
{
    if (m_currentReply) {
        QNetworkReply *reply = m_currentReply;
        m_currentReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

void UpdateInfoDownloader::setUpdateRequestInformation(
        std::unique_ptr<UpdateRequestInfoStorage> info)
{
    m_requestInfo = std::move(info);
}

bool UpdateInfoDownloader::isValidPackageInfo(const QJsonObject &info)
{
    static const struct
    {
        const char *key;
        QJsonValue::Type type;
    } Members[] = {
            {"Id", QJsonValue::String},           {"Product", QJsonValue::String},
            {"CreationDate", QJsonValue::String}, {"Type", QJsonValue::Double},
            {"Version", QJsonValue::String},      {"Url", QJsonValue::String},
            {"Packagesize", QJsonValue::Double},  {"Md5", QJsonValue::String},
            {"ReleaseNote", QJsonValue::String},
    };
    for (const auto &member : Members) {
        if (info.value(QLatin1String(member.key)).type() != member.type)
            return false;
    }
    return true;
}

void UpdateInfoDownloader::requestPackageList()
{
    if (!isRequestPending())
        requestPackageInformation();
}

void UpdateInfoDownloader::requestLatestPackage()
{
    if (!isRequestPending())
        requestPackageInformation();
}

void UpdateInfoDownloader::setLatestError(UpdateTypes::UpdateErrors error)
{
    m_latestError = error;
    emit errorOccured(error);
}

void UpdateInfoDownloader::refillFromDeviceSystem()
{
    const auto &devices = Velk::Measurement::MeasurementDevices::current();
    Velk::Library::IVelkSystem *system = devices.system ? devices.system() : nullptr;
    if (!system)
        return;
    if (!m_requestInfo)
        m_requestInfo = std::make_unique<UpdateRequestInfoStorage>();
    m_requestInfo->setDeviceSerialnumber(QString::number(system->getVelkSerialNumber()));
    m_requestInfo->setDeviceHwFingerprint(system->getUniqueHwId());
    m_requestInfo->setDeviceVersion(QLatin1Char('V') + system->getReleaseVersion());
    m_requestInfo->setProduct(system->getProductId());
}

void UpdateInfoDownloader::requestPackageInformation()
{
    if (isRequestPending())
        return;
    if (!m_requestInfo || !m_requestInfo->isDeviceInfoValid())
        refillFromDeviceSystem();
    if (!m_requestInfo || !m_requestInfo->isDeviceInfoValid()) {
        setLatestError(UpdateTypes::DEVICE_INFO_NOT_VALIDE);
        emit infoDownloadFinished(false);
        return;
    }
    QNetworkRequest request{QUrl(packageListUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/json; charset=utf-8"));
    const QByteArray body = m_requestInfo->toJsonDocument().toJson(QJsonDocument::Indented);
    m_receiveBuffer.clear();
    m_currentReply = m_networkManager.post(request, body);
    connect(m_currentReply, &QNetworkReply::readyRead, this,
            &UpdateInfoDownloader::readPackageInfoStream);
    connect(m_currentReply, &QNetworkReply::finished, this,
            &UpdateInfoDownloader::parseReceivedPackageInfos);
    connect(m_currentReply, &QNetworkReply::errorOccurred, this,
            &UpdateInfoDownloader::onNetworkError);
    m_timeout.start(m_requestTimeoutMs);
    emit updateRequested();
}

void UpdateInfoDownloader::readPackageInfoStream()
{
    if (!m_currentReply || sender() != m_currentReply)
        return;
    const qint64 available = m_currentReply->bytesAvailable();
    if (m_receiveBuffer.size() + available > m_maxResponseSize) {
        setLatestError(UpdateTypes::UPDATEPACKAGE_TO_BIG);
        cancelCurrentRequest();
        return;
    }
    m_receiveBuffer.append(m_currentReply->read(available));
}

bool UpdateInfoDownloader::isPackageInfoListPending() const
{
    return m_currentReply && m_currentReply->url() == QUrl(packageListUrl());
}

void UpdateInfoDownloader::parseReceivedPackageInfos()
{
    if (!m_currentReply || sender() != m_currentReply)
        return;
    if (m_currentReply->error() != QNetworkReply::NoError)
        return; // onNetworkError ends it
    if (m_currentReply->bytesAvailable() > 0) {
        readPackageInfoStream();
        if (!m_currentReply)
            return;
    }
    Tavrin::Misc::JsonLimits limits;
    limits.maximumBytes = m_maxResponseSize;
    const QJsonDocument document =
            Tavrin::Misc::BoundedJson::parse(m_receiveBuffer, nullptr, limits);
    if (document.isArray() && isPackageInfoListPending()) {
        const QJsonArray packages = document.array();
        for (const QJsonValue &element : packages) {
            if (!element.isObject())
                continue;
            const QJsonObject info = element.toObject();
            if (isValidPackageInfo(info))
                emit packageInfoReceived(info);
            else
                setLatestError(UpdateTypes::PACKAGE_NOT_VALIDE);
        }
        endRequest(true);
        return;
    }
    qCritical().noquote() << "UpdateInfoDownloader update error: server response is not ok:"
                          << QString::fromUtf8(m_receiveBuffer.left(LoggedAnswerBytes))
                          << (m_receiveBuffer.size() > LoggedAnswerBytes
                                      ? QStringLiteral("... (%1 bytes)").arg(m_receiveBuffer.size())
                                      : QString());
    if (m_latestError != UpdateTypes::NETWORK_ERROR)
        setLatestError(UpdateTypes::WRONG_SERVER_RESPONSE);
    cancelCurrentRequest();
}

void UpdateInfoDownloader::onNetworkError(QNetworkReply::NetworkError error)
{
    if (!m_currentReply || sender() != m_currentReply)
        return;
    setLatestError(UpdateTypes::NETWORK_ERROR);
    cancelCurrentRequest();
    emit networkError(error);
}

void UpdateInfoDownloader::onTimeout()
{
    if (!m_currentReply)
        return;
    setLatestError(UpdateTypes::NETWORK_ERROR);
    cancelCurrentRequest();
}

void UpdateInfoDownloader::endRequest(bool success)
{
    m_timeout.stop();
    QNetworkReply *reply = m_currentReply;
    m_currentReply = nullptr;
    if (reply) {
        reply->disconnect(this);
        if (!success && reply->isRunning() && reply->error() == QNetworkReply::NoError)
            reply->abort();
        reply->deleteLater();
    }
    if (success)
        m_latestError = UpdateTypes::SUCCESS;
    emit infoDownloadFinished(success);
}

void UpdateInfoDownloader::cancelCurrentRequest()
{
    if (!m_currentReply)
        return;
    if (m_latestError == UpdateTypes::SUCCESS)
        setLatestError(UpdateTypes::UNDEFINED);
    endRequest(false);
}

} // namespace Velk::Backend
