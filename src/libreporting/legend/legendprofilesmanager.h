#pragma once

#include "libreporting/libreporting_export.h"

#include <QAbstractListModel>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

namespace Tavrin::Reporting {

class AbstractLegendProfilesSettingsHandler;
class LegendProfilesModel;
class LegendProfilesTemplateHandler;

// The stored legend profiles of the active project's template: the choice of the current profile
// (held in memory per template id and shared by every manager of the process until it is saved),
// deletions pending until they are saved, the reference fields without a profile, and the colours
// that the operator gives to legend items in the plan, written into the current profile when the
// manager goes. Without handlers it lists nothing and stores nothing. GUI thread only.
class LIBREPORTING_EXPORT LegendProfilesManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *profiles READ getProfiles CONSTANT)

public:
    explicit LegendProfilesManager(QObject *parent = nullptr);
    ~LegendProfilesManager() override;

    void setSettingsHandlers(
            const QSharedPointer<AbstractLegendProfilesSettingsHandler> &settingsHandler,
            const QSharedPointer<LegendProfilesTemplateHandler> &templateHandler);
    QAbstractListModel *getProfiles() const;
    void addNewItemsColor(const QString &itemName, const QString &color);
    // Database value -> item name and item name -> colour of the current profile; answers its
    // bound column, or empty text with the maps untouched when there is no current profile.
    QString readCurrentProfileValuesMap(QMap<QString, QString> &valueToItemName,
                                        QMap<QString, QString> &itemNameToColor);
    void updateProfilesColor();
    QString currentTemplateId() const { return m_currentTemplateId; }

    Q_INVOKABLE QString getCurrentProfile();
    Q_INVOKABLE int currentProfileIndex();
    Q_INVOKABLE void saveCurrentSettings();
    Q_INVOKABLE void setNewProfile(QString profile);
    Q_INVOKABLE QString getProfileFromIndex(int index);
    Q_INVOKABLE void initialize();
    Q_INVOKABLE void deleteProfile(int index);
    Q_INVOKABLE QStringList getAvailableReferenceFields();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void updateProfileToDelete(QString profile);

private:
    QSharedPointer<AbstractLegendProfilesSettingsHandler> m_settingsHandler;
    QSharedPointer<LegendProfilesTemplateHandler> m_templateHandler;
    LegendProfilesModel *m_profiles;
    QString m_currentTemplateId;
    QStringList m_profilesToDelete;
    QHash<QString, QString> m_newItemsColors;

    static QMap<QString, QString> standardToProfile;
};

} // namespace Tavrin::Reporting
