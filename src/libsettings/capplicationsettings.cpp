#include "libsettings/capplicationsettings.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libsettings/autonaming.h"
#include "libsettings/settingssecret.h"
#include "libsettings/usersettingsbackuphelper.h"

#include <QLockFile>
#include <QSettings>

#include <memory>

using Tavrin::Logging::CLogger;
using namespace Tavrin::Database;
using Tavrin::Shared::AutoNaming;
using Tavrin::Shared::AutoNamingFormat;
using Tavrin::Shared::AutoNamingKeyFormats;
using namespace Tavrin::Reporting;

namespace {

const char *const organisation = "Ostrel";
const char *const application = "Tavrin Merivane";
const QString group = QStringLiteral("SETTINGS_CUSTOM");
const QString logSource = QStringLiteral("ApplicationSettings");

QString &persistentFilePath()
{
    static QString path =
            QStringLiteral("/media/userdata/settingsUpdateFactoryResetPersistent.ini");
    return path;
}

// A settings file entered into the group for the life of the object; written out, and a
// failed write logged, when it goes.
class GroupSettings
{
public:
    explicit GroupSettings(QSettings *settings) : m_settings(settings)
    {
        m_settings->beginGroup(group);
    }
    ~GroupSettings()
    {
        m_settings->endGroup();
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError) {
            CLogger::logMessage(CLogger::Error, logSource,
                                QStringLiteral("Cannot write the settings file ")
                                        + m_settings->fileName());
        }
    }
    QSettings *operator->() { return m_settings.get(); }

private:
    std::unique_ptr<QSettings> m_settings;
};

class UserSettings : public GroupSettings
{
public:
    UserSettings()
        : GroupSettings(new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                      QLatin1String(organisation), QLatin1String(application)))
    { }
};

class PersistentSettings : public GroupSettings
{
public:
    PersistentSettings() : GroupSettings(new QSettings(persistentFilePath(), QSettings::IniFormat))
    { }
};

const char *const danDasTemplate = "93e627e3-b91e-48bf-a44b-af40d27a7453";
const char *const v2Template = "38d1cfea-cb19-4819-bd4c-6e63ef5e01b8";

CApplicationSettings::ReportLayoutFiles layoutFiles(const char *sectionFile,
                                                    const char *lateralFile)
{
    const QString dir = CApplicationDirectories::defaultReportLayoutDirectory();
    return {
            {ReportPartTypeProjectInformation, dir + QStringLiteral("ProjectInformation.ncr")},
            {ReportPartTypeTableOfContents, dir + QStringLiteral("TableOfContents.ncr")},
            {ReportPartTypeSectionInspection, dir + QLatin1String(sectionFile)},
            {ReportPartTypeLateralInspection, dir + QLatin1String(lateralFile)},
            {ReportPartTypeInclination, dir + QStringLiteral("Inclination.ncr")},
            {ReportPartTypeInclinationP91, dir + QStringLiteral("InclinationP91.ncr")},
            {ReportPartTypePipeInspectionPhotos1,
             dir + QStringLiteral("ObservationPicturesP1.ncr")},
            {ReportPartTypePipeInspectionPhotos3,
             dir + QStringLiteral("ObservationPicturesP3.ncr")},
            {ReportPartTypeProjectPhotos1, dir + QStringLiteral("ProjectPhotosP1.ncr")},
            {ReportPartTypeProjectPhotos3, dir + QStringLiteral("ProjectPhotosP3.ncr")},
            {ReportPartTypeSectionSummary, dir + QStringLiteral("SectionSummary.ncr")},
            {ReportPartTypeLateralSummary, dir + QStringLiteral("LateralSummary.ncr")},
            {ReportPartType3D, dir + QStringLiteral("3D.ncr")},
            {ReportPartTypeValidator, dir + QStringLiteral("Validator.ncr")},
            {ReportPartTypeLegendOfClassSection, dir + QStringLiteral("LegendOfClassSection.ncr")},
            {ReportPartTypeLegendOfClassLateral, dir + QStringLiteral("LegendOfClassLateral.ncr")},
    };
}

} // namespace

CApplicationSettings *CApplicationSettings::m_pInstance = nullptr;

CApplicationSettings *CApplicationSettings::instance()
{
    static CApplicationSettings *const created = (m_pInstance = new CApplicationSettings);
    return created;
}

void CApplicationSettings::setPersistentSettingsFilePath(const QString &path)
{
    persistentFilePath() = path;
}

QString CApplicationSettings::persistentSettingsFilePath()
{
    return persistentFilePath();
}

CApplicationSettings::CApplicationSettings()
{
    load();
}

void CApplicationSettings::load()
{
    reset();
    m_uiExtensionPluginName = getCustomSetting(QStringLiteral("UiExtensionPluginName"), QString());
    m_localeCode = getCustomSetting(QStringLiteral("LocaleName"), QStringLiteral("de_DE"));
    m_languageCode = getCustomSetting(QStringLiteral("LanguageName"), QStringLiteral("en_GB"));
    m_tavrinWebUserName = getCustomSetting(QStringLiteral("TavrinWebUserName"), QString());
    const QString storedPass = getCustomSetting(QStringLiteral("TavrinWebUserPass"), QString());
    m_tavrinWebUserPass = SettingsSecret::reveal(storedPass);
    // A password that an earlier version kept in clear text is stored protected from now on;
    // when no key can be made, it stays as it is rather than being lost.
    if (!storedPass.isEmpty() && !SettingsSecret::isProtected(storedPass)) {
        const QString protectedPass = SettingsSecret::protect(storedPass);
        if (!protectedPass.isEmpty())
            writeUserValue(QStringLiteral("TavrinWebUserPass"), protectedPass);
    }
    m_currentInspector = getCustomSetting(QStringLiteral("CurrentInspector"), QString());
    m_currentVehicle = getCustomSetting(QStringLiteral("CurrentVehicle"), QString());
    m_defaultManholeColor = getCustomSetting(QStringLiteral("DefaultManholeColorString"),
                                             QStringLiteral("#131313"));
    m_defaultPipeColor =
            getCustomSetting(QStringLiteral("DefaultPipeColorString"), QStringLiteral("#00F200"));
    m_logoQuorrel = getCustomSettingUpdateAndFactoryResetPersistent(
            QStringLiteral("LogoQuorrelState"), QStringLiteral("inactive"));
    m_textButtonSwitch =
            getCustomSetting(QStringLiteral("TextButtonSwitchState"), QStringLiteral("inactive"));
    m_showExtraInfo =
            getCustomSetting(QStringLiteral("ShowExtraInfoDashboard"), QStringLiteral("active"));
    m_reelUnwindDelay = getCustomSetting(QStringLiteral("ReelUnwindDelay"), QStringLiteral("200"));
    m_autoSwitchLightAngle =
            getCustomSetting(QStringLiteral("AutoSwitchLightAngle"), QStringLiteral("0"));
    m_buttonsColorMode = getCustomSetting(QStringLiteral("ColorMode"), QStringLiteral("OFF"));
    // Only the exact text "0" switches the easy mode off.
    m_easyProjectMode =
            getCustomSetting(QStringLiteral("EasyMode"), QStringLiteral("0")) != QLatin1String("0");
    m_startProjectInfoShown = getCustomSetting(QStringLiteral("StartProjectInfoShown"), 0) != 0;
    m_labelLineHeight = float(getCustomSetting(QStringLiteral("DefaultLabelLineHeight"), 10));
    m_crawlerAntirollState = getCustomSetting(QStringLiteral("CrawlerAntiroll"), 0);
    m_diagnosticDataEnabled = getCustomSetting(QStringLiteral("DiagnosticDataEnabled"), 0) != 0;
    // Every start begins with video indexing on; its key is written but never read.
    m_videoIndexingEnabled = true;
}

QString CApplicationSettings::getCustomSetting(QString setting, QString defaultValue) const
{
    {
        UserSettings settings;
        if (settings->contains(setting))
            return settings->value(setting).toString();
    }
    setCustomSetting(setting, defaultValue);
    return defaultValue;
}

int CApplicationSettings::getCustomSetting(QString setting, int defaultValue) const
{
    {
        UserSettings settings;
        if (settings->contains(setting))
            return settings->value(setting).toInt();
    }
    setCustomSetting(setting, defaultValue);
    return defaultValue;
}

void CApplicationSettings::setCustomSetting(QString setting, QString value) const
{
    writeUserValue(setting, value);
}

void CApplicationSettings::setCustomSetting(QString setting, int value) const
{
    writeUserValue(setting, value);
}

void CApplicationSettings::writeUserValue(const QString &key, const QVariant &value) const
{
    UserSettings settings;
    settings->setValue(key, value);
}

QStringList CApplicationSettings::getCustomArraySetting(QString listName, QString valueName) const
{
    UserSettings settings;
    QStringList values;
    const int size = settings->beginReadArray(listName);
    for (int i = 0; i < size; ++i) {
        settings->setArrayIndex(i);
        values << settings->value(valueName).toString();
    }
    settings->endArray();
    return values;
}

void CApplicationSettings::setCustomArraySetting(QString listName, QString valueName,
                                                 QStringList values) const
{
    UserSettings settings;
    settings->beginWriteArray(listName);
    for (int i = 0; i < values.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(valueName, values.at(i));
    }
    settings->endArray();
}

void CApplicationSettings::setCustomSettingUpdateAndFactoryResetPersistent(QString setting,
                                                                           QString value) const
{
    PersistentSettings settings;
    settings->setValue(setting, value);
}

QString CApplicationSettings::getCustomSettingUpdateAndFactoryResetPersistent(
        QString setting, QString defaultValue) const
{
    PersistentSettings settings;
    // A missing key is not written: callers rely only on getting the default back.
    return settings->value(setting, defaultValue).toString();
}

bool CApplicationSettings::storeIfChanged(QString &member, const QString &value, const QString &key)
{
    if (member == value)
        return false;
    member = value;
    writeUserValue(key, value);
    return true;
}

void CApplicationSettings::setUiExtensionPluginName(const QString &value)
{
    if (storeIfChanged(m_uiExtensionPluginName, value, QStringLiteral("UiExtensionPluginName")))
        emit uiExtensionPluginNameChanged();
}

void CApplicationSettings::setLocaleCode(const QString &value)
{
    if (storeIfChanged(m_localeCode, value, QStringLiteral("LocaleName")))
        emit localeCodeChanged();
}

void CApplicationSettings::setLanguageCode(const QString &value)
{
    if (storeIfChanged(m_languageCode, value, QStringLiteral("LanguageName")))
        emit languageCodeChanged();
}

void CApplicationSettings::setTavrinWebUserName(const QString &value)
{
    if (storeIfChanged(m_tavrinWebUserName, value, QStringLiteral("TavrinWebUserName")))
        emit tavrinWebUserNameChanged();
}

void CApplicationSettings::setButtonsColorMode(const QString &value)
{
    if (storeIfChanged(m_buttonsColorMode, value, QStringLiteral("ColorMode")))
        emit buttonsColorModeChanged();
}

void CApplicationSettings::setTextButtonSwitch(QString value)
{
    if (storeIfChanged(m_textButtonSwitch, value, QStringLiteral("TextButtonSwitchState")))
        emit textButtonSwitchChanged();
}

void CApplicationSettings::setShowExtraInfo(QString value)
{
    if (storeIfChanged(m_showExtraInfo, value, QStringLiteral("ShowExtraInfoDashboard")))
        emit showExtraInfoChanged();
}

void CApplicationSettings::setReelUnwindDelay(QString value)
{
    if (storeIfChanged(m_reelUnwindDelay, value, QStringLiteral("ReelUnwindDelay")))
        emit reelUnwindDelayChanged();
}

void CApplicationSettings::setAutoSwitchLightAngle(QString value)
{
    if (storeIfChanged(m_autoSwitchLightAngle, value, QStringLiteral("AutoSwitchLightAngle")))
        emit autoSwitchLightAngleChanged();
}

void CApplicationSettings::setTavrinWebUserPass(const QString &password)
{
    if (m_tavrinWebUserPass == password)
        return;
    m_tavrinWebUserPass = password;
    // Never in clear text in the settings file.
    writeUserValue(QStringLiteral("TavrinWebUserPass"), SettingsSecret::protect(password));
    emit tavrinWebUserPassChanged();
}

void CApplicationSettings::setLogoQuorrel(QString newState)
{
    if (m_logoQuorrel == newState)
        return;
    m_logoQuorrel = newState;
    setCustomSettingUpdateAndFactoryResetPersistent(QStringLiteral("LogoQuorrelState"), newState);
    emit logoQuorrelChanged();
}

void CApplicationSettings::setCurrentInspector(const QVariant &inspector)
{
    if (QVariant(m_currentInspector) == inspector)
        return;
    m_currentInspector = inspector.toString();
    writeUserValue(QStringLiteral("CurrentInspector"), m_currentInspector);
    emit currentInspectorChanged();
}

void CApplicationSettings::setCurrentVehicle(const QVariant &vehicle)
{
    if (QVariant(m_currentVehicle) == vehicle)
        return;
    m_currentVehicle = vehicle.toString();
    writeUserValue(QStringLiteral("CurrentVehicle"), m_currentVehicle);
    emit currentVehicleChanged();
}

void CApplicationSettings::setDefaultManholeColor(const QString &color)
{
    m_defaultManholeColor = color;
    writeUserValue(QStringLiteral("DefaultManholeColorString"), color);
}

void CApplicationSettings::setDefaultPipeColor(const QString &color)
{
    m_defaultPipeColor = color;
    writeUserValue(QStringLiteral("DefaultPipeColorString"), color);
}

void CApplicationSettings::setEasyProjectMode(bool enabled)
{
    if (m_easyProjectMode == enabled)
        return;
    m_easyProjectMode = enabled;
    writeUserValue(QStringLiteral("EasyMode"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    emit easyProjectModeChanged();
}

void CApplicationSettings::setVideoIndexingEnabled(bool enabled)
{
    if (m_videoIndexingEnabled == enabled)
        return;
    m_videoIndexingEnabled = enabled;
    writeUserValue(QStringLiteral("VideoIndexingEnabled"),
                   enabled ? QStringLiteral("1") : QStringLiteral("0"));
    emit videoIndexingEnabledChanged();
}

void CApplicationSettings::setStartProjectInfoShown(bool shown)
{
    if (m_startProjectInfoShown == shown)
        return;
    m_startProjectInfoShown = shown;
    writeUserValue(QStringLiteral("StartProjectInfoShown"), shown ? 1 : 0);
    emit startProjectInfoShownChanged();
}

void CApplicationSettings::setDefaultLabelLineHeight(const float &height)
{
    m_labelLineHeight = height;
    writeUserValue(QStringLiteral("DefaultLabelLineHeight"), int(height));
}

void CApplicationSettings::setCrawlerAntirollState(int state)
{
    if (m_crawlerAntirollState == state)
        return;
    m_crawlerAntirollState = state;
    writeUserValue(QStringLiteral("CrawlerAntiroll"), state);
}

void CApplicationSettings::setDiagnosticDataEnabled(bool enabled)
{
    if (m_diagnosticDataEnabled == enabled)
        return;
    m_diagnosticDataEnabled = enabled;
    writeUserValue(QStringLiteral("DiagnosticDataEnabled"), enabled ? 1 : 0);
    emit diagnosticDataEnabledChanged();
}

void CApplicationSettings::setReportLayoutFiles(const ReportLayoutFiles &files)
{
    if (m_reportLayoutFiles == files)
        return;
    m_reportLayoutFiles = files;
    emit reportLayoutFilesChanged();
}

void CApplicationSettings::reset()
{
    setReportLayoutFiles(layoutFiles("SectionInspection.ncr", "LateralInspection.ncr"));
}

void CApplicationSettings::updateReportTemplates(QString templateId)
{
    if (templateId.contains(QLatin1String(danDasTemplate)))
        setReportLayoutFiles(
                layoutFiles("SectionInspectionDanDas.ncr", "LateralInspectionDanDas.ncr"));
    else if (templateId.contains(QLatin1String(v2Template)))
        setReportLayoutFiles(layoutFiles("SectionInspectionV2.ncr", "LateralInspectionV2.ncr"));
    else
        reset();
}

void CApplicationSettings::exportUserSettingsToBackup()
{
    if (!m_currentInspector.isEmpty())
        UserSettingsBackupHelper::setBackupValue(QStringLiteral("CurrentInspector"),
                                                 m_currentInspector);
    if (!m_currentVehicle.isEmpty())
        UserSettingsBackupHelper::setBackupValue(QStringLiteral("CurrentVehicle"),
                                                 m_currentVehicle);
    UserSettingsBackupHelper::saveUserSettingsBackup();
}

void CApplicationSettings::importUserSettingsFromBackup()
{
    UserSettingsBackupHelper::loadUserSettingsBackup();
    setCurrentInspector(
            UserSettingsBackupHelper::getBackupValueFromKey(QStringLiteral("CurrentInspector"))
                    .toString());
    setCurrentVehicle(
            UserSettingsBackupHelper::getBackupValueFromKey(QStringLiteral("CurrentVehicle"))
                    .toString());
}

void CApplicationSettings::saveCurrentSettings()
{
    exportUserSettingsToBackup();
}

void CApplicationSettings::loadNewSettings()
{
    QMetaObject::invokeMethod(this, &CApplicationSettings::importUserSettingsFromBackup,
                              Qt::QueuedConnection);
}

void CApplicationSettings::currentProjectChanged(
        QSharedPointer<Tavrin::Database::CDomainObject> projectObject)
{
    if (m_currentProject.toStrongRef() == projectObject && !projectObject.isNull())
        return;
    m_currentProject = projectObject;
    storeTemplateFormatOnce();
}

void CApplicationSettings::currentProjectPathChanged(QString currentProjectPath)
{
    if (m_currentProjectPath != currentProjectPath)
        m_currentProjectPath = currentProjectPath;
}

QSharedPointer<CProjectObject> CApplicationSettings::liveProject() const
{
    return CastObject<CProjectObject>(m_currentProject.toStrongRef(), ObjectTypeProject);
}

// Every operation reads the project file anew; false when there is no live project or the file
// cannot be read, and then the data stays empty and nothing may be written back.
bool CApplicationSettings::readProjectFile(CProjectXMLData &data, QString *fileName) const
{
    const QSharedPointer<CProjectObject> project = liveProject();
    if (!project)
        return false;
    const QString path =
            CDBFileSystemUtils::projectXMLFileNameFromProjectPath(project->projectPath());
    if (fileName)
        *fileName = path;
    if (CProjectXMLReader().readFile(path, data))
        return true;
    data.clear();
    CLogger::logMessage(CLogger::Warning, logSource,
                        QStringLiteral("Cannot read the project file ") + path);
    return false;
}

// Reads, changes and writes the project file; a file that cannot be read is left alone, so
// that its other contents are never replaced by empty values. Under the file's lock: the
// executor thread rewrites it after project changes, and neither may write back what it read
// before the other wrote.
bool CApplicationSettings::updateProjectFile(
        const std::function<void(CProjectXMLData &)> &change) const
{
    const QSharedPointer<CProjectObject> project = liveProject();
    if (!project)
        return false;
    const QString lockFileName =
            CDBFileSystemUtils::projectXMLFileNameFromProjectPath(project->projectPath())
            + QStringLiteral(".lock");
    QLockFile lock(lockFileName);
    if (!CProjectXMLWriter::lockProjectFile(lock, lockFileName)) {
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Cannot lock the project file ") + lockFileName);
        return false;
    }
    CProjectXMLData data;
    QString path;
    if (!readProjectFile(data, &path))
        return false;
    change(data);
    if (CProjectXMLWriter().writeFile(path, data))
        return true;
    CLogger::logMessage(CLogger::Error, logSource,
                        QStringLiteral("Cannot write the project file ") + path);
    return false;
}

// A project without a stored choice takes its template's once, when it becomes the active
// project; the getters never write.
void CApplicationSettings::storeTemplateFormatOnce() const
{
    const QSharedPointer<CProjectObject> project = liveProject();
    CProjectXMLData data;
    if (!project || !readProjectFile(data))
        return;
    bool isNumber = false;
    data.autoNamingFormat().toInt(&isNumber);
    if (!isNumber)
        setAutoNamingFormat(AutoNaming::defaultAutonameFormatPerTemplate(project->templateID()));
}

// The format number stored for the live project; false when there is none (no project, an
// unreadable file, no number). The data keeps what was read.
bool CApplicationSettings::storedFormat(CProjectXMLData &data, int &format) const
{
    readProjectFile(data);
    bool isNumber = false;
    format = data.autoNamingFormat().toInt(&isNumber);
    return isNumber;
}

QString CApplicationSettings::autoNamingFormat() const
{
    CProjectXMLData data;
    readProjectFile(data);
    return data.autoNamingFormat();
}

void CApplicationSettings::setAutoNamingFormat(int format) const
{
    updateProjectFile(
            [format](CProjectXMLData &data) { data.setAutoNamingFormat(QString::number(format)); });
}

QString CApplicationSettings::sectionDefaultKeyFormat()
{
    const QSharedPointer<CProjectObject> project = liveProject();
    CProjectXMLData data;
    int format = 0;
    if (!storedFormat(data, format)) {
        if (project) {
            m_sectionKeyFormat = AutoNaming::getPredefinedKey(
                    AutoNaming::defaultAutonameFormatPerTemplate(project->templateID()));
        }
    } else if (format == AutoNamingFormat::Custom) {
        if (project)
            m_sectionKeyFormat = data.autonamingCustomSectionFormat();
    } else {
        m_sectionKeyFormat = AutoNaming::getPredefinedKey(AutoNaming::Format(format));
    }
    return m_sectionKeyFormat;
}

QString CApplicationSettings::nodeDefaultKeyFormat()
{
    const QSharedPointer<CProjectObject> project = liveProject();
    CProjectXMLData data;
    int format = 0;
    if (!storedFormat(data, format)) {
        m_nodeKeyFormat.clear();
        const QSharedPointer<CJobObject> job =
                project && project->jobCount() > 0 ? project->job(0) : nullptr;
        if (job) {
            m_nodeKeyFormat = AutoNaming::getPredefinedKey(
                    AutoNaming::defaultAutonameFormatPerTemplateForNode(
                            job->defaultManholeTemplateId()));
        }
    } else if (format == AutoNamingFormat::Custom) {
        if (project)
            m_nodeKeyFormat = data.autonamingCustomNodeFormat();
    } else {
        m_nodeKeyFormat = AutoNaming::getPredefinedKey(AutoNaming::Format(format));
    }
    return m_nodeKeyFormat;
}

AutoNamingKeyFormats CApplicationSettings::keyFormats()
{
    return AutoNamingKeyFormats{sectionDefaultKeyFormat(), nodeDefaultKeyFormat()};
}

void CApplicationSettings::setSectionDefaultKeyFormat(const QString &format)
{
    // Compared with the format in force, not with the last one read: a predefined format chosen
    // since then leaves the cache behind, and the operator's custom choice would be dropped.
    if (sectionDefaultKeyFormat() == format)
        return;
    m_sectionKeyFormat = format;
    if (updateProjectFile([&format](CProjectXMLData &data) {
            data.setAutonamingCustomSectionFormat(format);
            data.setAutoNamingFormat(QString::number(AutoNamingFormat::Custom));
        }))
        emit sectionDefaultKeyFormatChanged();
}

void CApplicationSettings::setNodeDefaultKeyFormat(const QString &format)
{
    // Compared with the format in force, as for sections.
    if (nodeDefaultKeyFormat() == format)
        return;
    m_nodeKeyFormat = format;
    if (updateProjectFile([&format](CProjectXMLData &data) {
            data.setAutonamingCustomNodeFormat(format);
            data.setAutoNamingFormat(QString::number(AutoNamingFormat::Custom));
        }))
        emit nodeDefaultKeyFormatChanged();
}
