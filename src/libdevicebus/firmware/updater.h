#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace velk {
namespace devicelib {

class CanNodeUpdater;
class Device;
class FirmwareUpdate;
class System;

// The process-wide firmware updater: loads an image file and flashes it into one device at a
// time through a CanNodeUpdater, reporting progress. A child of the registry; GUI thread.
class LIBDEVICEBUS_EXPORT Updater : public QObject
{
    Q_OBJECT
public:
    enum Status {
        Status_Idle = 0,
        Status_WaitingForBLStatusACK = 1,
        Status_WaitingForAppResetACK = 2,
        Status_WaitingForAppReset = 3,
        Status_WaitingForBLStart = 4,
        Status_WaitingForBLDeviceId = 5,
        Status_WaitingForBLCancelDownloadACK = 6,
        Status_DownloadInit = 7,
        Status_Downloading = 8,
        Status_DownloadCompletedWaiting = 9,
        Status_DownloadCompleted = 10,
        Status_WaitingForSoftwareStart = 11,
        Status_WaitingForSoftwareStartDeviceId = 12
    };
    Q_ENUM(Status)

    static Updater *getInstance(System *system);
    static Updater *getInstance();
    ~Updater() override;

signals:
    void loaded(QVariantMap metaInfo);
    void started();
    void finished();
    // A FirmwareFileLoader::ErrorCode while loading, a CanNodeUpdater::ErrorCode after.
    void error(int err);
    void progress(int percent);

public slots:
    void start(velk::devicelib::Device *device, const QString &filename);
    bool load(const QString &filename);
    void start(velk::devicelib::Device *device);
    void cancel();
    bool isUpdating();

private slots:
    void transmit();
    void finish();
    void calcProgress(uint transmitted, uint total);

private:
    explicit Updater(System *system);

    System *m_system;
    CanNodeUpdater *m_engine = nullptr;
    QMutex m_mutex;
    QPointer<Device> m_device;
    FirmwareUpdate *m_image = nullptr;
    int m_lastPercent = -1;
};

} // namespace devicelib
} // namespace velk
