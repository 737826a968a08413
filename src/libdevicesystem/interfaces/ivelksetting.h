#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>
#include <QString>

namespace Velk::Library {

// Device settings of the control unit: factory reset, photo format, brightness, HDMI, screen
// orientation, export and import of user settings and external lists. Every operation is pure
// and the declaration order is the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ResetType factoryReset READ getActiveFactoryReset NOTIFY factoryResetChanged)
    Q_PROPERTY(QString pictureFormat READ getPictureFormat WRITE setPictureFormat NOTIFY
                       pictureFormatChanged)
    // int over the signed 8-bit operations: QML would show a signed char as a character.
    Q_PROPERTY(int displayBrightness READ getDisplayBrightness WRITE setDisplayBrightness NOTIFY
                       displayBrightnessChanged)
    Q_PROPERTY(HdmiState hdmiState READ getHdmiState WRITE setHdmiState NOTIFY hdmiStateChanged)
    Q_PROPERTY(OrientationMode displayOrientation READ getDisplayOrientation WRITE
                       setDisplayOrientation NOTIFY displayOrientationChanged)
    Q_PROPERTY(bool mirroringOrLiveEnabled READ getMirroringOrLiveEnabled WRITE
                       setMirroringOrLiveEnabled NOTIFY mirroringOrLiveEnabledChanged)

public:
    enum class HdmiState { Off = 0, LiveStreaming = 1, Mirroring = 2, MirroringOrLive = 3 };
    Q_ENUM(HdmiState)
    // Bits of a factory reset; deliberately not declared as flags, QML sees the listed values.
    enum ResetType {
        ResetNone = 0,
        ResetLocale = 1,
        ResetDeviceSettings = 2,
        ResetMerivane = 4,
        ResetTimeZone = 8,
        ResetOSD = 16,
        ResetAll = 255
    };
    Q_ENUM(ResetType)
    enum class OrientationMode { Auto = 0, Up = 1, Down = 2 };
    Q_ENUM(OrientationMode)

    using QObject::QObject;
    ~IVelkSetting() override;

    virtual ResetType getActiveFactoryReset() const = 0;
    virtual QString getPictureFormat() const = 0;
    virtual signed char getDisplayBrightness() const = 0;
    virtual HdmiState getHdmiState() const = 0;
    virtual OrientationMode getDisplayOrientation() const = 0;
    virtual bool getMirroringOrLiveEnabled() const = 0;

public slots:
    virtual bool startFactoryReset(Velk::Library::IVelkSetting::ResetType eFactoryReset) = 0;
    virtual QString exportPrepareDirectory(const QString &path) = 0;
    virtual QString exportPrepareExternalListsDirectory(const QString &path) = 0;
    virtual bool exportUserSettings(const QString &path) = 0;
    virtual bool exportExternalLists(const QString &path) = 0;
    virtual bool exportUserContactBookCheckPrecondiction(const QString &path) = 0;
    virtual bool importUserSettings(const QString &path) = 0;
    virtual bool importExternalLists(const QString &path) = 0;
    virtual void setPictureFormat(QString ePictureFormat) = 0;
    virtual void setDisplayBrightness(signed char displayBrightness) = 0;
    virtual void setHdmiState(Velk::Library::IVelkSetting::HdmiState hdmiState) = 0;
    virtual void setDisplayOrientation(
            Velk::Library::IVelkSetting::OrientationMode orientation) = 0;
    virtual void onPanelOrientationChanged(bool orientation) = 0;
    virtual void setMirroringOrLiveEnabled(bool mirroringOrLive) = 0;

signals:
    void factoryResetChanged(Velk::Library::IVelkSetting::ResetType eFactoryReset);
    void pictureFormatChanged(QString ePictureFormat);
    void displayBrightnessChanged(signed char displayBrightness);
    void hdmiStateChanged(Velk::Library::IVelkSetting::HdmiState hdmiState);
    void displayOrientationChanged(Velk::Library::IVelkSetting::OrientationMode displayOrientation);
    void mirroringOrLiveEnabledChanged(bool mirroringOrLive);
};

} // namespace Velk::Library
