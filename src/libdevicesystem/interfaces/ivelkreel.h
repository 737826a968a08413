/*
 * Puts the reel's drive, counters and options behind one abstract QObject, and adds a second,
 * signal-only class for a temperature sensor. Most reel values follow one path: a property
 * assignment in QML or a C++ call reaches the setter, the implementing class applies it, and a
 * signal makes listeners read the getter again. Some signals carry the new value and others don't,
 * so check the signature before relying on an argument. The setters aren't slots, so QML reaches
 * them by assigning properties, not by calling them.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// The cable reel: drive, distance counters and automatic stop, video input, unwind delay, active
// control, trade fair mode, cable speed. Every operation is pure and the declaration order is
// the order of the virtual table; the setters are plain virtual operations, not slots.
class LIBDEVICESYSTEM_EXPORT IVelkReel : public QObject
{
    Q_OBJECT
    // int over the signed 8-bit operations, for both: QML would show a signed char as a
    // character.
    Q_PROPERTY(int reelSpeed READ getReelSpeed WRITE setReelSpeed NOTIFY reelSpeedChanged)
    Q_PROPERTY(int reelPower READ getReelPower WRITE setReelPower NOTIFY reelPowerChanged)
    Q_PROPERTY(ReelMode reelMode READ getReelMode WRITE setReelMode NOTIFY reelModeChanged)
    Q_PROPERTY(ReelDirMode reelDirMode READ getReelDirMode WRITE setReelDirMode NOTIFY
                       reelDirModeChanged)
    Q_PROPERTY(float distanceCounterTotal READ getDistanceCounterTotal WRITE setDistanceCounterTotal
                       NOTIFY distanceCounterTotalChanged)
    Q_PROPERTY(float distanceCounterSection READ getDistanceCounterSection WRITE
                       setDistanceCounterSection NOTIFY distanceCounterSectionChanged)
    Q_PROPERTY(float distanceCounterSat READ getDistanceCounterSat WRITE setDistanceCounterSat
                       NOTIFY distanceCounterSatChanged)
    Q_PROPERTY(float distanceCounterAutostop READ getDistanceCounterAutostop WRITE
                       setDistanceCounterAutostop NOTIFY distanceCounterAutostopChanged)
    Q_PROPERTY(VideoSource videoSource READ getVideoSource WRITE setVideoSource NOTIFY
                       videoSourceChanged)
    Q_PROPERTY(bool autostopState READ getAutostopState WRITE setAutostopState NOTIFY
                       autostopStateChanged)
    Q_PROPERTY(int unwindDelay READ getUnwindDelay WRITE setUnwindDelay NOTIFY unwindDelayChanged)
    Q_PROPERTY(
            bool internalActiveControlAvailable READ getInternalActiveControlAvailable WRITE
                    setInternalActiveControlAvailable NOTIFY internalActiveControlAvailableChanged)
    Q_PROPERTY(uchar bootModeTRQ READ getBootModeTRQ NOTIFY bootModeTRQChanged)
    Q_PROPERTY(int reelUnwindDelayDefault MEMBER reelUnwindDelayDefault CONSTANT)
    Q_PROPERTY(bool fairExibitionTrade READ isFairExibitionTrade WRITE setFairExibitionTrade NOTIFY
                       fairExibitionTradeChanged)
    Q_PROPERTY(
            float calculatedReelSpeed READ getCalculatedReelSpeed NOTIFY calculatedReelSpeedChanged)
    Q_PROPERTY(int calculatedReelSpeedWarning READ getCalculatedReelSpeedWarning NOTIFY
                       calculatedReelSpeedWarningChanged)

public:
    enum VideoSource { VideoSourceInternal = 0, VideoSourceExternal = 1, VideoSourceExternal2 = 2 };
    Q_ENUM(VideoSource)
    enum ReelMode { ReelModeNotDefined = -1, ReelModeAuto = 0, ReelModeManual = 1 };
    // The undefined mode is -1 because 0 already means automatic; a zero-initialized ReelMode
    // therefore reads as ReelModeAuto, not as undefined.
    Q_ENUM(ReelMode)
    enum ReelDirMode { ReelDirStd = 0, ReelDirReverse = 1 };
    Q_ENUM(ReelDirMode)
    enum SQ18BExtOSDUnit { SQ18BExtOSDUnitMetric = 0, SQ18BExtOSDUnitFeet = 1 };
    // Used by setExternalOSD() alone; it has no effect on the distance counter operations, which
    // take no unit.
    Q_ENUM(SQ18BExtOSDUnit)

    using QObject::QObject;
    ~IVelkReel() override;

    virtual signed char getReelSpeed() const = 0;
    // The reelSpeed property is an int, but the value is narrowed to signed char on its way here:
    // 200 arrives as -56. Callers have to stay within -128 to 127.
    virtual void setReelSpeed(signed char speed) = 0;
    virtual signed char getReelPower() const = 0;
    // Power goes in as uchar and comes out as signed char. The two types share just 0 to 127, the
    // range in which a written value can read back unchanged.
    virtual void setReelPower(uchar power) = 0;
    virtual ReelMode getReelMode() const = 0;
    virtual void setReelMode(ReelMode mode) = 0;
    virtual ReelDirMode getReelDirMode() const = 0;
    virtual void setReelDirMode(ReelDirMode mode) = 0;
    virtual float getDistanceCounterTotal() const = 0;
    virtual void setDistanceCounterTotal(float distance) = 0;
    virtual float getDistanceCounterSection() const = 0;
    virtual void setDistanceCounterSection(float distance) = 0;
    virtual float getDistanceCounterSat() const = 0;
    virtual void setDistanceCounterSat(float distance) = 0;
    virtual float getDistanceCounterAutostop() const = 0;
    // Sets the distance alone; arming is a separate call to setAutostopState(), and the interface
    // prescribes no order between the two.
    virtual void setDistanceCounterAutostop(float distance) = 0;
    virtual VideoSource getVideoSource() const = 0;
    virtual void setVideoSource(VideoSource source) = 0;
    virtual bool getAutostopState() const = 0;
    virtual void setAutostopState(bool armed) = 0;
    virtual int getUnwindDelay() const = 0;
    virtual void setUnwindDelay(int delay) = 0;
    virtual bool getInternalActiveControlAvailable() const = 0;
    virtual void setInternalActiveControlAvailable(bool available) = 0;
    virtual bool isFairExibitionTrade() const = 0;
    virtual void setFairExibitionTrade(bool fairExibitionTrade) = 0;
    // Takes the complete overlay setup in one call and has no matching getter, property or signal,
    // so a caller who wants to change one part must remember and pass the others too.
    virtual void setExternalOSD(bool enabled, SQ18BExtOSDUnit unit, int row, int column) = 0;
    virtual uchar getBootModeTRQ() const = 0;
    virtual float getCalculatedReelSpeed() const = 0;
    // An int rather than a bool, and its signal passes an int too, so keep the number instead of
    // reducing it to true or false.
    virtual int getCalculatedReelSpeedWarning() const = 0;
    // The return value and the bool sent by remoteControlLearningModeActivated are two separate
    // results; a caller interested in both has to connect before calling.
    Q_INVOKABLE virtual bool setRemoteControlLearningMode() = 0;
    // Available to C++ alone, as it is neither invokable nor the getter of a property.
    virtual bool hasReelFiberConverter() const = 0;

signals:
    void reelSpeedChanged();
    void reelPowerChanged();
    void reelModeChanged();
    void reelDirModeChanged();
    void distanceCounterTotalChanged(float distanceCounter);
    void distanceCounterSectionChanged(float distanceCounter);
    void distanceCounterSatChanged();
    void distanceCounterAutostopChanged();
    void videoSourceChanged();
    void autostopStateChanged();
    void unwindDelayChanged(int newDelay);
    void internalActiveControlAvailableChanged();
    void fairExibitionTradeChanged(bool fairExibitionTrade);
    // Declared const so that const methods can emit it, as with the next signal. The parameter has
    // no name, so a QML handler must take it through a function with its own parameter.
    void softShutdownModeActivated(bool) const;
    void hardShutdownModeActivated(bool) const;
    void calculatedReelSpeedChanged(float speedMtrPerMin);
    void calculatedReelSpeedWarningChanged(int warning);
    // The five values belong to one report and arrive together. No getter returns them later, so a
    // receiver has to copy what it needs.
    void brrStatusChanged(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                          ushort errorCounterValue);
    void bootModeTRQChanged(uchar bootMode);
    void remoteControlLearningModeActivated(bool success);
    // Adds a timestamp to the section distance. The property's notify signal is
    // distanceCounterSectionChanged, so QML bindings don't react to this one, and a listener
    // connected to both may handle the same change twice.
    void distanceCounterSectionChangedWithTime(float distanceCounter, qulonglong timestamp);

private:
    // QML reads this private member through the MEMBER property. Nothing here applies it: to
    // restore the default, someone has to pass 200 to setUnwindDelay() explicitly.
    const int reelUnwindDelayDefault = 200;
};

// The separate object temperature sensor; not seen by QML.
class LIBDEVICESYSTEM_EXPORT IVelkKelm : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IVelkKelm() override;

signals:
    // The class has no getter for the last reading, so a receiver that connects late knows no
    // temperature until the next emission.
    void kelmTemperatureChanged(float temperatureCelsius);
};

} // namespace Velk::Library
