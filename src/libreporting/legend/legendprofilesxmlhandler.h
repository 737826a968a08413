#pragma once

#include "libreporting/legend/abstractlegendprofilessettingshandler.h"

class QDomDocument;

namespace Tavrin::Reporting {

// The legend profiles of a template in one XML file, "<template id>.xml" in a folder of the
// settings directory; the same content as the JSON file without the colours. Elements are looked
// up at any depth. A file that does not parse is moved aside before anything is written; a text
// with a character XML cannot carry is not written, with a message. No part of the system
// creates this handler; it is there for owners that choose it. GUI thread only.
class LIBREPORTING_EXPORT LegendProfilesXMLHandler : public AbstractLegendProfilesSettingsHandler
{
public:
    explicit LegendProfilesXMLHandler(
            const QString &rootElementName = QStringLiteral("LEGEND"),
            const QString &settingsDirectoryName = QStringLiteral("asBuiltPlanLegendProfiles"));
    ~LegendProfilesXMLHandler() override;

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

    void createSettingsFile(const QString &caption) const;

    QString settingsFilePath() const { return m_settingsFilePath; }

private:
    // False when the file exists but could not be read and is still in place.
    bool readDocument(QDomDocument &document) const;
    void writeDocument(const QDomDocument &document) const;

    QString m_settingsFilePath;
    QString m_rootElementName;
    QString m_profileElementName;
    QString m_settingsDirectoryName;
};

} // namespace Tavrin::Reporting
