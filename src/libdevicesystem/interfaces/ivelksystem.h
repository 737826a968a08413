/*
 * Collects what concerns the unit as a whole: full stop, identity, touch screen, positioning,
 * software update, temperatures and details of attached devices. State is read through const
 * getters, and commands are slots, so both C++ signals and QML can trigger them. Device details
 * take another path: they go in through one slot and are announced by a separate signal for each
 * kind of device, with no getter for the full set. The class holds no data, so the implementing
 * class must keep getters and signals consistent.
 */
#pragma once

#include "libdevicesystem/interfaces/gpsdata.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace Velk::Library {

// System-wide data and commands. Every operation is pure and the declaration order is the
// order of the virtual table, which other libraries rely on.
class LIBDEVICESYSTEM_EXPORT IVelkSystem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool fullStopActive READ isFullStopActive WRITE setFullStopActive NOTIFY
                       fullStopActiveChanged)
    Q_PROPERTY(qulonglong velkSerialNumber READ getVelkSerialNumber NOTIFY velkSerialNumberChanged)
    Q_PROPERTY(QString uniqueHwId READ getUniqueHwId CONSTANT)
    Q_PROPERTY(QString releaseVersion READ getReleaseVersion CONSTANT)
    Q_PROPERTY(bool touchScreenActive READ isTouchScreenActive WRITE setTouchScreenActive NOTIFY
                       touchScreenStatusChanged)
    Q_PROPERTY(QJsonObject gpsData READ getGpsDataJSON NOTIFY gpsDataChanged)
    Q_PROPERTY(bool gpsEnabled READ isGpsEnabled WRITE setGpsEnabled NOTIFY gpsEnabledChanged)
    Q_PROPERTY(bool updateActivated READ isUpdateActivated NOTIFY updateActivated)
    Q_PROPERTY(float temperatureSoC READ getTemperatureSoC NOTIFY temperatureSoCChanged)
    Q_PROPERTY(float temperatureCarrier READ getTemperatureCarrier NOTIFY temperatureCarrierChanged)
    Q_PROPERTY(bool coreDumpEnabled READ getCoreDumpEnabled WRITE setCoreDumpEnabled NOTIFY
                       coreDumpEnabledChanged)

public:
    using QObject::QObject;
    ~IVelkSystem() override;

    virtual bool isFullStopActive() const = 0;
    virtual qulonglong getVelkSerialNumber() const = 0;
    // This and the release version back CONSTANT properties without a notify signal, so each has
    // to return the same value for the whole life of the object; QML won't learn of a later
    // change.
    virtual QString getUniqueHwId() const = 0;
    virtual QString getReleaseVersion() const = 0;
    virtual bool isTouchScreenActive() const = 0;
    // The same position data is offered in two forms: GpsData for C++ and a JSON object for the
    // gpsData property. An implementation has to update both before it emits gpsDataChanged.
    virtual GpsData getGpsData() const = 0;
    virtual QJsonObject getGpsDataJSON() const = 0;
    virtual bool isGpsEnabled() const = 0;
    // The property and its notify signal are both called updateActivated, and that member name
    // belongs to the signal in C++, so the getter needs a different one.
    virtual bool isUpdateActivated() const = 0;
    virtual float getTemperatureSoC() const = 0;
    virtual float getTemperatureCarrier() const = 0;
    virtual bool getCoreDumpEnabled() const = 0;
    virtual int getProductId() const = 0;
    virtual QString getDeviceName(int nodeId) const = 0;
    // An invokable method rather than a property, so QML gets the answer at the time of the call
    // and no signal tells it to ask again.
    Q_INVOKABLE virtual bool isHardwareKeyboardAvailable() = 0;

public slots:
    // Writes the fullStopActive property; sendFullStopCmd() is a separate operation without an
    // argument, so don't assume that calling one implies the other.
    virtual void setFullStopActive(bool b) = 0;
    virtual void setTouchScreenActive(bool touchScreenActive) = 0;
    // The WRITE function of gpsEnabled. startGps() and stopGps() are separate slots, and the
    // interface itself doesn't tie them to this setting.
    virtual void setGpsEnabled(bool gpsEnabled) = 0;
    virtual void startGps() = 0;
    virtual void stopGps() = 0;
    virtual void startUpdate() = 0;
    virtual void setCoreDumpEnabled(bool enabled) = 0;
    virtual void sendFullStopCmd() = 0;
    // Six of the seven arguments are strings, so swapped ones still compile. The order matches
    // that of the device info signals below, which lets an implementation forward the values one
    // by one.
    virtual void setSystemConfigurationInfo(QString devicename, int nodeid, QString version,
                                            QString deviceid, QString serialnumber,
                                            QString part1serial, QString part2serial) = 0;
    virtual void setSystemCurrentDeviceStatusInfo() = 0;
    virtual void startSoftwareUpdateFromCustomLocation(QString path) = 0;

signals:
    // This and the next signal carry no data and belong to no property, so a receiver has to know
    // for itself what to read again.
    void atexConfigChanged();
    void systemConfigChanged();
    void fullStopActiveChanged(bool activeFullStop);
    void velkSerialNumberChanged(qulonglong velkSerialNumber);
    void touchScreenStatusChanged(bool touchScreenActive);
    // Carries GpsData while the property it announces is a QJsonObject; QML bindings ignore the
    // argument and read getGpsDataJSON() again.
    void gpsDataChanged(Velk::Library::GpsData gpsData);
    void gpsEnabledChanged(bool gpsEnabled);
    void updateActivated(bool update);
    // The five device info signals have the same parameters and differ just in the kind of device,
    // so the signal chosen is what tells a receiver the kind. A new kind needs its own signal and
    // a matching handler.
    void sendCrawlerDeviceInfoToQml(QString deviceName, int nodeId, QString version,
                                    QString deviceId, QString serialNumber, QString part1serial,
                                    QString part2serial);
    void sendCameraDeviceInfoToQml(QString deviceName, int nodeId, QString version,
                                   QString deviceId, QString serialNumber, QString part1serial,
                                   QString part2serial);
    void sendElevatorDeviceInfoToQml(QString deviceName, int nodeId, QString version,
                                     QString deviceId, QString serialNumber, QString part1serial,
                                     QString part2serial);
    void sendExtraLightDeviceInfoToQml(QString deviceName, int nodeId, QString version,
                                       QString deviceId, QString serialNumber, QString part1serial,
                                       QString part2serial);
    void sendReelDeviceInfoToQml(QString deviceName, int nodeId, QString version, QString deviceId,
                                 QString serialNumber, QString part1serial, QString part2serial);
    void temperatureSoCChanged(float temperatureSoC);
    void temperatureCarrierChanged(float temperatureCarrier);
    void coreDumpEnabledChanged(bool enabled);
};

} // namespace Velk::Library
