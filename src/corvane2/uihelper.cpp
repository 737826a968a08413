#include "uihelper.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/inclinationwriter.h"
#include "libcatmanager/ccatalogdescriptor.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libdevicesystem/cvelkfilehandler.h"
#include "liblogging/clogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

using Tavrin::AppLogic::CoreApplication;
using Tavrin::AppLogic::InclinationWriter;

namespace {

InclinationWriter *inclinationWriter()
{
    CoreApplication *core = CoreApplication::instance();
    return core ? core->inclinationWriter() : nullptr;
}

} // namespace

UiHelper::UiHelper(QObject *parent)
    : QObject(parent), m_timeSource([] { return QTime::currentTime(); })
{
    connect(&m_clockTimer, &QTimer::timeout, this, &UiHelper::updateClock);
    m_clockTimer.start(1000);
    if (InclinationWriter *writer = inclinationWriter()) {
        connect(writer, &InclinationWriter::inclinationPendingChanged, this,
                &UiHelper::inclinationPendingChanged);
    }
}

UiHelper::~UiHelper() = default;

void UiHelper::setTimeSource(TimeSource source)
{
    m_timeSource = std::move(source);
}

void UiHelper::updateClock()
{
    // Minute and hour are both compared on every tick: a start during minute 0 must not keep
    // showing hour 0 for an hour.
    const QTime now = m_timeSource();
    if (now.minute() != m_clockMinutes) {
        m_clockMinutes = now.minute();
        emit clockMinutesChanged(m_clockMinutes);
    }
    if (now.hour() != m_clockHours) {
        m_clockHours = now.hour();
        emit clockHoursChanged(m_clockHours);
    }
}

bool UiHelper::backwardInclinationEnabled() const
{
    const InclinationWriter *writer = inclinationWriter();
    return writer && writer->isMeasurementPending()
           && writer->measurementDirection() == InclinationWriter::MeasurementDirectionBackward;
}

bool UiHelper::forwardInclinationEnabled() const
{
    const InclinationWriter *writer = inclinationWriter();
    return writer && writer->isMeasurementPending()
           && writer->measurementDirection() == InclinationWriter::MeasurementDirectionForward;
}

bool UiHelper::settingsFileAvailable()
{
    if (m_settingsFileAvailable < 0) {
        const QFileInfo file(QStringLiteral("%1/.config/Ostrel/Tavrin Merivane.conf")
                                     .arg(Velk::Library::CVelkFileHandler::sdCardDirPath()));
        m_settingsFileAvailable = file.exists() && file.isFile() ? 1 : 0;
    }
    return m_settingsFileAvailable == 1;
}

void UiHelper::initRemainingVideoRecordingTimes(int seconds, int overall, int slice)
{
    m_remainingVideoRecordingTime = seconds;
    m_remainingVideoRecordingOverall = overall;
    m_remainingVideoRecordingSlice = slice;
}

void UiHelper::setRemainingVideoRecordingTime(int seconds)
{
    m_remainingVideoRecordingTime = seconds;
    emit remainingVideoRecordingTimeChanged();
}

void UiHelper::setRemainingVideoRecordingOverall(int seconds)
{
    m_remainingVideoRecordingOverall = seconds;
    emit remainingVideoRecordingOverallChanged();
}

void UiHelper::setRemainingVideoRecordingSlice(int seconds)
{
    m_remainingVideoRecordingSlice = seconds;
    emit remainingVideoRecordingSliceChanged();
}

QString UiHelper::queryCatalogNameFromId(const QString &catalogId) const
{
    CoreApplication *core = CoreApplication::instance();
    if (!core || !core->catalogTemplateRegistry())
        return QString();
    const auto *catalog = core->catalogTemplateRegistry()->catalogByUniqueId(catalogId);
    return catalog ? catalog->description() : QString();
}

bool UiHelper::inclinationMesAlreadyExists() const
{
    const InclinationWriter *writer = inclinationWriter();
    return writer && writer->activeInspHasInclinationMeasurement();
}

void UiHelper::startBackwardInclinationMes()
{
    if (InclinationWriter *writer = inclinationWriter())
        writer->startMeasurement(InclinationWriter::MeasurementDirectionBackward);
    emit inclinationPendingChanged();
}

void UiHelper::startForwardInclinationMes()
{
    if (InclinationWriter *writer = inclinationWriter())
        writer->startMeasurement(InclinationWriter::MeasurementDirectionForward);
    emit inclinationPendingChanged();
}

void UiHelper::stopInclinationMeasurement()
{
    if (InclinationWriter *writer = inclinationWriter())
        writer->stopMeasurement();
    emit inclinationPendingChanged();
}

bool UiHelper::createDir(const QString &path) const
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    return QDir().mkdir(path);
}

bool UiHelper::copyFile(const QString &source, const QString &dest) const
{
    // The copy goes to a temporary file beside the destination and is renamed over it, so that
    // a failed copy leaves the old destination in place.
    const QString folder = QFileInfo(dest).absolutePath();
    QString temporaryName;
    {
        QTemporaryFile reserve(folder + QStringLiteral("/.copy-XXXXXX"));
        if (!reserve.open())
            return false;
        temporaryName = reserve.fileName();
    }
    if (!QFile::copy(source, temporaryName)) {
        QFile::remove(temporaryName);
        return false;
    }
    if (std::rename(QFile::encodeName(temporaryName).constData(),
                    QFile::encodeName(dest).constData())
        != 0) {
        QFile::remove(temporaryName);
        Tavrin::Logging::CLogger::logMessage(Tavrin::Logging::CLogger::Error,
                                             QStringLiteral("UiHelper"),
                                             QStringLiteral("Cannot replace ") + dest);
        return false;
    }
    return true;
}
