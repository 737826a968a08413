#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace Velk::Backend {

class UpdateDownloader;

// Asks for the package list every 5 minutes while the network is up and raises one
// notification per run when another version than the installed one is offered, unless the
// operator asked to be reminded later or rejected that version. GUI thread.
class LIBDEVICEBACKEND_EXPORT UpdateNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    static constexpr int ConnectivityIntervalMs = 30000;
    static constexpr int UpdateIntervalMs = 300000;

    explicit UpdateNotifier(UpdateDownloader *downloader, QObject *parent = nullptr);

    Q_INVOKABLE bool isInitialized() const { return m_initialized; }
    Q_INVOKABLE bool isEnabled() const { return m_enabled; }
    bool isUpdateWatcherRunning() const { return m_updateWatcher.isActive(); }

    // Injectable for tests: the network state, today's date and the two periods.
    void setOnlineProbe(std::function<bool()> online);
    void setToday(std::function<QDate()> today);
    void setIntervals(int connectivityMs, int updateMs);

    bool isUpdatingMuted() const;
    bool isPackageBlocked(const QVariantMap &packageInfo) const;

public slots:
    void rejectUpdate();
    void remindMeLater();
    void delayedInitialization();
    void setEnabled(bool enabled);

signals:
    void newerVersionAvailable(QVariantMap packageInfo);
    void enabledChanged(bool enabled);

private slots:
    void onConnectivityWatcherTimeout();
    void onUpdateWatcherTimeout();
    void onNewerVersionAvailableChanged(bool available);

private:
    QDate today() const;

    UpdateDownloader *m_downloader;
    QTimer m_connectivityWatcher;
    QTimer m_updateWatcher;
    bool m_initialized = false;
    bool m_enabled = true;
    std::function<bool()> m_online;
    std::function<QDate()> m_today;
};

} // namespace Velk::Backend
