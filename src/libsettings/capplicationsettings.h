#pragma once

#include "libreporting/reportparttype.h"
#include "libsettings/autonamingkeyformats.h"
#include "libsettings/libsettings_export.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWeakPointer>

#include <functional>

namespace Tavrin::Database {
class CDomainObject;
class CProjectObject;
class CProjectXMLData;
} // namespace Tavrin::Database

// The process-wide store of the operator's settings. Lives on the GUI thread; its signals are
// emitted on the thread that called the setter. Every setter writes through at once.
class LIBSETTINGS_EXPORT CApplicationSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uiExtensionPluginName READ uiExtensionPluginName WRITE
                       setUiExtensionPluginName NOTIFY uiExtensionPluginNameChanged)
    Q_PROPERTY(QString localeCode READ localeCode WRITE setLocaleCode NOTIFY localeCodeChanged)
    Q_PROPERTY(
            QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(QString autoNamingFormat READ autoNamingFormat NOTIFY autoNamingFormatChanged)
    Q_PROPERTY(QString tavrinWebUserName READ tavrinWebUserName WRITE setTavrinWebUserName NOTIFY
                       tavrinWebUserNameChanged)
    Q_PROPERTY(QString tavrinWebUserPass READ tavrinWebUserPass WRITE setTavrinWebUserPass NOTIFY
                       tavrinWebUserPassChanged)
    Q_PROPERTY(QVariant currentInspector READ currentInspector WRITE setCurrentInspector NOTIFY
                       currentInspectorChanged)
    Q_PROPERTY(QVariant currentVehicle READ currentVehicle WRITE setCurrentVehicle NOTIFY
                       currentVehicleChanged)
    Q_PROPERTY(QString textButtonSwitch READ textButtonSwitch WRITE setTextButtonSwitch NOTIFY
                       textButtonSwitchChanged)
    Q_PROPERTY(QString logoQuorrel READ logoQuorrel WRITE setLogoQuorrel NOTIFY logoQuorrelChanged)
    Q_PROPERTY(QString sectionDefaultKeyFormat READ sectionDefaultKeyFormat WRITE
                       setSectionDefaultKeyFormat NOTIFY sectionDefaultKeyFormatChanged)
    Q_PROPERTY(QString nodeDefaultKeyFormat READ nodeDefaultKeyFormat WRITE setNodeDefaultKeyFormat
                       NOTIFY nodeDefaultKeyFormatChanged)
    Q_PROPERTY(QString reelUnwindDelay READ getReelUnwindDelay WRITE setReelUnwindDelay NOTIFY
                       reelUnwindDelayChanged)
    Q_PROPERTY(QString autoSwitchLightAngle READ getAutoSwitchLightAngle WRITE
                       setAutoSwitchLightAngle NOTIFY autoSwitchLightAngleChanged)
    Q_PROPERTY(QString showExtraInfo READ showExtraInfo WRITE setShowExtraInfo NOTIFY
                       showExtraInfoChanged)
    Q_PROPERTY(QString buttonsColorMode READ buttonsColorMode WRITE setButtonsColorMode NOTIFY
                       buttonsColorModeChanged)
    Q_PROPERTY(bool easyProjectMode READ easyProjectMode WRITE setEasyProjectMode NOTIFY
                       easyProjectModeChanged)
    Q_PROPERTY(bool videoIndexingEnabled READ videoIndexingEnabled WRITE setVideoIndexingEnabled
                       NOTIFY videoIndexingEnabledChanged)
    Q_PROPERTY(bool startProjectInfoShown READ startProjectInfoShown WRITE setStartProjectInfoShown
                       NOTIFY startProjectInfoShownChanged)
    Q_PROPERTY(float labelLineHeight READ getDefaultLabelLineHeight WRITE setDefaultLabelLineHeight
                       NOTIFY labelLineHeightChanged)
    Q_PROPERTY(bool diagnosticDataEnabled READ getDiagnosticDataEnabled WRITE
                       setDiagnosticDataEnabled NOTIFY diagnosticDataEnabledChanged)

public:
    using ReportLayoutFiles = QHash<Tavrin::Reporting::ReportPartType, QString>;

    static CApplicationSettings *instance();

    // The factory-reset-proof file; "/media/userdata/settingsUpdateFactoryResetPersistent.ini"
    // unless set before first use (tests, development machines).
    static void setPersistentSettingsFilePath(const QString &path);
    static QString persistentSettingsFilePath();

    // Free keys in the user settings file.
    Q_INVOKABLE QString getCustomSetting(QString setting, QString defaultValue) const;
    Q_INVOKABLE int getCustomSetting(QString setting, int defaultValue) const;
    Q_INVOKABLE void setCustomSetting(QString setting, QString value) const;
    Q_INVOKABLE void setCustomSetting(QString setting, int value) const;
    Q_INVOKABLE QStringList getCustomArraySetting(QString listName, QString valueName) const;
    Q_INVOKABLE void setCustomArraySetting(QString listName, QString valueName,
                                           QStringList values) const;

    // Keys in the factory-reset-proof file.
    Q_INVOKABLE void setCustomSettingUpdateAndFactoryResetPersistent(QString setting,
                                                                     QString value) const;
    Q_INVOKABLE QString getCustomSettingUpdateAndFactoryResetPersistent(QString setting,
                                                                        QString defaultValue) const;

    QString uiExtensionPluginName() const { return m_uiExtensionPluginName; }
    void setUiExtensionPluginName(const QString &name);
    QString localeCode() const { return m_localeCode; }
    void setLocaleCode(const QString &code);
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);
    QString tavrinWebUserName() const { return m_tavrinWebUserName; }
    void setTavrinWebUserName(const QString &name);
    QString tavrinWebUserPass() const { return m_tavrinWebUserPass; }
    void setTavrinWebUserPass(const QString &password);
    QVariant currentInspector() const { return m_currentInspector; }
    void setCurrentInspector(const QVariant &inspector);
    QVariant currentVehicle() const { return m_currentVehicle; }
    void setCurrentVehicle(const QVariant &vehicle);
    QString getDefaultManholeColor() const { return m_defaultManholeColor; }
    void setDefaultManholeColor(const QString &color);
    QString getDefaultPipeColor() const { return m_defaultPipeColor; }
    void setDefaultPipeColor(const QString &color);
    QString logoQuorrel() const { return m_logoQuorrel; }
    Q_INVOKABLE void setLogoQuorrel(QString newState);
    QString textButtonSwitch() const { return m_textButtonSwitch; }
    Q_INVOKABLE void setTextButtonSwitch(QString newState);
    QString showExtraInfo() const { return m_showExtraInfo; }
    Q_INVOKABLE void setShowExtraInfo(QString showExtraInfo);
    QString getReelUnwindDelay() const { return m_reelUnwindDelay; }
    Q_INVOKABLE void setReelUnwindDelay(QString newDelay);
    QString getAutoSwitchLightAngle() const { return m_autoSwitchLightAngle; }
    Q_INVOKABLE void setAutoSwitchLightAngle(QString newAngle);
    QString buttonsColorMode() const { return m_buttonsColorMode; }
    void setButtonsColorMode(const QString &mode);
    bool easyProjectMode() const { return m_easyProjectMode; }
    void setEasyProjectMode(bool enabled);
    bool videoIndexingEnabled() const { return m_videoIndexingEnabled; }
    void setVideoIndexingEnabled(bool enabled);
    bool startProjectInfoShown() const { return m_startProjectInfoShown; }
    void setStartProjectInfoShown(bool shown);
    float getDefaultLabelLineHeight() const { return m_labelLineHeight; }
    void setDefaultLabelLineHeight(const float &height);
    int getCrawlerAntirollState() const { return m_crawlerAntirollState; }
    void setCrawlerAntirollState(int state);
    bool getDiagnosticDataEnabled() const { return m_diagnosticDataEnabled; }
    void setDiagnosticDataEnabled(bool enabled);

    // Report layout files per report part.
    ReportLayoutFiles reportLayoutFiles() const { return m_reportLayoutFiles; }
    void setReportLayoutFiles(const ReportLayoutFiles &files);
    void reset();
    void updateReportTemplates(QString templateId);

    // Project key formats, kept in the active project's project file, which each call reads
    // anew. GUI thread only: operations take keyFormats() there and carry it along.
    QString autoNamingFormat() const;
    Q_INVOKABLE void setAutoNamingFormat(int format) const;
    QString sectionDefaultKeyFormat();
    void setSectionDefaultKeyFormat(const QString &format);
    QString nodeDefaultKeyFormat();
    void setNodeDefaultKeyFormat(const QString &format);
    Tavrin::Shared::AutoNamingKeyFormats keyFormats();

    // Backup of inspector and vehicle through a user data export and import.
    void exportUserSettingsToBackup();
    void importUserSettingsFromBackup();
    Q_INVOKABLE void saveCurrentSettings();
    Q_INVOKABLE void loadNewSettings();

    QString getCurrentProjectPath() const { return m_currentProjectPath; }

public slots:
    void currentProjectChanged(QSharedPointer<Tavrin::Database::CDomainObject> projectObject);
    void currentProjectPathChanged(QString currentProjectPath);

signals:
    void uiExtensionPluginNameChanged();
    void localeCodeChanged();
    void languageCodeChanged();
    void autoNamingFormatChanged();
    void reportLayoutFilesChanged();
    void tavrinWebUserNameChanged();
    void tavrinWebUserPassChanged();
    void currentInspectorChanged();
    void currentVehicleChanged();
    void textButtonSwitchChanged();
    void logoQuorrelChanged();
    void sectionDefaultKeyFormatChanged();
    void nodeDefaultKeyFormatChanged();
    void reelUnwindDelayChanged();
    void autoSwitchLightAngleChanged();
    void showExtraInfoChanged();
    void buttonsColorModeChanged();
    void easyProjectModeChanged();
    void videoIndexingEnabledChanged();
    void legendRefresh();
    void startProjectInfoShownChanged();
    void labelLineHeightChanged();
    void diagnosticDataEnabledChanged();

private:
    CApplicationSettings();
    // Reads the whole store anew, as the first call of instance() does.
    void load();
    void writeUserValue(const QString &key, const QVariant &value) const;
    // Assigns and writes a text setting; false when it already had the value.
    bool storeIfChanged(QString &member, const QString &value, const QString &key);
    QSharedPointer<Tavrin::Database::CProjectObject> liveProject() const;
    bool readProjectFile(Tavrin::Database::CProjectXMLData &data,
                         QString *fileName = nullptr) const;
    bool updateProjectFile(
            const std::function<void(Tavrin::Database::CProjectXMLData &)> &change) const;
    bool storedFormat(Tavrin::Database::CProjectXMLData &data, int &format) const;
    void storeTemplateFormatOnce() const;

    static CApplicationSettings *m_pInstance;

    ReportLayoutFiles m_reportLayoutFiles;
    QString m_uiExtensionPluginName;
    QString m_localeCode;
    QString m_languageCode;
    QString m_tavrinWebUserName;
    QString m_tavrinWebUserPass;
    QString m_currentInspector;
    QString m_currentVehicle;
    QString m_defaultManholeColor;
    QString m_defaultPipeColor;
    QString m_sectionKeyFormat;
    QString m_nodeKeyFormat;
    QString m_textButtonSwitch;
    QString m_logoQuorrel;
    QString m_showExtraInfo;
    QString m_reelUnwindDelay;
    QString m_autoSwitchLightAngle;
    QString m_buttonsColorMode;
    bool m_easyProjectMode = false;
    QString m_currentProjectPath;
    QWeakPointer<Tavrin::Database::CDomainObject> m_currentProject;
    bool m_videoIndexingEnabled = true;
    bool m_startProjectInfoShown = false;
    float m_labelLineHeight = 10;
    int m_crawlerAntirollState = 0;
    bool m_diagnosticDataEnabled = false;

    friend class TestApplicationSettings;
};
