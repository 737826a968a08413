#include "libdevicebackend/update/updatenotifier.h"

#include "libdevicebackend/update/updatedownloader.h"
#include "libnetcontrol/networkmanager.h"
#include "libsettings/capplicationsettings.h"

#include <QNetworkConfigurationManager>

namespace Velk::Backend {

namespace {

const QString MuteKey = QStringLiteral("VELK_UPDATE_MUTE_UNTIL_DATE");
const QString BlockKey = QStringLiteral("VELK_UPDATE_BLOCK_VERSION");

QString readSetting(const QString &key, const QString &fallback)
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    return settings ? settings->getCustomSetting(key, fallback) : fallback;
}

void writeSetting(const QString &key, const QString &value)
{
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        settings->setCustomSetting(key, value);
}

} // namespace

UpdateNotifier::UpdateNotifier(UpdateDownloader *downloader, QObject *parent)
    : QObject(parent), m_downloader(downloader)
{
    m_connectivityWatcher.setInterval(ConnectivityIntervalMs);
    m_updateWatcher.setInterval(UpdateIntervalMs);
    connect(&m_connectivityWatcher, &QTimer::timeout, this,
            &UpdateNotifier::onConnectivityWatcherTimeout);
    connect(&m_updateWatcher, &QTimer::timeout, this, &UpdateNotifier::onUpdateWatcherTimeout);
    if (m_downloader) {
        connect(m_downloader, &UpdateDownloader::newerVersionAvailableChanged, this,
                &UpdateNotifier::onNewerVersionAvailableChanged);
    }
    m_online = []() {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QNetworkConfigurationManager *manager =
                Tavrin::Network::NetworkManager::getNetworkConfigurationManager();
        return manager && manager->isOnline();
        QT_WARNING_POP
    };
    m_today = []() {
        return QDate::currentDate();
    };
}

void UpdateNotifier::setOnlineProbe(std::function<bool()> online)
{
    m_online = std::move(online);
}

void UpdateNotifier::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
}

void UpdateNotifier::setIntervals(int connectivityMs, int updateMs)
{
    m_connectivityWatcher.setInterval(connectivityMs);
    m_updateWatcher.setInterval(updateMs);
}

QDate UpdateNotifier::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

void UpdateNotifier::delayedInitialization()
{
    if (m_initialized)
        return;
    m_initialized = true;
    onConnectivityWatcherTimeout();
    m_connectivityWatcher.start();
}

void UpdateNotifier::onConnectivityWatcherTimeout()
{
    if (!m_initialized || !(m_online && m_online())) {
        m_updateWatcher.stop();
        return;
    }
    if (!m_enabled || m_updateWatcher.isActive())
        return;
    onUpdateWatcherTimeout();
    m_updateWatcher.start();
}

void UpdateNotifier::onUpdateWatcherTimeout()
{
    if (m_enabled && m_downloader && m_downloader->isInitialized())
        m_downloader->requestLatestPackages();
}

void UpdateNotifier::onNewerVersionAvailableChanged(bool available)
{
    if (!available || !m_downloader)
        return;
    const QVariantList packages = m_downloader->getPackages();
    if (packages.isEmpty())
        return;
    const QVariantMap newest = packages.first().toMap();
    if (isUpdatingMuted() || isPackageBlocked(newest))
        return;
    emit newerVersionAvailable(newest);
}

bool UpdateNotifier::isUpdatingMuted() const
{
    const QString text = readSetting(MuteKey, today().toString(Qt::TextDate));
    const QDate until = QDate::fromString(text, Qt::TextDate);
    return until.isValid() && today() < until;
}

bool UpdateNotifier::isPackageBlocked(const QVariantMap &packageInfo) const
{
    return readSetting(BlockKey, QStringLiteral("none")).toLower()
           == packageInfo.value(QStringLiteral("Version")).toString().toLower();
}

void UpdateNotifier::remindMeLater()
{
    writeSetting(MuteKey, today().addDays(1).toString(Qt::TextDate));
}

void UpdateNotifier::rejectUpdate()
{
    if (!m_downloader)
        return;
    const QVariantList packages = m_downloader->getPackages();
    if (packages.isEmpty())
        return;
    writeSetting(BlockKey, packages.first().toMap().value(QStringLiteral("Version")).toString());
}

void UpdateNotifier::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

} // namespace Velk::Backend
