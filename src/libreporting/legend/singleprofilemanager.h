#pragma once

#include "libreporting/libreporting_export.h"

#include <QAbstractListModel>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

namespace Tavrin::Reporting {

class AbstractLegendProfilesSettingsHandler;
class LegendProfilesTemplateHandler;
class SingleProfileModel;

// Edits one legend profile at a time: loads its items, offers the values of its reference field
// that no item uses yet, changes the items and stores the profile. Without handlers (an instance
// created directly from QML) it edits items without values and stores nothing. GUI thread only.
class LIBREPORTING_EXPORT SingleProfileManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *profilesItems READ getProfilesItems CONSTANT)
    Q_PROPERTY(QString currentProfileCaption READ getCurrentProfileCaption WRITE
                       setCurrentProfileCaption NOTIFY currentProfileCaptionChanged)

public:
    explicit SingleProfileManager(QObject *parent = nullptr);
    ~SingleProfileManager() override;

    static SingleProfileManager *instance();

    void setSettingsHandlers(
            const QSharedPointer<AbstractLegendProfilesSettingsHandler> &settingsHandler,
            const QSharedPointer<LegendProfilesTemplateHandler> &templateHandler);
    void setCurrentProfileBoundColumnAndCaption(const QString &caption);

    QAbstractListModel *getProfilesItems() const;
    QString getCurrentProfileCaption() const { return m_currentProfileCaption; }
    void setCurrentProfileCaption(const QString &caption);
    QString boundColumn() const { return m_boundColumn; }

    Q_INVOKABLE void initSingleProfileHandling(QString profile);
    Q_INVOKABLE void initNewProfileHandling(QString newProfile);
    Q_INVOKABLE QStringList getCurrentProfileAvailableValues();
    Q_INVOKABLE void createNewProfilesItem(QString itemName, QString itemValueCaption);
    Q_INVOKABLE void updateProfilesItem(int itemIndex, QString itemName,
                                        QStringList itemValuesCaptionsList);
    Q_INVOKABLE void saveCurrentProfileSettings();
    Q_INVOKABLE QString getCurrentProfileItemName(int index);
    Q_INVOKABLE QStringList getCurrentProfileItemsValuesList(int index);
    Q_INVOKABLE void deleteProfilesItem(int index);
    Q_INVOKABLE void reset();
    Q_INVOKABLE bool isCorrectItemNames(QString newItemsName);

signals:
    void currentProfileCaptionChanged();

private:
    QString databaseValue(const QString &caption) const;

    QSharedPointer<AbstractLegendProfilesSettingsHandler> m_settingsHandler;
    QSharedPointer<LegendProfilesTemplateHandler> m_templateHandler;
    SingleProfileModel *m_profilesItems;
    QString m_currentProfileCaption;
    QString m_boundColumn;
};

} // namespace Tavrin::Reporting
