#pragma once

#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QTime>
#include <QTimer>

#include <functional>

// Small services of the screens: a minute clock for the status bar, the remaining recording
// time, inclination measurements, two file operations, a catalog's name, whether the settings
// file was there at start, and the error codes the screens attach to their messages.
class UiHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int clockHours READ clockHours NOTIFY clockHoursChanged)
    Q_PROPERTY(int clockMinutes READ clockMinutes NOTIFY clockMinutesChanged)
    Q_PROPERTY(int remainingVideoRecordingTime READ remainingVideoRecordingTime NOTIFY
                       remainingVideoRecordingTimeChanged)
    Q_PROPERTY(int remainingVideoRecordingOverall READ remainingVideoRecordingOverall NOTIFY
                       remainingVideoRecordingOverallChanged)
    Q_PROPERTY(int remainingVideoRecordingSlice READ remainingVideoRecordingSlice NOTIFY
                       remainingVideoRecordingSliceChanged)
    Q_PROPERTY(bool backwardInclinationEnabled READ backwardInclinationEnabled NOTIFY
                       inclinationPendingChanged)
    Q_PROPERTY(bool forwardInclinationEnabled READ forwardInclinationEnabled NOTIFY
                       inclinationPendingChanged)
    Q_PROPERTY(bool settingsFileAvailable READ settingsFileAvailable)
    Q_PROPERTY(bool isVersionHd READ isVersionHd CONSTANT)
    Q_PROPERTY(uint storageMonitorErrorCode MEMBER m_storageMonitorErrorCode CONSTANT)
    Q_PROPERTY(uint contactManagementImportFailedErrorCode MEMBER
                       m_contactManagementImportFailedErrorCode CONSTANT)
    Q_PROPERTY(uint contactManagementImportParserErrorCode MEMBER
                       m_contactManagementImportParserErrorCode CONSTANT)
    Q_PROPERTY(uint contactManagementImportParserWarningCode MEMBER
                       m_contactManagementImportParserWarningCode CONSTANT)
    Q_PROPERTY(uint measurementPanelBackwardInclinationErrorCode MEMBER
                       m_measurementPanelBackwardInclinationErrorCode CONSTANT)
    Q_PROPERTY(uint sdCardFatPartitionErrorCode MEMBER m_sdCardFatPartitionErrorCode CONSTANT)
    Q_PROPERTY(uint sdCardFileSystemExtCorruptedErrorCode MEMBER
                       m_sdCardFileSystemExtCorruptedErrorCode CONSTANT)
    Q_PROPERTY(uint sdCardMultiplePartitionsErrorCode MEMBER m_sdCardMultiplePartitionsErrorCode
                       CONSTANT)
    Q_PROPERTY(uint sdCardNotFormattedErrorCode MEMBER m_sdCardNotFormattedErrorCode CONSTANT)
    Q_PROPERTY(uint sdCardCardUnknownPartitionErrorCode MEMBER m_sdCardCardUnknownPartitionErrorCode
                       CONSTANT)
    Q_PROPERTY(uint noSdCardErrorCode MEMBER m_noSdCardErrorCode CONSTANT)
    Q_PROPERTY(uint noLogoFileErrorCode MEMBER m_noLogoFileErrorCode CONSTANT)
    Q_PROPERTY(uint usbBatterySupplyErrorCode MEMBER m_usbBatterySupplyErrorCode CONSTANT)
    Q_PROPERTY(uint webOlderSwVersionErrorCode MEMBER m_webOlderSwVersionErrorCode CONSTANT)
    Q_PROPERTY(uint webTheSameSwVersionErrorCode MEMBER m_webTheSameSwVersionErrorCode CONSTANT)
    Q_PROPERTY(uint webBatterySupplyErrorCode MEMBER m_webBatterySupplyErrorCode CONSTANT)
    Q_PROPERTY(uint webStartUpdateFailedErrorCode MEMBER m_webStartUpdateFailedErrorCode CONSTANT)
    Q_PROPERTY(uint webScreenUploadErrorCode MEMBER m_webScreenUploadErrorCode CONSTANT)

public:
    using TimeSource = std::function<QTime()>;

    explicit UiHelper(QObject *parent = nullptr);
    ~UiHelper() override;

    int clockHours() const { return m_clockHours; }
    int clockMinutes() const { return m_clockMinutes; }
    int remainingVideoRecordingTime() const { return m_remainingVideoRecordingTime; }
    int remainingVideoRecordingOverall() const { return m_remainingVideoRecordingOverall; }
    int remainingVideoRecordingSlice() const { return m_remainingVideoRecordingSlice; }
    bool backwardInclinationEnabled() const;
    bool forwardInclinationEnabled() const;
    bool settingsFileAvailable();
    bool isVersionHd() const { return true; }

    // The recorder's values at start, before any change is announced.
    void initRemainingVideoRecordingTimes(int seconds, int overall, int slice);
    void setRemainingVideoRecordingTime(int seconds);
    void setRemainingVideoRecordingOverall(int seconds);
    void setRemainingVideoRecordingSlice(int seconds);

    Q_INVOKABLE QString queryCatalogNameFromId(const QString &catalogId) const;
    Q_INVOKABLE bool inclinationMesAlreadyExists() const;
    Q_INVOKABLE void startBackwardInclinationMes();
    Q_INVOKABLE void startForwardInclinationMes();
    Q_INVOKABLE void stopInclinationMeasurement();
    Q_INVOKABLE bool createDir(const QString &path) const;
    Q_INVOKABLE bool copyFile(const QString &source, const QString &dest) const;

    // The local time of the clock; tests set their own.
    void setTimeSource(TimeSource source);

public slots:
    // One tick of the clock timer.
    void updateClock();

signals:
    void clockMinutesChanged(int minutes);
    void clockHoursChanged(int hours);
    void remainingVideoRecordingTimeChanged();
    void remainingVideoRecordingOverallChanged();
    void remainingVideoRecordingSliceChanged();
    void inclinationPendingChanged();

private:
    int m_remainingVideoRecordingTime = 0;
    int m_remainingVideoRecordingOverall = 0;
    int m_remainingVideoRecordingSlice = 0;
    int m_clockMinutes = 0;
    int m_clockHours = 0;
    QTimer m_clockTimer;
    TimeSource m_timeSource;
    int m_settingsFileAvailable = -1; // -1: not asked yet

    const uint m_storageMonitorErrorCode = 0x80090202;
    const uint m_contactManagementImportFailedErrorCode = 0x80300027;
    const uint m_contactManagementImportParserErrorCode = 0x80300028;
    const uint m_contactManagementImportParserWarningCode = 0x80300029;
    const uint m_measurementPanelBackwardInclinationErrorCode = 0x80300025;
    const uint m_sdCardFatPartitionErrorCode = 0x8030001F;
    const uint m_sdCardFileSystemExtCorruptedErrorCode = 0x80300020;
    const uint m_sdCardMultiplePartitionsErrorCode = 0x80300021;
    const uint m_sdCardNotFormattedErrorCode = 0x80300022;
    const uint m_sdCardCardUnknownPartitionErrorCode = 0x80300023;
    const uint m_noSdCardErrorCode = 0x80300024;
    const uint m_noLogoFileErrorCode = 0x8030001E;
    const uint m_usbBatterySupplyErrorCode = 0x8030001D;
    const uint m_webOlderSwVersionErrorCode = 0x80300019;
    const uint m_webTheSameSwVersionErrorCode = 0x8030001A;
    const uint m_webBatterySupplyErrorCode = 0x8030001B;
    const uint m_webStartUpdateFailedErrorCode = 0x8030001C;
    const uint m_webScreenUploadErrorCode = 0x80300018;
};
