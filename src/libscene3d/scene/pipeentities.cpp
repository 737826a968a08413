/*
 * Keeps the scene's sections findable by inspection id and by section id, and builds the sections
 * and observations that go into that registry. A section is created from its inspection,
 * registered and wired to the builder's slots, and only then can its observations be loaded,
 * because each one finds its section through the registry. Lateral signals from the sections come
 * back to the builder, which updates the shared connection table, repositions the affected
 * sections or passes proximity on to the scene root. The registry and the tables are reached
 * through the SceneEntities singleton.
 */
#include "libscene3d/scene/pipeentities.h"

#include "libscene3d/scene/nodeinstances.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"

using namespace Tavrin::Database;
using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {
const QString kBuilderSource = QStringLiteral("PipeEntityBuilder");
}

// Both keys are read from the props once, here, so a section must have its props before it is
// added; without them it is skipped silently. A later change of an id does not move the entry.
void PipeEntities::addPipeEntity(Section *section)
{
    if (!section || !section->getProps())
        return;
    m_byInspection.insert(section->getProps()->inspectionId(), section);
    m_bySection.insert(section->getProps()->sectionId(), section);
}

Section *PipeEntities::getByInspectionId(const QString &inspectionId) const
{
    return m_byInspection.value(inspectionId);
}

// One section id can yield several sections, so callers handle a list, which is empty for an
// unknown id.
QList<Section *> PipeEntities::getBySectionId(const QString &sectionId) const
{
    return m_bySection.values(sectionId);
}

// The list is a copy, so the registry may change while a caller walks it.
QList<Section *> PipeEntities::getPipeEntities() const
{
    return m_byInspection.values();
}

// Matches by pointer instead of by id, so neither the section's props nor its current ids matter.
// Erasing yields the next iterator, which lets the loop go on through every entry that holds the
// section.
void PipeEntities::remove(Section *section)
{
    if (!section)
        return;
    for (auto it = m_byInspection.begin(); it != m_byInspection.end();)
        it = it.value() == section ? m_byInspection.erase(it) : std::next(it);
    for (auto it = m_bySection.begin(); it != m_bySection.end();)
        it = it.value() == section ? m_bySection.erase(it) : std::next(it);
}

// Unregisters the section from both tables without deleting it, and hands it to the caller. An
// unknown id gives null and leaves the section table alone.
Section *PipeEntities::removeByInspectionId(const QString &inspectionId)
{
    Section *section = m_byInspection.take(inspectionId);
    if (section) {
        for (auto it = m_bySection.begin(); it != m_bySection.end();)
            it = it.value() == section ? m_bySection.erase(it) : std::next(it);
    }
    return section;
}

void PipeEntities::deleteSectionEntities()
{
    const QList<Section *> sections = m_byInspection.values();
    // The tables are emptied before the first deletion, so code that runs during deleteAndSave
    // finds no section here that is about to go.
    m_byInspection.clear();
    m_bySection.clear();
    for (Section *section : sections) {
        if (section)
            section->deleteAndSave();
    }
}

PipeEntityBuilder::PipeEntityBuilder(QObject *parent) : QObject(parent) { }

PipeEntityBuilder::~PipeEntityBuilder() = default;

// Only proxies made after this call get the new mapper, so it has to be set before sections and
// observations are built.
void PipeEntityBuilder::setMapper(std::shared_ptr<CAsyncNotificationMapper> mapper)
{
    m_mapper = std::move(mapper);
}

Section *PipeEntityBuilder::create(const QSharedPointer<CPipeInspectionObject> &inspection)
{
    if (!inspection)
        return nullptr;
    SceneRoot *root = SceneRoot::instance();
    const CDomainObjectPointer pipe = inspection->parentObject();
    auto *adapter = new SectionAdapter(inspection, createOwnedProxy(m_mapper, pipe));
    Section *section = Section::create(root, adapter);
    section->takeOwnershipOfProps();
    // Registration comes before the section is returned, so insertObservation can find it by its
    // inspection id.
    SceneEntities::instance()->pipeEntities.addPipeEntity(section);
    // The direct connection runs the slot inside the emit, so the connection table is already
    // updated when the emitting code continues.
    connect(section, &Section::lateralConnectionAdded, this,
            &PipeEntityBuilder::onLateralConnectionAdded, Qt::DirectConnection);
    connect(section, &Section::lateralConnectionRemoved, this,
            &PipeEntityBuilder::onLateralConnectionRemoved);
    connect(section, &Section::lateralRefreshRequest, this,
            &PipeEntityBuilder::onLateralRefreshRequest);
    connect(section, &Section::lateralInProximity, this, &PipeEntityBuilder::onLateralInProximity);
    if (root)
        connect(section, &Section::lateralNotInProximity, root, &SceneRoot::lateralNotInProximity);
    section->setName(pipe ? pipe->readValue(QStringLiteral("OBJ_Key")).toString() : QString());
    emit section->visibilityChanged(true);
    // A large network's sections are drawn as instances, as its nodes are, until worked on.
    if (NodeInstances::existing(root))
        section->allowParking();
    return section;
}

// Can be repeated: observations whose id is already in the table are passed over. With three rows
// of which one is known, two entities are made.
void PipeEntityBuilder::loadObservations(const QSharedPointer<CPipeInspectionObject> &inspection)
{
    if (!inspection)
        return;
    // Every entity reads its row: read them in one query rather than one each.
    inspection->loadListContents(ObjectListTypePipeObservations);
    QHash<QString, Renderable *> *observations = SceneEntities::instance()->getObservations();
    for (int i = 0; i < inspection->observationCount(); ++i) {
        const CDomainObjectPointer observation = inspection->observation(i);
        if (observation && !observations->contains(observation->id()))
            insertObservation(observation, true);
    }
}

// The section must be registered already, otherwise the observation is dropped without a message.
// Pass fromDB as true for bulk loading, which leaves out the crawler refresh after each insertion.
void PipeEntityBuilder::insertObservation(const CDomainObjectPointer &observation, bool fromDB)
{
    if (!observation)
        return;
    const CDomainObjectPointer inspection = observation->parentObject();
    SceneEntities *entities = SceneEntities::instance();
    Section *section =
            inspection ? entities->pipeEntities.getByInspectionId(inspection->id()) : nullptr;
    if (!section)
        return;
    CDomainObjectProxy *proxy = createOwnedProxy(m_mapper, observation);
    auto *adapter = new ObservationAdapter(proxy);
    // The proxy goes with the adapter, which goes with whichever entity holds it last.
    if (proxy)
        proxy->setParent(adapter);
    Observation *entity = Observation::create(section, adapter, fromDB);
    QHash<QString, Renderable *> *table = entities->getObservations();
    // The earlier entity is fetched before the insert overwrites it, and deleted only once the
    // table points to the new one. A lookup by this id therefore never returns the entity waiting
    // for deletion.
    Renderable *earlier = table->value(observation->id());
    table->insert(observation->id(), entity);
    if (earlier && earlier != entity)
        earlier->deleteLater();
    if (!fromDB) {
        if (Crawler *crawler = entities->getCrawler())
            crawler->refreshPosition();
    }
}

// Null means that no new section was made, which is not always a failure. If old and existing are
// the same section, nothing changes. If old is A and existing is B, A is deleted and null comes
// back. If old is A, existing is null and an inspection is given, A is replaced by a new section
// with its observations loaded.
Section *PipeEntityBuilder::createOrReplace(Section *old, Section *existing,
                                            const QSharedPointer<CPipeInspectionObject> &inspection)
{
    if (old) {
        if (old == existing)
            return nullptr;
        old->deleteAndSave();
        SceneEntities::instance()->pipeEntities.remove(old);
    }
    if (!inspection || existing)
        return nullptr;
    Section *section = create(inspection);
    loadObservations(inspection);
    return section;
}

void PipeEntityBuilder::onLateralConnectionAdded(const QString &sectionId,
                                                 ObservationConnection *connection)
{
    SceneEntities *entities = SceneEntities::instance();
    // The table is filled before any section is repositioned, so the new connection can already be
    // looked up during that step.
    entities->getLateralConnections()->insert(sectionId, connection);
    for (Section *section : entities->pipeEntities.getBySectionId(sectionId)) {
        if (section)
            section->reposition();
    }
}

// Clears the table entry only; unlike adding a connection, this repositions no section.
void PipeEntityBuilder::onLateralConnectionRemoved(const QString &sectionId)
{
    SceneEntities::instance()->getLateralConnections()->remove(sectionId);
}

void PipeEntityBuilder::onLateralRefreshRequest(const QString &sectionId)
{
    const QList<Section *> sections =
            SceneEntities::instance()->pipeEntities.getBySectionId(sectionId);
    if (sections.isEmpty()) {
        CLogger::logMessage(CLogger::Error, kBuilderSource,
                            QStringLiteral("onLateralRefreshRequest object not found"));
        return;
    }
    // A null entry ends the whole pass, so sections after it in the list are not refreshed.
    for (Section *section : sections) {
        if (!section) {
            CLogger::logMessage(CLogger::Error, kBuilderSource,
                                QStringLiteral("onLateralRefreshRequest object is not a Section"));
            return;
        }
        section->reposition();
        section->refreshName();
    }
}

// The id is tried as an inspection id first and then as a section id, where the first match is
// taken. The root's signal carries the found section's domain object id, which may differ from the
// id received. Without a section, a root or a domain object id, nothing is emitted.
void PipeEntityBuilder::onLateralInProximity(const QString &id)
{
    PipeEntities &pipes = SceneEntities::instance()->pipeEntities;
    // A section reports the lateral by its section id: look it up that way too.
    Section *section = pipes.getByInspectionId(id);
    if (!section) {
        const QList<Section *> laterals = pipes.getBySectionId(id);
        section = laterals.isEmpty() ? nullptr : laterals.first();
    }
    SceneRoot *root = SceneRoot::instance();
    if (section && root && !section->getDomainObjectId().isEmpty())
        emit root->lateralInProximity(section->getDomainObjectId(), section->transform());
}

} // namespace Tavrin::View3d
