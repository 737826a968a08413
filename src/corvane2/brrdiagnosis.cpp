/*
 * Samples Ethernet link quality per port and writes it to the log. Readings arrive in two ways:
 * the reel and the crawler report through a signal, while the unit's own PHY is polled by the
 * caller through the register tool. Both end in brrStatusChangedForDevice, which updates the
 * per-port tables and logs them every n-th sample, counted over all ports together. For an own
 * sample, readErrorCounter must run before acceptOwnSample, since it leaves the failure flag that
 * acceptOwnSample judges.
 */
#include "brrdiagnosis.h"

#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "liblogging/clogger.h"
#include "libphyregs/miiregisteraccess.h"
#include "libphyregs/miiregtool.h"

namespace Velk::Diagnosis {

using Tavrin::Logging::CLogger;
using velk::devicelib::Device;

namespace {

const QString Source = QStringLiteral("Brr");

} // namespace

BrrDiagnosis::BrrDiagnosis(const QString &interfaceName, QObject *parent)
    : BrrDiagnosis(interfaceName, nullptr, parent)
{ }

// A null access makes the register tool open the interface by its name alone; otherwise the tool
// takes over the one given.
BrrDiagnosis::BrrDiagnosis(const QString &interfaceName,
                           std::unique_ptr<Velk::MiiRegisterAccess> access, QObject *parent)
    : QObject(parent),
      m_interfaceName(interfaceName),
      m_errorCounterIds({Device::ReceiveError, Device::FalseCarrierSense, Device::IdleError,
                         Device::CRCError}),
      m_counterLogSteps(logStepsFromEnvironment())
{
    const std::string name = interfaceName.toUtf8().toStdString();
    if (access)
        m_phyRegTool = std::make_unique<Velk::MiiRegTool>(1, name, std::move(access));
    else
        m_phyRegTool = std::make_unique<Velk::MiiRegTool>(1, name);
}

// Defined here because the header only forward-declares MiiRegTool, and the unique_ptr needs the
// complete type to delete it.
BrrDiagnosis::~BrrDiagnosis() = default;

quint16 BrrDiagnosis::logStepsFromEnvironment()
{
    const QByteArray text = qgetenv("QJ2_BBR_STATUS_COUNTER_LOG_STEPS");
    if (text.isEmpty())
        return DefaultLogSteps;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    // The test is on the narrowed value because the result is a divisor in
    // brrStatusChangedForDevice: 65536 narrows to 0 and gives 60, while 65541 gives 5.
    if (!ok || quint16(value) == 0)
        return DefaultLogSteps;
    return quint16(value);
}

int BrrDiagnosis::getSQIValue()
{
    return m_phyRegTool->getSQIValue();
}

int BrrDiagnosis::getLinkStatus()
{
    return m_phyRegTool->getLinkStatus();
}

int BrrDiagnosis::nextErrorCounterId()
{
    const int id = m_errorCounterIds.at(m_errorCounterIndex);
    // The index wraps at the list's size: after 3 comes (3 + 1) % 4 = 0.
    m_errorCounterIndex = quint8((m_errorCounterIndex + 1) % m_errorCounterIds.size());
    return id;
}

int BrrDiagnosis::readErrorCounter(int counterId)
{
    // Receive errors and false carriers share one PHY counter, so both ids read the same register
    // value.
    int raw = 0;
    switch (counterId) {
    case Device::ReceiveError:
    case Device::FalseCarrierSense:
        raw = m_phyRegTool->getReceiveErrorCounter();
        break;
    case Device::IdleError:
        raw = m_phyRegTool->getIdleErrorCounter();
        break;
    case Device::CRCError:
        raw = m_phyRegTool->getCRCErrorCounter();
        break;
    default:
        m_lastCounterReadFailed = false;
        return 0;
    }
    // Failure is judged before the narrowing, which makes large good readings negative too: 40000
    // becomes -25536, and a cast to ushort gives 40000 back.
    m_lastCounterReadFailed = raw < 0;
    return int(qint16(raw));
}

bool BrrDiagnosis::acceptOwnSample(int sqi, int linkStatus)
{
    if (sqi >= 0 && linkStatus >= 0 && !m_lastCounterReadFailed) {
        if (m_skippedSamples > 0) {
            CLogger::logMessage(CLogger::Info, Source,
                                QStringLiteral("PHY reads on %1 work again after %2 skipped "
                                               "samples")
                                        .arg(m_interfaceName)
                                        .arg(m_skippedSamples));
            m_skippedSamples = 0;
        }
        return true;
    }
    // A missing or dead interface fails every sample, many a second: the first of a run is
    // logged, then a reminder now and then, and the end of the run.
    if (m_skippedSamples % SkippedSamplesPerReminder == 0) {
        CLogger::logMessage(CLogger::Warning, Source,
                            QStringLiteral("PHY read failed on %1: SQI %2, LS %3, counter %4; "
                                           "sample skipped")
                                    .arg(m_interfaceName)
                                    .arg(sqi)
                                    .arg(linkStatus)
                                    .arg(m_lastCounterReadFailed ? QStringLiteral("failed")
                                                                 : QStringLiteral("read")));
    }
    ++m_skippedSamples;
    // The flag counts against one sample only.
    m_lastCounterReadFailed = false;
    return false;
}

// Call this once: a second call would connect the slot again, and each summed counter would then
// grow twice per report.
void BrrDiagnosis::connectToDevices(Velk::Library::IVelkReel *reel,
                                    Velk::Library::IVelkCrawler *crawler)
{
    if (reel) {
        connect(reel, &Velk::Library::IVelkReel::brrStatusChanged, this,
                &BrrDiagnosis::brrStatusChangedForDevice);
    }
    if (crawler) {
        connect(crawler, &Velk::Library::IVelkCrawler::brrStatusChanged, this,
                &BrrDiagnosis::brrStatusChangedForDevice);
    }
}

void BrrDiagnosis::brrStatusChangedForDevice(uchar portId, uchar linkState, uchar sqi,
                                             uchar errorId, ushort errorCounterValue)
{
    QMap<int, quint32> &counters = m_errorCounters[portId];
    // Ids in this range replace the stored value, the others add to it: reports of 5 and then 7
    // leave 7 in the first case and 12 in the second.
    if (errorId >= Device::RXAlignmentError && errorId <= Device::RXDiscard)
        counters[errorId] = errorCounterValue;
    else
        counters[errorId] = counters.value(errorId) + quint32(errorCounterValue);
    m_linkStates[portId] = linkState;
    m_sqiValues[portId] = sqi;
    // Tested before the increment, so the very first sample is logged; with 60 steps the next
    // tables follow at samples 61 and 121.
    if (m_sampleCounter % m_counterLogSteps == 0)
        logTables();
    ++m_sampleCounter;
}

void BrrDiagnosis::logTables() const
{
    for (auto port = m_errorCounters.cbegin(); port != m_errorCounters.cend(); ++port) {
        const uchar portId = port.key();
        CLogger::logMessage(CLogger::Info, Source,
                            QStringLiteral("State for device on port id %1: LS %2, SQI %3")
                                    .arg(portId)
                                    .arg(m_linkStates.value(portId))
                                    .arg(m_sqiValues.value(portId)));
        for (auto counter = port->cbegin(); counter != port->cend(); ++counter) {
            CLogger::logMessage(
                    CLogger::Info, Source,
                    QStringLiteral("Errors for device on port id %1: ErrId %2, ErrCnt %3")
                            .arg(portId)
                            .arg(counter.key())
                            .arg(counter.value()));
        }
    }
}

} // namespace Velk::Diagnosis
