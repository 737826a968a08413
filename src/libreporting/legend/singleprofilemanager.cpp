/*
 * Drives the editing of one legend profile between two optional handlers and an in-memory
 * SingleProfileModel. An init call sets the caption, works out the bound column and fills or
 * empties the model. The edit calls then change only the model, and nothing reaches the settings
 * handler until saveCurrentProfileSettings() passes it the items, caption and bound column
 * together. The template handler turns value captions into database values and lists the values on
 * offer. Either handler may be null, so both should be set before the first init call if a profile
 * is to be loaded and stored.
 */
#include "libreporting/legend/singleprofilemanager.h"

#include "libreporting/creportingmetatyperegistration.h"
#include "libreporting/legend/abstractlegendprofilessettingshandler.h"
#include "libreporting/legend/legendprofilestemplatehandler.h"
#include "libreporting/legend/singleprofilemodel.h"

#include <QSet>

namespace Tavrin::Reporting {

SingleProfileManager::SingleProfileManager(QObject *parent)
    : QObject(parent), m_profilesItems(new SingleProfileModel)
{
    CReportingMetaTypeRegistration::initialize();
}

SingleProfileManager::~SingleProfileManager()
{
    // The model is created without a QObject parent, so no parent would delete it.
    delete m_profilesItems;
}

SingleProfileManager *SingleProfileManager::instance()
{
    // Handlers set on this shared object do not reach instances created directly, since each
    // instance holds its own pointers.
    static SingleProfileManager manager;
    return &manager;
}

void SingleProfileManager::setSettingsHandlers(
        const QSharedPointer<AbstractLegendProfilesSettingsHandler> &settingsHandler,
        const QSharedPointer<LegendProfilesTemplateHandler> &templateHandler)
{
    m_settingsHandler = settingsHandler;
    m_templateHandler = templateHandler;
}

QAbstractListModel *SingleProfileManager::getProfilesItems() const
{
    return m_profilesItems;
}

// Leaves m_boundColumn alone, so a save after this call stores the same items and column under the
// new caption. The signal is sent even when the caption has not changed.
void SingleProfileManager::setCurrentProfileCaption(const QString &caption)
{
    m_currentProfileCaption = caption;
    emit currentProfileCaptionChanged();
}

void SingleProfileManager::setCurrentProfileBoundColumnAndCaption(const QString &caption)
{
    // The caption goes first because the column lookup below reads it back from the member.
    setCurrentProfileCaption(caption);
    m_boundColumn = m_templateHandler
                            ? m_templateHandler->getBoundColumnFromCaption(m_currentProfileCaption)
                            : QString();
}

void SingleProfileManager::initSingleProfileHandling(QString profile)
{
    setCurrentProfileBoundColumnAndCaption(profile);
    // The reference fields may not be known (template not cached, or the field no longer has a
    // value list): the stored bound column is kept rather than erased by the next save.
    if (m_boundColumn.isEmpty() && m_settingsHandler) {
        // Only the returned column is used; the two maps are filled because the call demands them,
        // then dropped.
        QMap<QString, QString> values;
        QMap<QString, QString> colors;
        m_boundColumn =
                m_settingsHandler->readProfileValuesMap(m_currentProfileCaption, values, colors);
    }
    // Runs without a handler too, with an empty list, so that items of the previously edited
    // profile do not linger.
    m_profilesItems->initModel(m_settingsHandler
                                       ? m_settingsHandler->readProfile(m_currentProfileCaption)
                                       : QList<ProfileItem>());
}

// Unlike initSingleProfileHandling(), this does not fall back to a stored bound column, and it
// starts with no items.
void SingleProfileManager::initNewProfileHandling(QString newProfile)
{
    setCurrentProfileBoundColumnAndCaption(newProfile);
    m_profilesItems->resetModel();
}

QStringList SingleProfileManager::getCurrentProfileAvailableValues()
{
    if (!m_templateHandler)
        return {};
    QSet<QString> used;
    for (const ProfileItem &item : m_profilesItems->getProfilesItem()) {
        for (const ItemSingleValue &value : item.values)
            used.insert(value.caption);
    }
    const QStringList offered =
            m_templateHandler->getValueAvailableForProfile(m_currentProfileCaption);
    QSet<QString> available(offered.cbegin(), offered.cend());
    // The difference is taken by caption: with A, B and C on offer and B held by some item, A and
    // C remain. QSet returns them in no fixed order.
    available.subtract(used);
    return available.values();
}

QString SingleProfileManager::databaseValue(const QString &caption) const
{
    // An empty result means "not resolved"; updateProfilesItem() relies on that to fall back to
    // the held value.
    return m_templateHandler ? m_templateHandler->getValueFromCaption(caption) : QString();
}

void SingleProfileManager::createNewProfilesItem(QString itemName, QString itemValueCaption)
{
    m_profilesItems->insertNewItem(itemName, itemValueCaption, databaseValue(itemValueCaption));
}

void SingleProfileManager::updateProfilesItem(int itemIndex, QString itemName,
                                              QStringList itemValuesCaptionsList)
{
    // A caption that the template handler cannot resolve (its template not cached, or the value
    // gone from the value list) keeps the database value that the item holds for it: a rename
    // must not cut the item loose from the sections it colours.
    const QList<ItemSingleValue> held = m_profilesItems->getProfilesItem().value(itemIndex).values;
    QList<ItemSingleValue> values;
    for (const QString &caption : itemValuesCaptionsList) {
        QString value = databaseValue(caption);
        // A resolved value skips this loop. If the item holds "PVC" with "3" and the lookup gives
        // nothing, the loop finds "3". For an index out of range, held is empty and the model
        // ignores the update below.
        for (auto old = held.cbegin(); value.isEmpty() && old != held.cend(); ++old) {
            if (old->caption == caption)
                value = old->databaseValue;
        }
        values.append({caption, value});
    }
    m_profilesItems->updateProfilesItem(itemIndex, itemName, values);
}

void SingleProfileManager::saveCurrentProfileSettings()
{
    if (m_settingsHandler)
        m_settingsHandler->saveProfilesSettings(m_profilesItems->getProfilesItem(),
                                                m_currentProfileCaption, m_boundColumn);
}

QString SingleProfileManager::getCurrentProfileItemName(int index)
{
    return m_profilesItems->getItemName(index);
}

QStringList SingleProfileManager::getCurrentProfileItemsValuesList(int index)
{
    return m_profilesItems->getItemValuesCaptionsList(index);
}

void SingleProfileManager::deleteProfilesItem(int index)
{
    m_profilesItems->deleteProfilesItem(index);
}

// The caption and bound column stay set; only the items and the template handler's field values
// are dropped.
void SingleProfileManager::reset()
{
    if (m_templateHandler)
        m_templateHandler->resetCurrentFieldValues();
    m_profilesItems->resetModel();
}

bool SingleProfileManager::isCorrectItemNames(QString newItemsName)
{
    return m_profilesItems->isItemsNameNotUsed(newItemsName);
}

} // namespace Tavrin::Reporting
