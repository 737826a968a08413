#pragma once

#include "libdevicebus/devices/device.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace Velk {
class MiiRegTool;
class MiiRegisterAccess;
} // namespace Velk

namespace Velk::Library {
class IVelkCrawler;
class IVelkReel;
} // namespace Velk::Library

namespace Velk::Diagnosis {

// Watches the Ethernet links of the reel, the crawler and the unit's own PHY: keeps per port
// the latest link state, signal quality and error counters and writes them to the log every
// n-th sample (environment variable QJ2_BBR_STATUS_COUNTER_LOG_STEPS, default 60).
class BrrDiagnosis : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultLogSteps = 60;
    // A run of failed samples is logged at its start and then once per this many samples.
    static constexpr quint32 SkippedSamplesPerReminder = 1000;
    static constexpr uchar OwnPortId = 6;

    explicit BrrDiagnosis(const QString &interfaceName, QObject *parent = nullptr);
    // With a register access of the caller's (a register map in tests).
    BrrDiagnosis(const QString &interfaceName, std::unique_ptr<Velk::MiiRegisterAccess> access,
                 QObject *parent = nullptr);
    ~BrrDiagnosis() override;

    QString interfaceName() const { return m_interfaceName; }

    // Virtual, with the slot, so that the timer's tick can be checked over scripted samples.
    virtual int getSQIValue();
    virtual int getLinkStatus();
    // The next error counter in the rotating order 0, 1, 2, 3.
    virtual int nextErrorCounterId();
    virtual int readErrorCounter(int counterId);
    void connectToDevices(Velk::Library::IVelkReel *reel, Velk::Library::IVelkCrawler *crawler);

    // False, with a log line, when a read of the own PHY's sample failed: a failed read is no
    // measurement and must not be stored or summed.
    bool acceptOwnSample(int sqi, int linkStatus);

    // The log step the environment gives: its low 16 bits, 60 when unset, empty, not a number
    // or 0 in its low 16 bits.
    static quint16 logStepsFromEnvironment();

    quint16 counterLogSteps() const { return m_counterLogSteps; }
    quint16 sampleCounter() const { return m_sampleCounter; }
    QMap<int, quint32> errorCounters(uchar portId) const { return m_errorCounters.value(portId); }
    uchar linkState(uchar portId) const { return m_linkStates.value(portId); }
    uchar sqiValue(uchar portId) const { return m_sqiValues.value(portId); }

public slots:
    virtual void brrStatusChangedForDevice(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                                           ushort errorCounterValue);

private:
    void logTables() const;

    QString m_interfaceName;
    std::unique_ptr<Velk::MiiRegTool> m_phyRegTool;
    quint8 m_errorCounterIndex = 0;
    QList<velk::devicelib::Device::BRRErrorCounter> m_errorCounterIds;
    quint16 m_sampleCounter = 0;
    QMap<uchar, QMap<int, quint32>> m_errorCounters;
    QMap<uchar, uchar> m_linkStates;
    QMap<uchar, uchar> m_sqiValues;
    quint16 m_counterLogSteps = DefaultLogSteps;
    bool m_lastCounterReadFailed = false;
    // Samples skipped in a row since the last good one.
    quint32 m_skippedSamples = 0;
};

} // namespace Velk::Diagnosis
