/*
 * Tracks which legend profile is current for the active project's template and passes reads, saves
 * and deletions on to the settings handler. setSettingsHandlers has to run first, since it fetches
 * the template id that keys the shared map; initialize then fills the list model. Deletions and a
 * newly chosen profile stay in memory until saveCurrentSettings hands them over, while colours
 * collected by addNewItemsColor reach the settings through updateProfilesColor. The destructor
 * writes those colours and then drops the choice held in memory.
 */
#include "libreporting/legend/legendprofilesmanager.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/creportingmetatyperegistration.h"
#include "libreporting/legend/abstractlegendprofilessettingshandler.h"
#include "libreporting/legend/legendprofilesmodel.h"
#include "libreporting/legend/legendprofilestemplatehandler.h"
#include "libsettings/appstate.h"

#include <QSet>

namespace Tavrin::Reporting {

// Template id to the name of its current profile. An empty entry means that the name was not read
// yet or was cleared; getCurrentProfile then asks the settings handler again.
QMap<QString, QString> LegendProfilesManager::standardToProfile;

LegendProfilesManager::LegendProfilesManager(QObject *parent)
    : QObject(parent), m_profiles(new LegendProfilesModel)
{
    CReportingMetaTypeRegistration::initialize();
}

LegendProfilesManager::~LegendProfilesManager()
{
    // The colours go first: reset clears the entry that names the current profile, so afterwards a
    // choice not saved yet would be lost and the colours would go to the profile named in the
    // settings.
    updateProfilesColor();
    reset();
    // The model was created without a QObject parent, so no parent deletes it.
    delete m_profiles;
}

void LegendProfilesManager::setSettingsHandlers(
        const QSharedPointer<AbstractLegendProfilesSettingsHandler> &settingsHandler,
        const QSharedPointer<LegendProfilesTemplateHandler> &templateHandler)
{
    m_settingsHandler = settingsHandler;
    m_templateHandler = templateHandler;
    const auto project = Database::CastObject<Database::CProjectObject>(
            AppState::instance()->getActiveProject(), Database::ObjectTypeProject);
    // Without an active project the handlers are kept but receive no template id. As long as the
    // id is empty, getCurrentProfile answers an empty text.
    if (!project)
        return;
    m_currentTemplateId = project->templateID();
    if (m_settingsHandler)
        m_settingsHandler->setCurrentProjectTemplateId(m_currentTemplateId);
    if (m_templateHandler)
        m_templateHandler->setCurrentProjectTemplateId(m_currentTemplateId);
}

QAbstractListModel *LegendProfilesManager::getProfiles() const
{
    return m_profiles;
}

QString LegendProfilesManager::getCurrentProfile()
{
    if (m_currentTemplateId.isEmpty())
        return QString();
    // The reference points into the shared map, and operator[] inserts an empty entry for a new
    // id, so the assignment and the clear below are seen by the other managers too. For a template
    // T1 without an entry, the name from the settings is stored under T1 and the next call needs
    // no read.
    QString &current = standardToProfile[m_currentTemplateId];
    if (current.isEmpty() && m_settingsHandler)
        current = m_settingsHandler->getCurrentProfileFromSettingsFile();
    // A profile waiting for its deletion no longer counts as current, even while the settings
    // still name it.
    if (m_profilesToDelete.contains(current)) {
        current.clear();
        return QString();
    }
    return current;
}

int LegendProfilesManager::currentProfileIndex()
{
    // The answer is -1 both when there is no current profile and when the model does not list its
    // name.
    const QString current = getCurrentProfile();
    return current.isEmpty() ? -1 : m_profiles->profileIndex(current);
}

void LegendProfilesManager::saveCurrentSettings()
{
    if (!m_settingsHandler)
        return;
    m_settingsHandler->deleteProfilesAndUpdateCurrent(m_profilesToDelete,
                                                      standardToProfile[m_currentTemplateId]);
}

void LegendProfilesManager::setNewProfile(QString profile)
{
    standardToProfile[m_currentTemplateId] = profile;
}

QString LegendProfilesManager::getProfileFromIndex(int index)
{
    return m_profiles->getProfileFromIndex(index);
}

void LegendProfilesManager::initialize()
{
    QStringList profiles =
            m_settingsHandler ? m_settingsHandler->getCurrentProfilesList() : QStringList();
    // The settings still hold profiles whose deletion is pending; without this filter a repeated
    // initialize would list them again.
    for (const QString &pending : qAsConst(m_profilesToDelete))
        profiles.removeOne(pending);
    m_profiles->setProfileList(profiles);
    // The refresh waits for the event loop, so the reference fields are not refreshed yet when
    // initialize returns. With this object as the context, Qt drops the call if the manager is
    // destroyed first, and the captured pointer is not used afterwards.
    QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_templateHandler)
                    m_templateHandler->refershAvailableReferenceFields();
            },
            Qt::QueuedConnection);
}

void LegendProfilesManager::deleteProfile(int index)
{
    if (index < 0 || index >= m_profiles->rowCount())
        return;
    // The name has to be read before the row goes. With rows A, B, C and index 1, B is noted for
    // deletion, and then C moves up to row 1.
    m_profilesToDelete.append(m_profiles->getProfileFromIndex(index));
    m_profiles->deleteProfile(index);
}

QStringList LegendProfilesManager::getAvailableReferenceFields()
{
    if (!m_templateHandler)
        return {};
    const QStringList fields = m_templateHandler->getAvailableReferenceFieldsCaptions();
    const QStringList listed = m_profiles->getProfilesList();
    // Fields A, B, C with a listed profile B leave A and C, in the unspecified order of QSet. A
    // field whose profile was just deleted is offered again at once, because the model no longer
    // lists it.
    QSet<QString> available(fields.cbegin(), fields.cend());
    available.subtract(QSet<QString>(listed.cbegin(), listed.cend()));
    return available.values();
}

void LegendProfilesManager::reset()
{
    m_profilesToDelete.clear();
    m_profiles->resetModel();
    if (m_templateHandler)
        m_templateHandler->resetReferenceField();
    standardToProfile[m_currentTemplateId].clear();
}

void LegendProfilesManager::updateProfileToDelete(QString profile)
{
    m_profilesToDelete.removeOne(profile);
}

void LegendProfilesManager::addNewItemsColor(const QString &itemName, const QString &color)
{
    m_newItemsColors.insert(itemName, color);
}

void LegendProfilesManager::updateProfilesColor()
{
    const QString current = getCurrentProfile();
    // A profile that is not stored (deleted meanwhile) is not brought back as an empty one.
    if (current.isEmpty() || !m_settingsHandler
        || !m_settingsHandler->getCurrentProfilesList().contains(current))
        return;
    QList<ProfileItem> items = m_settingsHandler->readProfile(current);
    for (ProfileItem &item : items) {
        // Items are matched by exact name; one without a new colour keeps the colour it was read
        // with.
        const auto color = m_newItemsColors.constFind(item.name);
        if (color != m_newItemsColors.constEnd())
            item.defaultColor = color.value();
    }
    // The reference fields may not be known (template not cached, refresh not run yet): the
    // stored bound column is kept rather than erased.
    QString boundColumn =
            m_templateHandler ? m_templateHandler->getBoundColumnFromCaption(current) : QString();
    if (boundColumn.isEmpty()) {
        QMap<QString, QString> values;
        QMap<QString, QString> colors;
        // Called for the returned bound column; the two maps are required by the signature and
        // discarded.
        boundColumn = m_settingsHandler->readProfileValuesMap(current, values, colors);
    }
    m_settingsHandler->saveProfilesSettings(items, current, boundColumn);
}

QString LegendProfilesManager::readCurrentProfileValuesMap(QMap<QString, QString> &valueToItemName,
                                                           QMap<QString, QString> &itemNameToColor)
{
    const QString current = getCurrentProfile();
    if (current.isEmpty() || !m_settingsHandler)
        return QString();
    return m_settingsHandler->readProfileValuesMap(current, valueToItemName, itemNameToColor);
}

} // namespace Tavrin::Reporting
