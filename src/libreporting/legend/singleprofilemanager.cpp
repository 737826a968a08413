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
    delete m_profilesItems;
}

SingleProfileManager *SingleProfileManager::instance()
{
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

void SingleProfileManager::setCurrentProfileCaption(const QString &caption)
{
    m_currentProfileCaption = caption;
    emit currentProfileCaptionChanged();
}

void SingleProfileManager::setCurrentProfileBoundColumnAndCaption(const QString &caption)
{
    setCurrentProfileCaption(caption);
    m_boundColumn = m_templateHandler
                            ? m_templateHandler->getBoundColumnFromCaption(m_currentProfileCaption)
                            : QString();
}

void SingleProfileManager::initSingleProfileHandling(QString profile)
{
    setCurrentProfileBoundColumnAndCaption(profile);
    m_profilesItems->initModel(m_settingsHandler
                                       ? m_settingsHandler->readProfile(m_currentProfileCaption)
                                       : QList<ProfileItem>());
}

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
    available.subtract(used);
    return available.values();
}

QString SingleProfileManager::databaseValue(const QString &caption) const
{
    return m_templateHandler ? m_templateHandler->getValueFromCaption(caption) : QString();
}

void SingleProfileManager::createNewProfilesItem(QString itemName, QString itemValueCaption)
{
    m_profilesItems->insertNewItem(itemName, itemValueCaption, databaseValue(itemValueCaption));
}

void SingleProfileManager::updateProfilesItem(int itemIndex, QString itemName,
                                              QStringList itemValuesCaptionsList)
{
    QList<ItemSingleValue> values;
    for (const QString &caption : itemValuesCaptionsList)
        values.append({caption, databaseValue(caption)});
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
