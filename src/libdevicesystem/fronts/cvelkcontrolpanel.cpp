#include "libdevicesystem/fronts/cvelkcontrolpanel.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/interfaces/ivelkcutter.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/iosactions.h"
#include "liblogging/clogger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace Velk::Library {

using Tavrin::Logging::CLogger;
using velk::devicelib::Device;

namespace {

const QString AccelerometerFile =
        QStringLiteral("/sys/class/i2c-dev/i2c-5/device/5-0019/iio:device2/in_accel_y_raw");
const QString SdCardDisk = QStringLiteral("mmcblk2");
const QString SdCardPartition = QStringLiteral("/dev/mmcblk2p1");

QStringList linesContaining(const QByteArray &text, const QString &needle)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n')).filter(needle);
}

} // namespace

CVelkControlPanel::CVelkControlPanel(velk::devicelib::System *system) : m_system(system)
{
    m_doublePressTimer.setSingleShot(true);
    connect(&m_doublePressTimer, &QTimer::timeout, this, &CVelkControlPanel::doubleClickTimeout);
    m_bypassRetryTimer.setSingleShot(true);
    m_bypassRetryTimer.setInterval(BypassRetryMs);
    connect(&m_bypassRetryTimer, &QTimer::timeout, this,
            [this] { setAnalogVideoOutBypassCPU(m_pendingBypass); });
    connect(m_system, &velk::devicelib::System::addedRealDeviceControlPanel, this,
            &CVelkControlPanel::onAddedRealDeviceControlPanel);
    connect(m_system, &velk::devicelib::System::addedRealDeviceCamera, this,
            &CVelkControlPanel::onAddedRealDeviceCamera);
    connect(m_system, &velk::devicelib::System::addedRealDeviceCrawler, this,
            &CVelkControlPanel::onAddedRealDeviceCrawler);
}

CVelkControlPanel::~CVelkControlPanel() = default;

void CVelkControlPanel::setTimerIntervals(int doublePressMs, int bypassRetryMs)
{
    m_doublePressIntervalMs = doublePressMs;
    m_bypassRetryTimer.setInterval(bypassRetryMs);
}

void CVelkControlPanel::onAddedRealDeviceControlPanel(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<velk::devicelib::ControlPanel>(
                m_system, nodeId, m_panel,
                QStringLiteral("onAddedRealDeviceControlPanel ControlPanel not "
                               "present or already assigned")))
        return;
    connect(m_panel, &velk::devicelib::ControlPanel::ioControl, this,
            &IVelkControlPanel::on_io_ctrl_data);
    connect(m_panel, &velk::devicelib::ControlPanel::position6dChanged, this,
            &IVelkControlPanel::on_sensor_6d_position_data);
    connect(m_panel, &velk::devicelib::ControlPanel::analogVideoOutputBypassCPUChanged, this,
            &IVelkControlPanel::analogVideoOutBypassCPUChanged);
    connect(m_panel, &Device::brrStatusChanged, this, &IVelkControlPanel::brrStatusChanged);

    // The accelerometer is read on the pool; the watcher brings the result back here.
    m_orientationRead = new QFutureWatcher<int>(this);
    connect(m_orientationRead, &QFutureWatcher<int>::finished, this,
            [this] { applyOrientation(m_orientationRead->result()); });
    m_orientationPoll = new QTimer(this);
    m_orientationPoll->setInterval(OrientationPollMs);
    connect(m_orientationPoll, &QTimer::timeout, this, [this] {
        if (m_orientationRead->isRunning())
            return;
        m_orientationRead->setFuture(QtConcurrent::run(&CVelkControlPanel::readAccelerometer));
    });
    m_orientationPoll->start();

    if (IVelkMqtt *mqtt = FrontPeers::mqtt()) {
        mqtt->sendDevicesMessage(QStringLiteral("product_id"),
                                 QVariant::fromValue(quint32(m_panel->getDeviceId())), true);
        mqtt->sendDevicesMessage(QStringLiteral("display_name"), m_panel->getName(), true);
        mqtt->sendDevicesMessage(QStringLiteral("version"), QCoreApplication::applicationVersion(),
                                 true);
    }
}

void CVelkControlPanel::onAddedRealDeviceCamera(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<velk::devicelib::Camera>(
                m_system, nodeId, m_camera,
                QStringLiteral("onAddedRealDeviceCamera Camera not present or "
                               "already assigned")))
        return;
}

void CVelkControlPanel::onAddedRealDeviceCrawler(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<velk::devicelib::Crawler>(
                m_system, nodeId, m_crawler,
                QStringLiteral("onAddedRealDeviceCrawler Crawler not present or "
                               "already assigned")))
        return;
    if (m_system->hasCapability(Device::Capability_CrawlerSAT))
        setLeftJoystickActiveControl(InsertionControl);
}

int CVelkControlPanel::readAccelerometer()
{
    const QByteArray raw = CVelkOsDefinitions::osActions()->readFile(AccelerometerFile);
    if (raw.isNull())
        return -1;
    bool ok = false;
    const double value = QString::fromLatin1(raw).trimmed().toDouble(&ok) / 1000.0;
    if (!ok || !std::isfinite(value))
        return -1;
    return value < 0.0 ? 1 : 0;
}

void CVelkControlPanel::applyOrientation(int reversed)
{
    if (reversed >= 0)
        setPanelOrientationReverse(reversed == 1);
}

void CVelkControlPanel::updatePanelOrientation()
{
    applyOrientation(readAccelerometer());
}

bool CVelkControlPanel::joystickSelectionHelper() const
{
    bool reversed = m_panelOrientationReverse;
    if (m_displayOrientation == IVelkSetting::OrientationMode::Down)
        reversed = true;
    else if (m_displayOrientation == IVelkSetting::OrientationMode::Up)
        reversed = false;
    return m_joystickAssignment == reversed;
}

bool CVelkControlPanel::isButtonJoystickLeftPressed()
{
    return joystickSelectionHelper() ? m_buttonJoystick1Pressed : m_buttonJoystick2Pressed;
}

bool CVelkControlPanel::isButtonJoystickRightPressed()
{
    return joystickSelectionHelper() ? m_buttonJoystick2Pressed : m_buttonJoystick1Pressed;
}

bool CVelkControlPanel::isButtonHardware1Pressed()
{
    return m_panel && m_panel->hardware1Button();
}

bool CVelkControlPanel::isButtonHardware2Pressed()
{
    return m_panel && m_panel->hardware2Button();
}

void CVelkControlPanel::on_io_ctrl_data(int scJoystick1_X, int scJoystick1_Y, int scJoystick2_X,
                                        int scJoystick2_Y, bool bBtnJoystick1Pressed,
                                        bool bBtnJoystick2Pressed, bool bBtnHardware1Pressed,
                                        bool bBtnHardware2Pressed)
{
    handleHardwareButtons(bBtnHardware1Pressed, bBtnHardware2Pressed);
    if (!isJoystickEnabled())
        return;
    const bool oneIsLeft = joystickSelectionHelper();
    if (bBtnJoystick1Pressed != m_buttonJoystick1Pressed) {
        m_buttonJoystick1Pressed = bBtnJoystick1Pressed;
        emit buttonJoystick1changed(bBtnJoystick1Pressed);
        if (oneIsLeft)
            handleButtonJoystickLeftChanged(bBtnJoystick1Pressed);
        else
            emit buttonJoystickRightChanged(bBtnJoystick1Pressed);
    }
    if (bBtnJoystick2Pressed != m_buttonJoystick2Pressed) {
        m_buttonJoystick2Pressed = bBtnJoystick2Pressed;
        emit buttonJoystick2changed(bBtnJoystick2Pressed);
        if (!oneIsLeft)
            handleButtonJoystickLeftChanged(bBtnJoystick2Pressed);
        else
            emit buttonJoystickRightChanged(bBtnJoystick2Pressed);
    }

    const int sign = m_joystickAssignment ? -1 : 1;
    const int leftX = sign * (oneIsLeft ? scJoystick1_X : scJoystick2_X);
    const int leftY = sign * (oneIsLeft ? scJoystick1_Y : scJoystick2_Y);
    const int rightX = sign * (oneIsLeft ? scJoystick2_X : scJoystick1_X);
    const int rightY = sign * (oneIsLeft ? scJoystick2_Y : scJoystick1_Y);
    bool rightChanged = false;
    if (rightX != m_rightX) {
        m_rightX = rightX;
        emit joystickRight_X_changed(rightX);
        rightChanged = true;
    }
    if (rightY != m_rightY) {
        m_rightY = rightY;
        emit joystickRight_Y_changed(rightY);
        rightChanged = true;
    }
    if (rightChanged)
        emit joystickRightChanged(m_rightX, m_rightY);
    bool leftChanged = false;
    if (leftX != m_leftX) {
        m_leftX = leftX;
        emit joystickLeft_X_changed(leftX);
        leftChanged = true;
    }
    if (leftY != m_leftY) {
        m_leftY = leftY;
        emit joystickLeft_Y_changed(leftY);
        leftChanged = true;
    }
    if (leftChanged)
        emit joystickLeftChanged(m_leftX, m_leftY);
}

void CVelkControlPanel::handleHardwareButtons(bool hardware1, bool hardware2)
{
    if (hardware1 != m_hardware1) {
        m_hardware1 = hardware1;
        emit buttonHardware1Changed(hardware1);
    }
    if (hardware2 != m_hardware2) {
        m_hardware2 = hardware2;
        emit buttonHardware2Changed(hardware2);
    }
}

void CVelkControlPanel::handleButtonJoystickLeftChanged(bool pressed)
{
    if (!pressed)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_doublePressMutex);
    if (m_pressCount == 0) {
        m_pressCount = 1;
        m_lastPressMs = now;
    } else if (m_pressCount == 1 && now - m_lastPressMs < m_doublePressIntervalMs) {
        m_pressCount = 2;
        m_lastPressMs = now;
    }
    if (m_pressCount == 2) {
        m_doublePressTimer.stop();
        m_pressCount = 0;
        if (m_system->hasCapability(Device::Capability_Cutter))
            buttonJoystickLeftDoubleClicked();
        return;
    }
    m_doublePressTimer.start(m_doublePressIntervalMs);
}

void CVelkControlPanel::doubleClickTimeout()
{
    QMutexLocker lock(&m_doublePressMutex);
    if (m_pressCount != 1)
        return;
    m_pressCount = 0;
    emit buttonJoystickLeftChanged(true);
}

void CVelkControlPanel::buttonJoystickLeftDoubleClicked()
{
    IVelkCutter *cutter = FrontPeers::cutter();
    if (!(cutter && cutter->getCutterAxisAuto())) {
        if (m_leftJoystickActiveControl == InsertionControl)
            m_leftJoystickActiveControl = CutterControl;
        else if (m_leftJoystickActiveControl == CutterControl)
            m_leftJoystickActiveControl = InsertionControl;
    }
    emit leftJoystickActiveControlChanged();
}

void CVelkControlPanel::on_sensor_6d_position_data(int cOrientation)
{
    if (cOrientation == m_last6dOrientation)
        return;
    m_last6dOrientation = cOrientation;
    const QString clone = QStringLiteral("lvds-hdmi-clone-cmd");
    if (cOrientation == 5) {
        setPanelOrientationReverse(true);
        CVelkOsDefinitions::osActions()->run(clone, {QStringLiteral("1")});
    } else if (cOrientation == 2) {
        setPanelOrientationReverse(false);
        CVelkOsDefinitions::osActions()->run(clone, {QStringLiteral("0")});
    }
}

void CVelkControlPanel::setPanelOrientationReverse(bool reverse)
{
    if (reverse == m_panelOrientationReverse)
        return;
    m_panelOrientationReverse = reverse;
    emit panelOrientationChanged(reverse);
}

void CVelkControlPanel::setJoystickEnabled(bool enabled)
{
    if (enabled == m_joystickEnabled)
        return;
    m_joystickEnabled = enabled;
    emit joystickEnabledChanged();
}

void CVelkControlPanel::setZoomCtrlEnabled(bool enabled)
{
    m_zoomCtrlEnabled = enabled;
    emit zoomCtrlEnabledChanged(enabled);
}

void CVelkControlPanel::setJoystickAssignment(bool rotated)
{
    if (rotated == m_joystickAssignment)
        return;
    m_joystickAssignment = rotated;
    emit joystickAssignmentChanged(rotated);
}

void CVelkControlPanel::onDisplayOrientationChanged(IVelkSetting::OrientationMode mode)
{
    m_displayOrientation = mode;
}

void CVelkControlPanel::setLeftJoystickActiveControl(LeftJoystickControls mode)
{
    if (mode == m_leftJoystickActiveControl)
        return;
    m_leftJoystickActiveControl = mode;
    emit leftJoystickActiveControlChanged();
}

bool CVelkControlPanel::getAnalogVideoOutBypassCPU() const
{
    return m_panel && m_panel->getAnalogVideoOutputBypassCPU();
}

void CVelkControlPanel::setAnalogVideoOutBypassCPU(bool bypassCPU)
{
    if (m_panel) {
        m_panel->setAnalogVideoOutputBypassCPU(bypassCPU);
        return;
    }
    // Until the panel is there, the latest request is tried again later.
    m_pendingBypass = bypassCPU;
    m_bypassRetryTimer.start();
}

void CVelkControlPanel::sendBrrDiagnoseState(uchar portId, uchar linkState, uchar sqi,
                                             uchar errorId, ushort errorCounterValue)
{
    if (m_panel)
        m_panel->sendBRRStatus(portId, linkState, sqi, errorId, errorCounterValue);
}

bool CVelkControlPanel::fileSystemClean(const QByteArray &tune2fsOutput)
{
    for (const QString &line : QString::fromUtf8(tune2fsOutput).split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("Filesystem state")))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.value(2) != QLatin1String("clean"))
            return false;
    }
    return true;
}

IVelkControlPanel::SDCardStatus CVelkControlPanel::parseSdcardMountEntry(const QString &entry)
{
    const QStringList fields = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return SDCardStatus_ParserError;
    if (fields.at(2).startsWith(QLatin1String("ext")))
        return SDCardStatus_SinglePartitionExt;
    if (fields.at(2).contains(QLatin1String("fat")))
        return SDCardStatus_SinglePartitionFat;
    return SDCardStatus_SinglePartitionUnknownType;
}

IVelkControlPanel::SDCardStatus CVelkControlPanel::getSdcardStatus() const
{
    IOsActions *os = CVelkOsDefinitions::osActions();
    const QByteArray partitions = os->readFile(QStringLiteral("/proc/partitions"));
    if (partitions.isNull())
        return SDCardStatus_ParserError;
    const int disks = linesContaining(partitions, SdCardDisk).size();
    if (disks == 0)
        return SDCardStatus_NotFound;
    if (disks == 1)
        return SDCardStatus_NotFormatted;
    if (disks >= 3)
        return SDCardStatus_MultiplePartitions;
    const QByteArray mounts = os->readFile(QStringLiteral("/proc/mounts"));
    if (mounts.isNull())
        return SDCardStatus_ParserError;
    const QStringList entries = linesContaining(mounts, SdCardPartition);
    if (entries.isEmpty())
        return SDCardStatus_NotFormatted;
    if (entries.size() > 1)
        return SDCardStatus_ParserError;
    QByteArray check;
    os->runCapturing(QStringLiteral("tune2fs"), {QStringLiteral("-l"), SdCardPartition}, &check);
    if (!fileSystemClean(check))
        return SDCardStatus_FileSystemExtCorrupted;
    return parseSdcardMountEntry(entries.first());
}

void CVelkControlPanel::repairSdCard(const QString &flag)
{
    CVelkOsDefinitions::setSettingParameterStatus(1, flag);
    CVelkOsDefinitions::resetBootCount();
    CVelkOsDefinitions::rebootNow();
}

void CVelkControlPanel::fixSDcardFileSystem()
{
    repairSdCard(QStringLiteral("filesystemstatus"));
}

void CVelkControlPanel::remountSDcard()
{
    repairSdCard(QStringLiteral("mountstatus"));
}

void CVelkControlPanel::fixMultiplePartition()
{
    repairSdCard(QStringLiteral("multipartitionstatus"));
}

void CVelkControlPanel::fixNotFormatted()
{
    repairSdCard(QStringLiteral("formattedstatus"));
}

} // namespace Velk::Library
