#include "libdevicesystem/fronts/cvelksetting.h"

#include "libdevicesystem/cvelkfilehandler.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/iosactions.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/cexporthelper.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "libqmlbridge/ifreespaceprovider.h"
#include "libqmlbridge/iusbmounttable.h"
#include "libuimessenger/cfiletransfermessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>

#include <functional>

namespace Velk::Library {

using Tavrin::Logging::CLogger;
using Tavrin::QmlWrapper::IFreeSpaceProvider;
using Tavrin::QmlWrapper::IUsbMountTable;
using Tavrin::UiMessenger::CFileTransferMessage;
using Tavrin::UiMessenger::IFileTransferMessage;

namespace {

QMutex g_factoryResetMutex;
QMutex g_prepareMutex;
QMutex g_exportMutex;
QMutex g_importMutex;

const IUsbMountTable *g_mountTable = nullptr;
const IFreeSpaceProvider *g_freeSpace = nullptr;

const QString SettingLogSource = QStringLiteral("VelkSetting");
const QString BacklightFile = QStringLiteral("/sys/class/backlight/backlight/brightness");
const QString SdCard = QStringLiteral("/media/sdcard");
const QString UserData = QStringLiteral("/media/userdata");
const QString LogoFile = QStringLiteral("logo_velk.png");
const QString PersistentSettingsFile = QStringLiteral("settingsUpdateFactoryResetPersistent.ini");
// Inside the user-data partition but hidden, so the clearing passes it by and a power cut
// during the reset does not lose what it keeps.
const QString KeepFolder = QStringLiteral("/media/userdata/.factoryreset-keep");
const QString StagingSuffix = QStringLiteral(".import");
const QString OldSuffix = QStringLiteral(".import-old");

// A try-lock released at the end of the scope.
class TryLock
{
public:
    explicit TryLock(QMutex &mutex) : m_mutex(mutex), m_locked(mutex.tryLock()) { }
    ~TryLock()
    {
        if (m_locked)
            m_mutex.unlock();
    }
    bool locked() const { return m_locked; }

private:
    QMutex &m_mutex;
    bool m_locked;
};

QString unitHostPath(const QString &unitPath)
{
    return CVelkOsDefinitions::osActions()->hostPath(unitPath);
}

QString settingPath(const QString &dir, const QString &name)
{
    return dir + QDir::separator() + name;
}

void fileTransferMessage(IFileTransferMessage::EDetailCode code, const QVariant &argument)
{
    CFileTransferMessage::logUiFileTransferMessage(code, argument);
}

void logSettingError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, SettingLogSource, text);
}

bool removeSettingPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Renames done so far, to be undone when a later one fails.
class RenameLog
{
public:
    bool rename(const QString &from, const QString &to)
    {
        if (!QFile::rename(from, to) && !QDir().rename(from, to)) {
            logSettingError(QStringLiteral("Cannot move %1 to %2").arg(from, to));
            return false;
        }
        m_done.append({from, to});
        return true;
    }
    void undo()
    {
        for (auto it = m_done.crbegin(); it != m_done.crend(); ++it) {
            if (!QDir().rename(it->second, it->first))
                logSettingError(
                        QStringLiteral("Cannot move %1 back to %2").arg(it->second, it->first));
        }
        m_done.clear();
    }

private:
    QList<QPair<QString, QString>> m_done;
};

} // namespace

CVelkSetting::CVelkSetting(IVelkControlPanel *controlPanel) : m_controlPanel(controlPanel)
{
    if (!isHdmiScreenAvailable()) {
        m_hdmiState = int(HdmiState::Off);
        emit hdmiStateChanged(HdmiState::Off);
    }
    if (m_controlPanel) {
        connect(m_controlPanel, &IVelkControlPanel::panelOrientationChanged, this,
                &CVelkSetting::onPanelOrientationChanged);
        connect(this, &IVelkSetting::displayOrientationChanged, m_controlPanel,
                &IVelkControlPanel::onDisplayOrientationChanged);
    }
}

CVelkSetting::~CVelkSetting() = default;

void CVelkSetting::setExportSeams(const IUsbMountTable *mountTable,
                                  const IFreeSpaceProvider *freeSpace)
{
    g_mountTable = mountTable;
    g_freeSpace = freeSpace;
}

bool CVelkSetting::isHdmiScreenAvailable()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String("HDMI1"))
            return true;
    }
    return false;
}

void CVelkSetting::setPictureFormat(QString ePictureFormat)
{
    if (ePictureFormat == m_pictureFormat)
        return;
    m_pictureFormat = ePictureFormat;
    emit pictureFormatChanged(ePictureFormat);
}

void CVelkSetting::setMirroringOrLiveEnabled(bool mirroringOrLive)
{
    if (mirroringOrLive == m_mirroringOrLiveEnabled)
        return;
    m_mirroringOrLiveEnabled = mirroringOrLive;
    emit mirroringOrLiveEnabledChanged(mirroringOrLive);
}

void CVelkSetting::onPanelOrientationChanged(bool orientation)
{
    m_panelOrientationReversed = orientation;
}

void CVelkSetting::setDisplayBrightness(signed char displayBrightness)
{
    if (displayBrightness == m_displayBrightness)
        return;
    const int scaled = int(displayBrightness) * 16;
    const int level = scaled > 199 ? scaled / 100 : 1;
    // The value is the operator's choice even when the panel cannot take it now: the slider
    // and the stored setting keep it.
    if (!CVelkOsDefinitions::osActions()->writeFile(BacklightFile,
                                                    QByteArray::number(level) + '\n'))
        logSettingError(QStringLiteral("Cannot set the backlight to %1").arg(level));
    m_displayBrightness = displayBrightness;
    emit displayBrightnessChanged(displayBrightness);
}

void CVelkSetting::setDisplayOrientation(OrientationMode orientation)
{
    if (int(orientation) == m_displayOrientation)
        return;
    m_displayOrientation = int(orientation);
    CVelkOsDefinitions::osActions()->run(QStringLiteral("lvds-hdmi-clone-cmd"),
                                         {QString::number(int(orientation) + 4)});
    emit displayOrientationChanged(orientation);
}

void CVelkSetting::setHdmiState(HdmiState hdmiState)
{
    if (int(hdmiState) == m_hdmiState)
        return;
    m_hdmiState = int(hdmiState);
    if (hdmiState == HdmiState::Off) {
        emit hdmiStateChanged(HdmiState::Off);
        return;
    }
    if (hdmiState == HdmiState::MirroringOrLive) {
        setMirroringOrLiveEnabled(true);
        m_hdmiState = int(HdmiState::LiveStreaming);
    }
    if (!isHdmiScreenAvailable())
        CVelkMessage::logUiVelkMessage(IVelkMessage::WarningHdmiNeedsRestart, 0,
                                       IVelkMessage::DeviceType::ControlPanel);
    emit hdmiStateChanged(HdmiState(m_hdmiState));
}

// Factory reset

bool CVelkSetting::startFactoryReset(ResetType eFactoryReset)
{
    TryLock lock(g_factoryResetMutex);
    if (!lock.locked())
        return false;
    m_activeFactoryReset = eFactoryReset;
    emit factoryResetChanged(eFactoryReset);
    const bool done = factoryReset();
    m_activeFactoryReset = ResetNone;
    emit factoryResetChanged(ResetNone);
    return done;
}

bool CVelkSetting::factoryReset()
{
    const QString userData = unitHostPath(UserData);
    const QString keep = unitHostPath(KeepFolder);
    const QStringList kept{LogoFile, PersistentSettingsFile};

    // Keep the logo and the settings that survive a reset; without them nothing is cleared.
    RenameLog keeping;
    if (!QDir().mkpath(keep)) {
        logSettingError(QStringLiteral("Factory reset stopped: cannot create %1").arg(keep));
        return false;
    }
    for (const QString &name : kept) {
        if (QFileInfo::exists(settingPath(userData, name))
            && !keeping.rename(settingPath(userData, name), settingPath(keep, name))) {
            keeping.undo();
            logSettingError(QStringLiteral("Factory reset stopped before clearing the user data"));
            return false;
        }
    }

    bool whole = true;
    CVelkFileHandler::clearDir(userData);
    whole = QDir(userData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty() && whole;
    whole = removeSettingPath(unitHostPath(QStringLiteral("/home/root/.cache"))) && whole;
    QDir logs(unitHostPath(CVelkOsDefinitions::installDirectory()));
    for (const QString &log :
         logs.entryList({QStringLiteral("corvane2.log*")}, QDir::AllEntries | QDir::NoDotAndDotDot))
        whole = removeSettingPath(logs.filePath(log)) && whole;
    const QString connman = unitHostPath(QStringLiteral("/var/lib/connman"));
    CVelkFileHandler::clearDir(connman);
    whole = QDir(connman).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty() && whole;

    for (const QString &name : kept) {
        if (QFileInfo::exists(settingPath(keep, name))
            && !QFile::rename(settingPath(keep, name), settingPath(userData, name))) {
            logSettingError(QStringLiteral("Factory reset: %1 stays in %2").arg(name, keep));
            whole = false;
        }
    }
    if (whole)
        QDir(keep).removeRecursively();

    // The marker tells the system that the unit is in its factory state: not after a reset
    // that left something behind.
    if (!whole) {
        logSettingError(QStringLiteral("Factory reset: not everything could be removed"));
        return false;
    }
    if (IVelkSystem *system = FrontPeers::system())
        system->setCoreDumpEnabled(false);
    CVelkOsDefinitions::setSettingParameterStatus(1, QStringLiteral("factoryresetstatus"));
    return true;
}

// Export

QString CVelkSetting::exportPrepareDirectory(const QString &path)
{
    const QString folder = settingPath(path, CVelkFileHandler::rt850SettingsDir);
    TryLock lock(g_prepareMutex);
    if (!lock.locked()) {
        fileTransferMessage(
                IFileTransferMessage::ErrorOperationAbordedForSystemThreadsSynchronization, 0);
        return QString();
    }
    if (!QDir().mkpath(folder)) {
        fileTransferMessage(IFileTransferMessage::ErrorNotAbleToWriteToUSB, 0);
        return QString();
    }
    CVelkOsDefinitions::sync();
    return folder;
}

QString CVelkSetting::exportPrepareExternalListsDirectory(const QString &path)
{
    return CExternalListsTransferHelper::prepareExportDirectory(path);
}

bool CVelkSetting::exportExternalLists(const QString &path)
{
    return CExternalListsTransferHelper::exportToDirectory(path);
}

bool CVelkSetting::importExternalLists(const QString &path)
{
    return CExternalListsTransferHelper::importFromDirectory(path);
}

bool CVelkSetting::exportUserSettings(const QString &path)
{
    TryLock lock(g_exportMutex);
    if (!lock.locked()) {
        fileTransferMessage(
                IFileTransferMessage::ErrorOperationAbordedForSystemThreadsSynchronization, 0);
        return false;
    }
    const QString sdcard = settingPath(path, CVelkFileHandler::sdCardDir) + QDir::separator();
    const QString projects = CApplicationDirectories::projectDirectory();
    bool whole = CVelkFileHandler::copyDirRecursively(
            settingPath(unitHostPath(SdCard), QStringLiteral(".config")),
            sdcard + QStringLiteral(".config"), true);
    whole = CVelkFileHandler::copyDirRecursively(
                    unitHostPath(UserData), settingPath(path, CVelkFileHandler::userDataDir), true)
            && whole;
    whole = CVelkFileHandler::copyDirRecursively(projects + CVelkFileHandler::projectLogosDir,
                                                 sdcard + CVelkFileHandler::projectLogosDir, true)
            && whole;
    // A unit that never had a contact book has none to export.
    if (QFileInfo::exists(projects + CVelkFileHandler::contactbookFile))
        whole = CVelkFileHandler::copyFile(CVelkFileHandler::contactbookFile, projects, sdcard,
                                           true)
                && whole;
    CVelkOsDefinitions::sync();
    if (!whole) {
        logSettingError(QStringLiteral("Settings export to %1 is incomplete").arg(path));
        fileTransferMessage(IFileTransferMessage::ErrorNotAbleToWriteToUSB, 0);
        return false;
    }
    fileTransferMessage(IFileTransferMessage::InfoUsbExportSuccess, 0);
    return true;
}

bool CVelkSetting::exportUserContactBookCheckPrecondiction(const QString &path)
{
    Tavrin::QmlWrapper::CExportHelper helper(g_mountTable ? g_mountTable : IUsbMountTable::system(),
                                             g_freeSpace ? g_freeSpace
                                                         : IFreeSpaceProvider::system());
    helper.setExportPath(path);
    // Decided on bytes: whole megabytes, each rounded down, let a contact book pass that does
    // not fit. The message still shows megabytes.
    if (!helper.isEnoughSpaceToExportContactBook()) {
        fileTransferMessage(IFileTransferMessage::ErrorNotEnoughSpaceToExportDabatase,
                            QStringLiteral("[%1/%2]MB.")
                                    .arg(helper.exportSpaceAvailable())
                                    .arg(helper.globalContactsDBSize()));
        return false;
    }
    const QStringList taken =
            helper.listProjectsWithConflictingNames({helper.globalContactsDBFileName()});
    if (!taken.isEmpty()) {
        fileTransferMessage(IFileTransferMessage::ErrorFileAlreadyExists,
                            taken.join(QStringLiteral(", ")));
        return false;
    }
    if (!helper.listProjectsWithConflictingNames({CVelkFileHandler::projectLogosDir}).isEmpty()) {
        CVelkMessage::logUiVelkMessage(IVelkMessage::ErrorLogosAlreadyExists, 0,
                                       IVelkMessage::DeviceType::ControlPanel);
        return false;
    }
    if (helper.isTooLargeForFS(helper.globalContactsDBPath())) {
        CVelkMessage::logUiVelkMessage(IVelkMessage::ErrorContactDatabaseToLargeFileSystem,
                                       QVariant(helper.getFileSystemTypeForMountPath(path)));
        return false;
    }
    return true;
}

// Import

bool CVelkSetting::importUserSettings(const QString &path)
{
    TryLock lock(g_importMutex);
    if (!lock.locked()) {
        fileTransferMessage(
                IFileTransferMessage::ErrorOperationAbordedForSystemThreadsSynchronization, 0);
        return false;
    }
    if (!path.contains(CVelkFileHandler::rt850SettingsDir)) {
        fileTransferMessage(IFileTransferMessage::ErrorUnableToOpenDirectory,
                            CVelkFileHandler::rt850SettingsDir);
        return false;
    }
    if (!importStaged(path))
        return false;
    CVelkOsDefinitions::sync();
    CVelkOsDefinitions::resetBootCount();
    CVelkOsDefinitions::reboot();
    return true;
}

// Everything is first copied next to its target on the target's own volume; only when all of
// it is there are the targets swapped, by renames. A pulled stick leaves the unit as it was.
bool CVelkSetting::importStaged(const QString &folder)
{
    const QString sdcard = settingPath(folder, CVelkFileHandler::sdCardDir);
    const QString userDataSource = settingPath(folder, CVelkFileHandler::userDataDir);
    const QString contactBookSource = settingPath(sdcard, CVelkFileHandler::contactbookFile);
    // The export of a unit without a contact book holds none: the unit's own then stays. One that
    // is there must be sound.
    const bool withContactBook =
            QFileInfo::exists(contactBookSource) || QFileInfo(contactBookSource).isSymLink();
    // A unit without a part exported none of it; the import takes the parts that are there
    // and leaves the others as they are. A folder with none of them is no export.
    const bool withUserData = QFileInfo(userDataSource).isDir();
    const QString configSource = settingPath(sdcard, QStringLiteral(".config"));
    const QString logosSource = settingPath(sdcard, CVelkFileHandler::projectLogosDir);
    const bool withConfig = QFileInfo(configSource).isDir();
    const bool withLogos = QFileInfo(logosSource).isDir();
    if ((!withUserData && !withConfig && !withLogos && !withContactBook)
        || (withContactBook
            && !ContactManagementController::isContactDatabase(contactBookSource))) {
        logSettingError(QStringLiteral("%1 is no settings export of this unit").arg(folder));
        fileTransferMessage(IFileTransferMessage::ErrorWrongDirectoryPathDefinition, folder);
        return false;
    }

    struct Part
    {
        QString source;
        QString target;
        bool isFile;
    };
    const QString projects = CApplicationDirectories::projectDirectory();
    QList<Part> parts;
    if (withConfig)
        parts.append({configSource, settingPath(unitHostPath(SdCard), QStringLiteral(".config")),
                      false});
    if (withLogos)
        parts.append({logosSource, projects + CVelkFileHandler::projectLogosDir, false});
    if (withContactBook)
        parts.append({contactBookSource, projects + CVelkFileHandler::contactbookFile, true});
    const QString userData = unitHostPath(UserData);
    const QString userDataStaging = settingPath(userData, StagingSuffix);

    QStringList staged;
    auto dropStaging = [&staged] {
        for (const QString &s : qAsConst(staged))
            removeSettingPath(s);
    };
    auto fail = [&](const QString &what) {
        dropStaging();
        logSettingError(QStringLiteral("Settings import from %1 stopped, nothing changed: %2")
                                .arg(folder, what));
        fileTransferMessage(IFileTransferMessage::ErrorUnableToOpenDirectory, folder);
        return false;
    };

    // Copy.
    for (const Part &part : qAsConst(parts)) {
        const QString staging = part.target + StagingSuffix;
        if (!removeSettingPath(staging))
            return fail(QStringLiteral("cannot clear ") + staging);
        staged << staging;
        const bool copied =
                part.isFile ? QFile::copy(part.source, staging)
                                      && QFileInfo(staging).size() == QFileInfo(part.source).size()
                            : CVelkFileHandler::copyDirRecursively(part.source, staging, true);
        if (!copied)
            return fail(QStringLiteral("cannot copy ") + part.source);
    }
    if (withUserData) {
        if (!removeSettingPath(userDataStaging))
            return fail(QStringLiteral("cannot clear ") + userDataStaging);
        staged << userDataStaging;
        if (!CVelkFileHandler::copyDirRecursively(userDataSource, userDataStaging, true))
            return fail(QStringLiteral("cannot copy ") + userDataSource);
    }

    // Swap.
    RenameLog swaps;
    QStringList old;
    auto undo = [&](const QString &what) {
        swaps.undo();
        return fail(what);
    };
    for (const Part &part : qAsConst(parts)) {
        const QString previous = part.target + OldSuffix;
        if (!removeSettingPath(previous))
            return undo(QStringLiteral("cannot clear ") + previous);
        if (QFileInfo::exists(part.target)) {
            if (!swaps.rename(part.target, previous))
                return undo(QStringLiteral("cannot move ") + part.target);
            old << previous;
        }
        if (!swaps.rename(part.target + StagingSuffix, part.target))
            return undo(QStringLiteral("cannot move in ") + part.target);
    }
    // The user-data partition itself stays; its entries are swapped.
    if (withUserData) {
        const QString userDataOld = settingPath(userData, OldSuffix);
        if (!removeSettingPath(userDataOld) || !QDir().mkpath(userDataOld))
            return undo(QStringLiteral("cannot prepare ") + userDataOld);
        old << userDataOld;
        for (const QString &entry :
             QDir(userData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            if (!swaps.rename(settingPath(userData, entry), settingPath(userDataOld, entry)))
                return undo(QStringLiteral("cannot move ") + entry);
        }
        for (const QString &entry : QDir(userDataStaging)
                                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                       | QDir::Hidden | QDir::System)) {
            if (!swaps.rename(settingPath(userDataStaging, entry), settingPath(userData, entry)))
                return undo(QStringLiteral("cannot move in ") + entry);
        }
        removeSettingPath(userDataStaging);
    }
    for (const QString &previous : qAsConst(old))
        removeSettingPath(previous);
    return true;
}

} // namespace Velk::Library
