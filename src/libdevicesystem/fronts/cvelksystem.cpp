/*
 * Gathers facts about the unit at start-up, then reacts to timers, device reports and operator
 * requests. The constructor reads release, hardware id, GPS settings and sensor paths once before
 * it starts the timers that build on them. The panel and reel references stay null until the
 * system reports these devices, so the serial number reads 0 until then. The full-stop, touch and
 * GPS setters ignore a value that is already set and signal only changes. A chosen update package
 * must pass a check and a verified copy before the unit is rebooted into the update.
 */
#include "libdevicesystem/fronts/cvelksystem.h"

#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/reel.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/fronts/updatepackage.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/iosactions.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"
#include "libsettings/capplicationsettings.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>

namespace Velk::Library {

using Tavrin::Logging::CLogger;

namespace {

const QString SdCardDir = QStringLiteral("/media/sdcard");
const QString UpdatePackageName = QStringLiteral("rt850hd-software.swu");
const QString ReleaseMarker = QStringLiteral("rt850 ");

// Falls back to the given value also when there is no settings object at all.
QString customSetting(const QString &key, const QString &fallback)
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    return settings ? settings->getCustomSetting(key, fallback) : fallback;
}

// The package is fine but the SD card did not take it (full or failing): the operator has to
// know that it is the card, not the file.
void reportCopyFailure()
{
    using Tavrin::UiMessenger::UiMessage;
    // Title, level, buttons and error code are borrowed from this code; only the body is special,
    // because it has to name the card.
    const IVelkMessage::EMessageCode code = IVelkMessage::ErrorWebUpdateStartUpdateFailed;
    auto *message = new UiMessage(nullptr);
    message->setTitle(CVelkMessage::getMessageTitelText(code));
    message->setBody(Tavrin::Translation::CTranslator::instance()->txt(
            QStringLiteral("Velk.Corvane.velkbackend.VelkMessage"),
            QStringLiteral("ErrorUpdateCopyToSdCardFailed"),
            QStringLiteral("<b>Update file not copied</b> <p><p>The update file could not be "
                           "copied whole to the SD card. Please check the free space of the SD "
                           "card and try again.")));
    message->setLevel(CVelkMessage::getMessageLevel(code));
    message->setCategory(int(IVelkMessage::MsgCategory::VELK));
    message->setMsgButtons(CVelkMessage::getMessageButtons(code));
    message->setDeviceSerialNumber(0);
    message->setErrorCode(CVelkMessage::getErrorCode(code));
    Tavrin::UiMessenger::UiMessenger::instance()->send(message);
}

} // namespace

// system must not be null and must outlive this object, since the stop command and the name lookup
// dereference it directly. controlPanel may be null; then no hardware button reaches
// buttonFullStopChanged().
CVelkSystem::CVelkSystem(velk::devicelib::System *system, IVelkControlPanel *controlPanel)
    : m_system(system), m_controlPanel(controlPanel)
{
    readReleaseVersion();
    readHardwareId();
    setUpGps();
    findTemperatureFiles();

    // Polls because the number is 0 until a panel is attached. The first non-zero value stops the
    // timer, so the signal is sent from here once.
    m_serialNumberTimer.setInterval(SerialNumberIntervalMs);
    connect(&m_serialNumberTimer, &QTimer::timeout, this, [this] {
        const qulonglong serial = getVelkSerialNumber();
        if (serial == 0)
            return;
        m_serialNumberTimer.stop();
        emit velkSerialNumberChanged(serial);
    });
    m_serialNumberTimer.start();

    // Single shot, so one long press toggles the touch lock once, however long the button is held.
    m_touchToggleTimer.setSingleShot(true);
    m_touchToggleTimer.setInterval(TouchToggleMs);
    connect(&m_touchToggleTimer, &QTimer::timeout, this, &CVelkSystem::updateTouchState);
    if (m_controlPanel)
        connect(m_controlPanel, &IVelkControlPanel::buttonHardware2Changed, this,
                &CVelkSystem::buttonFullStopChanged);
    connect(m_system, &velk::devicelib::System::addedRealDeviceControlPanel, this,
            &CVelkSystem::onAddedRealDeviceControlPanel);
    connect(m_system, &velk::devicelib::System::addedRealDeviceReel, this,
            &CVelkSystem::onAddedRealDeviceReel);

    m_temperatureTimer.setInterval(TemperatureIntervalMs);
    connect(&m_temperatureTimer, &QTimer::timeout, this, &CVelkSystem::updateTemperatures);
    m_temperatureTimer.start();
}

CVelkSystem::~CVelkSystem() = default;

// Takes the first line that starts with the marker, in upper or lower case, and keeps the rest:
// "RT850 2.4.1" gives "2.4.1". The marker ends in a space and the line is trimmed first, so a bare
// "rt850" does not match. Without a match the version stays empty.
void CVelkSystem::readReleaseVersion()
{
    const QByteArray text =
            CVelkOsDefinitions::osActions()->readFile(QStringLiteral("/etc/angstrom-version"));
    for (const QString &raw : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.startsWith(ReleaseMarker, Qt::CaseInsensitive))
            continue;
        QString version = line;
        version.remove(ReleaseMarker, Qt::CaseInsensitive);
        m_releaseVersion = version.trimmed();
        return;
    }
}

// Reads a hexadecimal number and keeps it as decimal text: "1A2B" becomes "6699". Text that is no
// hex number, or does not fit 64 bits, leaves the id empty.
void CVelkSystem::readHardwareId()
{
    const QByteArray text =
            CVelkOsDefinitions::osActions()->readFile(QStringLiteral("/sys/devices/soc0/soc_uid"));
    bool ok = false;
    const qulonglong id = QString::fromLatin1(text).trimmed().toULongLong(&ok, 16);
    if (ok)
        m_uniqueHwId = QString::number(id);
}

// The port is opened even while GPS is switched off; m_gpsEnabled only decides whether
// onNewGpsData() takes a position. So setGpsEnabled() can switch it on later without touching the
// port.
void CVelkSystem::setUpGps()
{
    m_gpsData = GpsData();
    m_gpsData.date = QDate(1970, 1, 1);
    m_gpsData.time = QTime(0, 0);
    m_gpsData.status = QStringLiteral("Not Initialized");
    m_gpsEnabled =
            customSetting(QStringLiteral("GPS_STATE"), QStringLiteral("0")) == QLatin1String("1");
    // The receiver's port; a setting names another one (a pseudo-terminal off the unit).
    const QString portName = customSetting(QStringLiteral("GPS_PORT"), QStringLiteral("ttymxc3"));
    auto *port = new QSerialPort(portName, this);
    port->setBaudRate(9600);
    // Without a port the unit runs on: m_gpsPort stays null and the data keeps its "Not
    // Initialized" status.
    if (!port->open(QIODevice::ReadOnly)) {
        qCritical("cannot open port! to GPS");
        delete port;
        return;
    }
    m_gpsPort = port;
    m_gpsDecoder = new velk::devicelib::GpsDecoder(port, this);
    connect(m_gpsDecoder, &velk::devicelib::GpsDecoder::positionChanged, this,
            &CVelkSystem::onNewGpsData);
}

// Finds the paths once; updateTemperatures() only reads them. The numbers of hwmon entries can
// differ between boots, so the board sensor is found by its driver name.
void CVelkSystem::findTemperatureFiles()
{
    m_socTemperatureFile = QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp");
    IOsActions *os = CVelkOsDefinitions::osActions();
    const QString hwmon = QStringLiteral("/sys/class/hwmon");
    const QDir dir(os->hostPath(hwmon));
    const QStringList entries = dir.entryList({QStringLiteral("hwmon*")},
                                              QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The loop does not stop at a match: with lm75 sensors at hwmon0 and hwmon1 the last in name
    // order, hwmon1, is kept. With none the path stays empty and the carrier reading is skipped.
    for (const QString &entry : entries) {
        const QString base = hwmon + QLatin1Char('/') + entry;
        const QByteArray name = os->readFile(base + QStringLiteral("/name"));
        if (QString::fromUtf8(name).section(QLatin1Char('\n'), 0, 0).trimmed()
            == QLatin1String("lm75"))
            m_carrierTemperatureFile = base + QStringLiteral("/temp1_input");
    }
}

// The files hold thousandths of a degree: "45500" gives 45.5. Text that does not parse changes
// nothing, so the last good value stays.
void CVelkSystem::updateTemperatures()
{
    IOsActions *os = CVelkOsDefinitions::osActions();
    bool ok = false;
    const float soc = QString::fromLatin1(os->readFile(m_socTemperatureFile)).trimmed().toFloat(&ok)
                      / 1000.0f;
    // The stored value starts as NaN, which equals nothing, so the first valid reading counts as a
    // change. The overheating check sits inside this block, so an unchanged value neither warns
    // nor rearms.
    if (ok && std::isfinite(soc) && !(soc == m_temperatureSoC)) {
        m_temperatureSoC = soc;
        emit temperatureSoCChanged(soc);
        // One warning per hot spell: 83.5 warns, 84 stays silent, 80 changes nothing since 80 + 5
        // is not below 83, and 77 rearms because 82 is. Without the gap a value swinging around 83
        // would warn again and again.
        if (soc > OverheatCelsius) {
            if (!m_overheatWarned) {
                CVelkMessage::logUiVelkMessage(IVelkMessage::WarningRt850SocTemperatureHigh, 0,
                                               IVelkMessage::DeviceType::ControlPanel);
                m_overheatWarned = true;
            }
        } else if (soc + OverheatHysteresis < OverheatCelsius) {
            m_overheatWarned = false;
        }
    }
    if (m_carrierTemperatureFile.isEmpty())
        return;
    const QByteArray raw = os->readFile(m_carrierTemperatureFile);
    if (raw.isNull())
        return;
    const float carrier = QString::fromLatin1(raw).trimmed().toFloat(&ok) / 1000.0f;
    if (ok && std::isfinite(carrier) && !(carrier == m_temperatureCarrier)) {
        m_temperatureCarrier = carrier;
        emit temperatureCarrierChanged(carrier);
    }
}

qulonglong CVelkSystem::getVelkSerialNumber() const
{
    return m_panel ? qulonglong(m_panel->getSerialNr()) : 0;
}

QJsonObject CVelkSystem::getGpsDataJSON() const
{
    return m_gpsData.toJson();
}

bool CVelkSystem::getCoreDumpEnabled() const
{
    return CVelkOsDefinitions::getSettingParameterStatusEnabled(
            QStringLiteral("coredumpenabledstatus"));
}

QString CVelkSystem::getDeviceName(int nodeId) const
{
    velk::devicelib::Device *device = m_system->getDevice(velk::devicelib::CanId::NodeId(nodeId));
    return device ? device->getName() : QString();
}

// The kernel lists the kbd handler for devices such as power buttons too, so one mention does not
// prove a keyboard; at least two are asked for. An unreadable list counts as no keyboard.
bool CVelkSystem::isHardwareKeyboardAvailable()
{
    QByteArray text =
            CVelkOsDefinitions::osActions()->readFile(QStringLiteral("/proc/bus/input/devices"));
    if (text.isNull())
        return false;
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return text.count("kbd") > 1;
}

// Only the change to active sends the stop, and it goes out before listeners are told. Clearing
// sends nothing to the drives, and a repeated true is ignored; sendFullStopCmd() sends the stop
// whatever the state.
void CVelkSystem::setFullStopActive(bool b)
{
    if (b == m_fullStopActive)
        return;
    if (b)
        sendFullStopCmd();
    m_fullStopActive = b;
    emit fullStopActiveChanged(b);
}

void CVelkSystem::setTouchScreenActive(bool touchScreenActive)
{
    if (touchScreenActive == m_touchScreenActive)
        return;
    m_touchScreenActive = touchScreenActive;
    emit touchScreenStatusChanged(touchScreenActive);
}

// The choice is stored as "1" or "0", the form setUpGps() reads at the next start. Switching off
// keeps the last position in m_gpsData.
void CVelkSystem::setGpsEnabled(bool gpsEnabled)
{
    if (gpsEnabled == m_gpsEnabled)
        return;
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        settings->setCustomSetting(QStringLiteral("GPS_STATE"),
                                   gpsEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    m_gpsEnabled = gpsEnabled;
    emit gpsEnabledChanged(gpsEnabled);
}

// Positions that arrive while GPS is off are dropped. Each one taken is signalled, whether it
// differs from the last or not.
void CVelkSystem::onNewGpsData(velk::devicelib::GpsRawData position)
{
    if (!m_gpsEnabled)
        return;
    m_gpsData.date = position.date;
    m_gpsData.time = position.time;
    m_gpsData.latitude = position.latitude;
    m_gpsData.longitude = position.longitude;
    m_gpsData.altitude = position.altitude;
    m_gpsData.speed = position.speed;
    m_gpsData.heading = position.heading;
    m_gpsData.accuracy = 0.0;
    // The index is the fix type: 2 gives "3D Fix". A type outside 0 to 4 keeps the previous text,
    // so a new entry also needs a wider check below.
    static const char *const fixTexts[] = {"No Fix", "2D Fix", "3D Fix", "Estimated Fix", "Off"};
    if (position.fixType >= 0 && position.fixType <= 4)
        m_gpsData.status = QString::fromLatin1(fixTexts[position.fixType]);
    emit gpsDataChanged(m_gpsData);
}

// Nothing is cached here: the getter reads the same parameter again. The signal goes out even when
// the value was already set.
void CVelkSystem::setCoreDumpEnabled(bool enabled)
{
    CVelkOsDefinitions::setSettingParameterStatus(enabled ? 1 : 0,
                                                  QStringLiteral("coredumpenabledstatus"));
    emit coreDumpEnabledChanged(enabled);
}

// Calls the system's own stop first, then sets the reel and the crawler to speed 0, each only if
// there is one. m_fullStopActive is left alone; setFullStopActive() looks after it.
void CVelkSystem::sendFullStopCmd()
{
    m_system->fullStop();
    if (IVelkReel *reel = FrontPeers::reel())
        reel->setReelSpeed(0);
    if (IVelkCrawler *crawler = FrontPeers::crawler()) {
        crawler->setCrawlerSpeed(0);
        crawler->setCruiseControlHide();
    }
}

// Pressing sets the full stop and releasing clears it at once. The touch timer runs only in
// between: held for 3 seconds it fires, released after 2 it is stopped and the touch lock stays as
// it was.
void CVelkSystem::buttonFullStopChanged(bool isPress)
{
    setFullStopActive(isPress);
    m_fullStopButtonHeld = isPress;
    if (isPress)
        m_touchToggleTimer.start();
    else
        m_touchToggleTimer.stop();
}

// Also a public slot, so it checks the button itself and stops a timer still running; otherwise a
// direct call during a press would be followed by a second toggle.
void CVelkSystem::updateTouchState()
{
    if (!m_fullStopButtonHeld)
        return;
    m_touchToggleTimer.stop();
    setTouchScreenActive(!isTouchScreenActive());
}

// Picks the signal by node id. The five signals share one signature, so a single member pointer
// can hold whichever applies. Ids not listed send nothing.
void CVelkSystem::setSystemConfigurationInfo(QString devicename, int nodeid, QString version,
                                             QString deviceid, QString serialnumber,
                                             QString part1serial, QString part2serial)
{
    using velk::devicelib::CanId;
    void (IVelkSystem::*signal)(QString, int, QString, QString, QString, QString, QString) =
            nullptr;
    switch (nodeid) {
    case CanId::CNODEID_Tarrock:
        signal = &IVelkSystem::sendCrawlerDeviceInfoToQml;
        break;
    case CanId::CNODEID_CAMERA:
    case CanId::CNODEID_BRT45:
        signal = &IVelkSystem::sendCameraDeviceInfoToQml;
        break;
    case CanId::CNODEID_REEL:
    case CanId::CNODEID_PSREEL:
        signal = &IVelkSystem::sendReelDeviceInfoToQml;
        break;
    case CanId::CNODEID_ELEVATOR:
        signal = &IVelkSystem::sendElevatorDeviceInfoToQml;
        break;
    case CanId::CNODEID_EXTRALIGHT:
        signal = &IVelkSystem::sendExtraLightDeviceInfoToQml;
        break;
    default:
        return;
    }
    emit(this->*signal)(devicename, nodeid, version, deviceid, serialnumber, part1serial,
                        part2serial);
}

// The panel kept here is the source of the serial number. A second report is logged and does not
// replace it.
void CVelkSystem::onAddedRealDeviceControlPanel(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<velk::devicelib::ControlPanel>(
                m_system, nodeId, m_panel,
                QStringLiteral("onAddedRealDeviceControlPanel ControlPanel not "
                               "present or already assigned")))
        return;
}

void CVelkSystem::onAddedRealDeviceReel(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<velk::devicelib::Reel>(
                m_system, nodeId, m_reel,
                QStringLiteral("onAddedRealDeviceReel Reel not present or already "
                               "assigned")))
        return;
}

void CVelkSystem::refuseUpdate()
{
    CVelkMessage::logUiVelkMessage(IVelkMessage::ErrorUpdateUnsuitableForDevice, 0,
                                   IVelkMessage::DeviceType::ControlPanel);
}

// Has three gates: sw-description must contain "rt850hd", the MD5 sum must match, and the copy
// must succeed. A failure at the first two goes to refuseUpdate(), since the file is at fault; the
// third is reported as a card problem.
void CVelkSystem::startSoftwareUpdateFromCustomLocation(QString path)
{
    IOsActions *os = CVelkOsDefinitions::osActions();
    const QString package = os->hostPath(path);
    const QString sums = package + QStringLiteral(".md5sum");
    const QByteArray description = UpdatePackage::member(package, QStringLiteral("sw-description"));
    if (!description.contains("rt850hd")) {
        refuseUpdate();
        return;
    }
    // Only whole, checked copies replace what the SD card holds; the boot counter and the
    // reboot follow only then.
    QFile sumFile(sums);
    // A sum file that cannot be opened counts as empty text, and the bound keeps a huge file from
    // being loaded whole.
    const QByteArray sumText =
            sumFile.open(QIODevice::ReadOnly)
                    ? Tavrin::Misc::readBounded(sumFile, UpdatePackage::MaxDescriptionBytes - 1)
                    : QByteArray();
    const QByteArray md5 = UpdatePackage::expectedMd5(sumText);
    const QString target = os->hostPath(SdCardDir + QLatin1Char('/') + UpdatePackageName);
    // A missing sum is treated like a wrong one, so no copy is tried without a sum to compare
    // with.
    const UpdatePackage::PairResult result =
            md5.isEmpty() ? UpdatePackage::PairResult::WrongSum
                          : UpdatePackage::installPair(package, sumText, md5, target,
                                                       target + QStringLiteral(".md5sum"));
    // A file that does not match its own sum is no update file for the unit.
    if (result == UpdatePackage::PairResult::WrongSum) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("SoftwareUpdate"),
                            QStringLiteral("The update package %1 does not match its MD5 sum; "
                                           "no update")
                                    .arg(path));
        refuseUpdate();
        return;
    }
    if (result != UpdatePackage::PairResult::Installed) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("SoftwareUpdate"),
                            QStringLiteral("The update package %1 was not copied whole to the SD "
                                           "card; no update")
                                    .arg(path));
        reportCopyFailure();
        return;
    }
    startUpdate();
}

// Also a public slot: a direct call skips the package checks. The reel is told and the boot
// counter set before the reboot is asked for, so that both are in place when the unit goes down.
void CVelkSystem::startUpdate()
{
    if (m_reel)
        m_reel->sendStartUpdate();
    CVelkOsDefinitions::setBootCount(4);
    CVelkOsDefinitions::reboot();
    m_updateActivated = true;
    emit updateActivated(true);
}

} // namespace Velk::Library
