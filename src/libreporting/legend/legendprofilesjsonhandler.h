#pragma once

#include "libreporting/legend/abstractlegendprofilessettingshandler.h"

#include <QJsonObject>

namespace Tavrin::Reporting {

// The legend profiles of a template in one JSON file, "<template id>.json" in the folder
// "asBuiltPlanLegendProfiles" of the settings directory. Every operation reads the file again;
// the parsed legend of the last bytes read or written is kept, so that a file read again
// unchanged is not parsed again. A file that cannot be read as JSON is moved aside before anything
// is written, and every write replaces the file whole; one larger than the read takes is refused
// with a message, a larger file is set aside by its size without being read. GUI thread only.
class LIBREPORTING_EXPORT LegendProfilesJSONHandler : public AbstractLegendProfilesSettingsHandler
{
public:
    LegendProfilesJSONHandler();
    ~LegendProfilesJSONHandler() override;

    void setCurrentProjectTemplateId(const QString &templateId) override;
    QString getCurrentProfileFromSettingsFile() const override;
    void updateCurrentProfile(const QString &caption) const override;
    void deleteProfileSettings(QStringList captions) const override;
    QStringList getCurrentProfilesList() const override;
    QList<ProfileItem> readProfile(const QString &caption) override;
    void saveProfilesSettings(QList<ProfileItem> items, const QString &caption,
                              const QString &boundColumn) const override;
    QString readProfileValuesMap(const QString &caption, QMap<QString, QString> &valueToItemName,
                                 QMap<QString, QString> &itemNameToColor) const override;
    void deleteProfilesAndUpdateCurrent(const QStringList &captions,
                                        const QString &currentCaption) const override;

    void createSettingsFile(const QString &caption) const;
    QJsonObject readCurrentSettingsRootObj() const;
    void writeRootObjToCurrentSettingsFile(QJsonObject &legend) const;

    QString settingsFilePath() const { return m_settingsFilePath; }

private:
    // The legend object; false when the file exists but could not be read and is still in
    // place, so that a write would lose it.
    bool readLegend(QJsonObject &legend) const;
    // Reads, changes and writes the legend object; nothing is written when the read failed.
    template<typename Change>
    void changeLegend(Change change) const;

    QString m_settingsFilePath;
    mutable QByteArray m_cachedBytes;
    mutable QJsonObject m_cachedLegend;
    mutable bool m_cacheValid = false;
    mutable bool m_lastWriteFailed = false;
    const QString LEGEND_PROFILES_SETTINGS_DIRECTORY;
    const QString LEGEND_PROFILES_ROOT_JSON_OBJ;
    const QString LEGEND_PROFILES_LIST_JSON_OBJ;
    const QString PROFILE_CAPTION_JSON_OBJ;
};

} // namespace Tavrin::Reporting
