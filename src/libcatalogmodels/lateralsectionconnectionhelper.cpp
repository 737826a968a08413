/*
 * Creates and updates the lateral that an observation on a section refers to, with its two nodes
 * and its first inspection, and maintains the end node of a pipe inspection. The create, update
 * and link methods start operations on the access manager and learn the outcome from its signals,
 * matched by operation id. A new lateral is built there as a chain of dependent steps, and further
 * requests wait in m_pendingChains until a chain ends. The add methods do the same work without
 * writing: they attach the new and changed objects to a change set as related changes, for the
 * caller to store together. Both ways share lateralValues, so a lateral gets its columns by the
 * same rules.
 */
#include "libcatalogmodels/lateralsectionconnectionhelper.h"

#include "liblogging/clogger.h"
#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessor.h"
#include "libprojectdb/commands/cnumberednodekey.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libqmlbridge/transfervaluehelper.h"
#include "libsettings/appstate.h"

#include <QSet>

#include <memory>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString helperLogSource = QStringLiteral("LateralSectionConnectionHelper");

// These go into OBJ_Type. NOD is also what createNode falls back to when it gets an empty type.
const QString nodeType = QStringLiteral("NOD");
const QString connectionNodeType = QStringLiteral("CON");
const QString lateralType = QStringLiteral("LAT");

// Columns a template source never overwrites in a new lateral.
const QSet<QString> &protectedLateralColumns()
{
    // lateralValues sets both columns itself, the size from the observation and the type to LAT,
    // and the template must not replace them.
    static const QSet<QString> columns{QStringLiteral("OBJ_Size1"), QStringLiteral("OBJ_Type")};
    return columns;
}

CProjectDBAccessManager &accessManager()
{
    // The pointer is dereferenced as it comes, so the access manager has to exist before this
    // helper is used.
    return *CDatabaseLibrary::dbAccessManager();
}

} // namespace

LateralSectionConnectionHelper::LateralSectionConnectionHelper(QObject *parent)
    : QObject(parent) { }

LateralSectionConnectionHelper::~LateralSectionConnectionHelper() = default;

// Runs the completion once, for the answer with the given operation id. An answer emitted before
// this connect is not heard, so callers connect right after they start the operation.
void LateralSectionConnectionHelper::whenCreated(OperationId operationId, Completion completion)
{
    // Bound to this helper: an answer that comes after it is gone reaches nobody.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&accessManager(), &CProjectDBAccessManager::objectCreated, this,
                          [operationId, connection, completion](OperationId id, Error error,
                                                                const ObjectPointer &object) {
                              // The signal reports every creation of the shared manager, including
                              // those started elsewhere.
                              if (id != operationId)
                                  return;
                              // Without this, each finished operation would leave a listener
                              // behind that still runs for every later creation.
                              QObject::disconnect(*connection);
                              if (completion)
                                  completion(id, error, object);
                          });
}

// Counterpart of whenCreated for written change sets. The completion is called without a test
// here, so it must not be empty.
void LateralSectionConnectionHelper::whenWritten(OperationId operationId,
                                                 std::function<void(Error)> completion)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&accessManager(), &CProjectDBAccessManager::objectChangeSetWritten, this,
                          [operationId, connection, completion](OperationId id, Error error) {
                              if (id != operationId)
                                  return;
                              QObject::disconnect(*connection);
                              completion(error);
                          });
}

// With an empty key the lateral exists already and just takes over the observation's values. With
// a key, a new lateral is requested and created in the background, and lateralReady or
// lateralFailed reports the end.
void LateralSectionConnectionHelper::createLateralSectionLink(
        CDomainObjectChangeSet &changeSet, QString lateralKey, const QString &sectionId,
        const QString &sectionKey, ObjectPointer project, const JobPointer &job,
        ObjectPointer templateSource)
{
    // The cast selects the overload for a const change set; the values are only read here.
    const CDomainObjectChangeSetPrivate &values = *CDomainObjectChangeSetPrivate::fromChangeSet(
            const_cast<const CDomainObjectChangeSet &>(changeSet));
    if (lateralKey.isEmpty()) {
        setLateralSectionLinkData(values, sectionId, project);
        return;
    }
    LateralRequest request;
    // The values are copied, because the chain goes on after this call has returned and may not
    // rely on the caller's change set. Without observation data the hash stays empty.
    if (const QHash<QString, QVariant> *observation = values.dataForTable(DBTableTypeSecObs))
        request.observationValues = *observation;
    request.lateralKey = std::move(lateralKey);
    request.sectionId = sectionId;
    request.sectionKey = sectionKey;
    request.project = std::move(project);
    request.job = job;
    request.templateSource = std::move(templateSource);
    m_pendingChains.enqueue(request);
    // A chain that runs is never replaced: the new one waits for it.
    if (m_chainRunning) {
        CLogger::logMessage(CLogger::Info, helperLogSource,
                            QStringLiteral("[createLateralSectionLink] a lateral is being created, "
                                           "the next one waits for it"));
        return;
    }
    startNextChain();
}

void LateralSectionConnectionHelper::startNextChain()
{
    if (m_pendingChains.isEmpty())
        return;
    // Set before the chain starts, so a request arriving between its steps is queued.
    m_chainRunning = true;
    runChain(m_pendingChains.dequeue());
}

// Creates the start node, the connection node, the lateral and its inspection, one inside the
// completion of the other, because the lateral needs both node ids and the inspection needs the
// lateral as its parent. The lambdas copy the request, since the argument is a temporary taken
// from the queue.
void LateralSectionConnectionHelper::runChain(const LateralRequest &request)
{
    // The observation may already hold the id planned for this node. Using it as the primary key
    // keeps that reference correct; if it is empty, createNode makes a new id.
    const QString startNodeId =
            request.observationValues.value(QStringLiteral("OBS_ConnectedNode_REF")).toString();
    createNode(
            request.project, request.lateralKey, nodeType, startNodeId,
            [this, request](OperationId, Error error, const ObjectPointer &startNode) {
                if (error != ErrorNone || !startNode)
                    return failChain(QStringLiteral("start node"), error);
                // Asked for right before the node is created, because the next free number depends
                // on the keys the project holds at that moment.
                const QString name = getNameForDownstreamNode(request.sectionKey, request.project);
                if (name.isEmpty())
                    return failChain(QStringLiteral("connection node name"), ErrorInternal);
                createNode(request.project, name, connectionNodeType, QString(),
                           [this, request, startNode](OperationId, Error error,
                                                      const ObjectPointer &connectionNode) {
                               if (error != ErrorNone || !connectionNode)
                                   return failChain(QStringLiteral("connection node"), error);
                               // The lateral runs from the start node to the connection node on
                               // the section, so the connection node is passed as the to node.
                               createLateral(
                                       request.project, request.job, request.sectionId,
                                       request.lateralKey, request.observationValues,
                                       connectionNode, startNode,
                                       [this, request](OperationId, Error error,
                                                       const ObjectPointer &lateral) {
                                           if (error != ErrorNone || !lateral)
                                               return failChain(QStringLiteral("lateral"), error);
                                           // The chained flag hands the result to finishChain or
                                           // failChain. Without it the signal would be sent but
                                           // the queue would stop.
                                           createInspection(lateral, request.job, true);
                                       },
                                       request.templateSource);
                           });
            });
}

// Every failed step ends here. The flag is cleared and the next request started, so one failure
// does not block the laterals waiting behind it.
void LateralSectionConnectionHelper::failChain(const QString &step, Error error)
{
    const QVariant values[] = {step, int(error)};
    CLogger::logMessage(CLogger::Error, helperLogSource,
                        QStringLiteral("[createLateralSectionLink] creating a lateral stopped, "
                                       "nothing further is created; failed step and error:"),
                        values, 2);
    m_chainRunning = false;
    emit lateralFailed();
    startNextChain();
}

void LateralSectionConnectionHelper::finishChain()
{
    m_chainRunning = false;
    emit lateralReady();
    startNextChain();
}

void LateralSectionConnectionHelper::setLateralSectionLinkData(
        const CDomainObjectChangeSetPrivate &changeSet, const QString &sectionId,
        ObjectPointer project)
{
    const QString lateralId =
            changeSet.readValue(ObjectTypePipeObservation, QStringLiteral("OBS_LateralSection_REF"))
                    .toString();
    updateLateralSectionData(sectionId, lateralId, std::move(project), changeSet, false);
}

// Copies clock position, distance, first size and the section link to an existing lateral and
// writes them in the background. The outcome is reported by lateralReady or lateralFailed, and a
// lateral that can't be found fails at once.
void LateralSectionConnectionHelper::updateLateralSectionData(
        const QString &sectionId, const QString &lateralId, ObjectPointer project,
        const CDomainObjectChangeSetPrivate &changeSet, bool onlyValidValues)
{
    const ObjectPointer lateral =
            project ? project->findChildObjectById(ObjectTypeLateral, lateralId) : ObjectPointer();
    if (!lateral || !lateral->isValid()) {
        CLogger::logMessage(CLogger::Error, helperLogSource,
                            QStringLiteral("[updateLateralSectionData] no lateral with the id ")
                                    + lateralId);
        emit lateralFailed();
        return;
    }
    const auto observed = [&](const char *column) {
        return changeSet.readValue(ObjectTypePipeObservation, QLatin1String(column));
    };
    const std::pair<QVariant, QString> pairs[] = {
            {observed("OBS_ClockPos1"), QStringLiteral("OBJ_ClockPos")},
            {observed("OBS_Distance"), QStringLiteral("OBJ_Distance")},
            {QVariant(sectionId), QStringLiteral("OBJ_Section_REF")},
            {observed("OBS_Q1_Value"), QStringLiteral("OBJ_Size1")}};
    for (const auto &[value, column] : pairs) {
        // With onlyValidValues false, a column the observation lacks is written as an invalid
        // value instead of keeping what the lateral had. The section id is a string and passes
        // either way.
        if (!onlyValidValues || value.isValid())
            lateral->updateValue(column, value);
    }
    m_sectionDataOperationId =
            accessManager().writeChangeSetToObject(lateral, lateral->getChanges());
    // The lambda is reached after this method has returned, so it uses nothing but the error and
    // this helper.
    whenWritten(m_sectionDataOperationId, [this](Error error) {
        if (error != ErrorNone) {
            const QVariant value = int(error);
            CLogger::logMessage(CLogger::Error, helperLogSource,
                                QStringLiteral("[updateLateralSectionData] write failed:"), &value);
            emit lateralFailed();
            return;
        }
        emit lateralReady();
    });
}

// The project is the parent of the new lateral; the section is linked through OBJ_Section_REF. The
// job is not used for the lateral itself, only for its inspection.
void LateralSectionConnectionHelper::createLateral(
        ObjectPointer project, const JobPointer &job, const QString &sectionId,
        const QString &lateralKey, QHash<QString, QVariant> observationValues,
        const ObjectPointer &toNode, const ObjectPointer &fromNode, Completion callback,
        ObjectPointer templateSource)
{
    Q_UNUSED(job)
    const auto idOf = [](const ObjectPointer &node) {
        // A missing or invalid node becomes an empty id, for which lateralValues writes no
        // reference.
        return node && node->isValid() ? node->id() : QString();
    };
    const CDomainObjectChangeSet changes = lateralValues(
            sectionId, lateralKey, observationValues, idOf(toNode), idOf(fromNode), templateSource);
    m_lateralOperationId = accessManager().createObject(ObjectTypeLateral, project, changes);
    whenCreated(m_lateralOperationId, std::move(callback));
}

// Builds the values of a new lateral in layers, where a later write replaces an earlier one:
// defaults of the accessor, observation values, template values, node references. Changing this
// order changes which source wins.
CDomainObjectChangeSet LateralSectionConnectionHelper::lateralValues(
        const QString &sectionId, const QString &lateralKey,
        const QHash<QString, QVariant> &observationValues, const QString &toNodeId,
        const QString &fromNodeId, const ObjectPointer &templateSource)
{
    CVirtualDomainObjectDataAccessor accessor;
    accessor.initializeLateralData({});
    CDomainObjectChangeSet changes = accessor.getChangeSet();
    const auto write = [&changes](const QString &column, const QVariant &value) {
        changes.writeValue(ObjectTypeSection, column, value);
    };
    // The observation already names the lateral by this id, so the new object has to be created
    // under it for the reference to hold.
    write(QStringLiteral("OBJ_PK"),
          observationValues.value(QStringLiteral("OBS_LateralSection_REF")));
    write(QStringLiteral("OBJ_Key"), lateralKey);
    write(QStringLiteral("OBJ_Type"), lateralType);
    write(QStringLiteral("OBJ_ClockPos"), observationValues.value(QStringLiteral("OBS_ClockPos1")));
    write(QStringLiteral("OBJ_Distance"), observationValues.value(QStringLiteral("OBS_Distance")));
    write(QStringLiteral("OBJ_Section_REF"), sectionId);
    write(QStringLiteral("OBJ_Size1"), observationValues.value(QStringLiteral("OBS_Q1_Value")));
    write(QStringLiteral("OBJ_Size2"), observationValues.value(QStringLiteral("OBS_Q2_Value")));

    if (templateSource) {
        QString templateId;
        const auto activeProject = CastObject<CProjectObject>(
                Tavrin::AppState::instance()->getActiveProject(), ObjectTypeProject);
        // Without an active project the template id stays empty and the transfer is queried with
        // that.
        if (activeProject)
            templateId = activeProject->templateID();
        const QVariantMap transferred =
                Tavrin::QmlWrapper::TransferValueHelper().queryTransferValues(
                        ObjectTypeSection, Tavrin::QmlWrapper::CQmlDomainObject(templateSource),
                        templateId);
        for (auto it = transferred.cbegin(); it != transferred.cend(); ++it) {
            // Suppose the observation gives sizes 150 and 150 and the template source transfers
            // 300 for both: OBJ_Size1 stays 150 because it is protected, while OBJ_Size2 becomes
            // 300.
            if (!protectedLateralColumns().contains(it.key()))
                write(it.key(), it.value().toString());
        }
    }
    // Written after the template values, so the lateral is tied to its own nodes and not to those
    // of the template source. An empty id leaves the column as it is.
    if (!fromNodeId.isEmpty())
        write(QStringLiteral("OBJ_FromNode_REF"), fromNodeId);
    if (!toNodeId.isEmpty())
        write(QStringLiteral("OBJ_ToNode_REF"), toNodeId);
    return changes;
}

// For callers outside a chain: the result goes out as a signal and the queue is not touched.
void LateralSectionConnectionHelper::createInspection(const ObjectPointer &lateral,
                                                      const JobPointer &job)
{
    createInspection(lateral, job, false);
}

void LateralSectionConnectionHelper::createInspection(const ObjectPointer &lateral,
                                                      const JobPointer &job, bool chained)
{
    CVirtualDomainObjectDataAccessor accessor;
    // Direction 2 matches the nodes of a new lateral: linkNodeToSection and addEndNode then take
    // OBJ_FromNode_REF as the end of the inspection, and that column holds the lateral's start
    // node.
    accessor.initializePipeInspectionData({{QStringLiteral("INS_InspectionDir"), 2}},
                                          ObjectTypeLateral, job);
    m_inspectionOperationId = accessManager().createObject(ObjectTypePipeInspection, lateral,
                                                           accessor.getChangeSet());
    whenCreated(m_inspectionOperationId,
                [this, chained](OperationId, Error error, const ObjectPointer &inspection) {
                    // A chained inspection is the last step of runChain and has to release the
                    // queue; a single one must not, as another chain may be running.
                    if (chained) {
                        if (error != ErrorNone || !inspection)
                            return failChain(QStringLiteral("inspection"), error);
                        return finishChain();
                    }
                    if (error != ErrorNone || !inspection)
                        emit lateralFailed();
                    else
                        emit lateralReady();
                });
}

// An empty primary key gets a new id and an empty type becomes NOD, so createEndNode can leave
// both out.
void LateralSectionConnectionHelper::createNode(ObjectPointer project, const QString &key,
                                                const QString &type, const QString &primaryKey,
                                                Completion callback)
{
    CVirtualDomainObjectDataAccessor accessor;
    accessor.initializeNodeData({});
    CDomainObjectChangeSet changes = accessor.getChangeSet();
    changes.writeValue(ObjectTypeNode, QStringLiteral("OBJ_PK"),
                       primaryKey.isEmpty() ? CGuidHelper::createGuid() : primaryKey);
    changes.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), key);
    changes.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Type"),
                       type.isEmpty() ? nodeType : type);
    m_nodeOperationId = accessManager().createObject(ObjectTypeNode, project, changes);
    whenCreated(m_nodeOperationId, std::move(callback));
}

// Gives the inspection an end node with the given name in one of three ways. If no end node is
// linked and the name is free, a node is created and then linked. If a node has that name, it is
// linked, even in place of another one. If an end node is linked and the name is free, that node
// is renamed.
void LateralSectionConnectionHelper::createEndNode(ObjectPointer project, const QString &name,
                                                   const ObjectPointer &inspection,
                                                   bool renameStructure)
{
    if (!inspection)
        return;
    const ObjectPointer structure = inspection->parentObject();
    if (!nodeLinked(inspection) && !nodeExists(name, project)) {
        // The link has to wait for the completion, because the reference may name the node only
        // once it has been created. The lambda holds the inspection so that it lives until then.
        createNode(project, name, QString(), QString(),
                   [this, inspection](OperationId, Error error, const ObjectPointer &node) {
                       if (error == ErrorNone && node)
                           linkNodeToSection(inspection, node->id());
                   });
    } else if (nodeExists(name, project)) {
        linkNodeToSection(inspection, getNodeId(name, project));
    } else {
        const auto pipeInspection =
                CastObject<CPipeInspectionObject>(inspection, ObjectTypePipeInspection);
        const ObjectPointer endNode = pipeInspection ? pipeInspection->endNode() : ObjectPointer();
        if (endNode) {
            endNode->updateValue(QStringLiteral("OBJ_Key"), name);
            accessManager().writeChangeSetToObject(endNode, endNode->getChanges());
        }
    }
    // Runs in all three cases and does not wait for a node that is still being created.
    setStructureName(name, structure, renameStructure);
}

// The end node depends on the direction: direction 1 writes OBJ_ToNode_REF, other directions write
// OBJ_FromNode_REF. An object that is not a pipe inspection, or has no valid parent, is left
// alone.
void LateralSectionConnectionHelper::linkNodeToSection(const ObjectPointer &inspection,
                                                       const QString &nodeId)
{
    const auto pipeInspection =
            CastObject<CPipeInspectionObject>(inspection, ObjectTypePipeInspection);
    const ObjectPointer section = inspection ? inspection->parentObject() : ObjectPointer();
    if (!pipeInspection || !section || !section->isValid())
        return;
    section->updateValue(pipeInspection->inspectionDirection() == 1
                                 ? QStringLiteral("OBJ_ToNode_REF")
                                 : QStringLiteral("OBJ_FromNode_REF"),
                         nodeId);
    accessManager().writeChangeSetToObject(section, section->getChanges());
}

void LateralSectionConnectionHelper::setStructureName(const QString &name,
                                                      const ObjectPointer &structure, bool allowed)
{
    // The caller decides whether renaming is allowed; an empty name never replaces a key.
    if (name.isEmpty() || !allowed || !structure)
        return;
    structure->updateValue(QStringLiteral("OBJ_Key"), name);
    accessManager().writeChangeSetToObject(structure, structure->getChanges());
}

// False also for objects that are not pipe inspections, which have no end node to ask for.
bool LateralSectionConnectionHelper::nodeLinked(const ObjectPointer &inspection)
{
    const auto pipeInspection =
            CastObject<CPipeInspectionObject>(inspection, ObjectTypePipeInspection);
    return pipeInspection && pipeInspection->endNode();
}

// Searches the nodes of the loaded project object one by one. With repeated keys the first node
// wins, and an empty result means that there is no such node or that the object is not a project.
QString LateralSectionConnectionHelper::getNodeId(const QString &key, const ObjectPointer &project)
{
    const auto projectObject = CastObject<CProjectObject>(project, ObjectTypeProject);
    if (!projectObject)
        return QString();
    const QVariant wanted(key);
    for (int i = 0; i < projectObject->nodeCount(); ++i) {
        const auto node = projectObject->node(i);
        if (node && node->readValue(QStringLiteral("OBJ_Key")) == wanted)
            return node->id();
    }
    return QString();
}

bool LateralSectionConnectionHelper::nodeExists(const QString &key, const ObjectPointer &project)
{
    return !getNodeId(key, project).isEmpty();
}

CDomainObjectPointer LateralSectionConnectionHelper::findSectionOrLateral(
        const QString &id, const ObjectPointer &parent)
{
    if (!parent)
        return {};
    // Sections are tried first, so the lateral search runs only when no section has the id.
    if (ObjectPointer section = parent->findChildObjectById(ObjectTypeSection, id))
        return section;
    return parent->findChildObjectById(ObjectTypeLateral, id);
}

bool LateralSectionConnectionHelper::isSettingStructureNameAvailable(
        const QSharedPointer<CPipeInspectionObject> &inspection)
{
    // Direction 2 is the one case in which the name found by the inspection may become the key of
    // the structure.
    return inspection && inspection->inspectionDirection() == 2;
}

bool LateralSectionConnectionHelper::sectionRenamingDecisionIsNeeded(
        const QSharedPointer<CPipeInspectionObject> &inspection, const QString &name)
{
    const ObjectPointer parent = inspection ? inspection->parentObject() : ObjectPointer();
    if (!parent)
        return false;
    const QString key = parent->readValue(QStringLiteral("OBJ_Key")).toString();
    // There is something to decide only when an existing key would be replaced by a different one.
    // With direction 2, key "S1" and name "S2" need a decision; an empty key or the same name does
    // not.
    return !key.isEmpty() && key != name && isSettingStructureNameAvailable(inspection);
}

namespace {

using RelatedChange = CDomainObjectChangeSetPrivate::RelatedObjectChange;

// Attaches one object to the target as a related change. New objects name their parent; for
// changes to existing objects the parent arguments keep their defaults. A numberedKeyPrefix asks
// for the key to be numbered when the object is stored.
void addRelated(CDomainObjectChangeSet &target, ObjectType type, const QString &id, bool isNew,
                const CDomainObjectChangeSet &values, ObjectType parentType = ObjectTypeInvalid,
                const QString &parentId = QString(), const QString &numberedKeyPrefix = QString())
{
    RelatedChange change;
    change.type = type;
    change.id = id;
    change.isNew = isNew;
    change.parentType = parentType;
    change.parentId = parentId;
    change.numberedKeyPrefix = numberedKeyPrefix;
    change.values = CDomainObjectChangeSetPrivate::fromChangeSet(values)->data();
    // The copy comes before the private part is fetched in the next line, because a pointer taken
    // earlier could still refer to the data held before the copy.
    CDomainObjectChangeSetPrivate::forceDeepCopy(target);
    CDomainObjectChangeSetPrivate::fromChangeSet(target)->addRelatedObjectChange(change);
}

// Same columns as createNode, but the id and type are taken as given, since the caller needs the
// id beforehand to refer to the node.
CDomainObjectChangeSet nodeValues(const QString &id, const QString &key, const QString &type)
{
    CVirtualDomainObjectDataAccessor accessor;
    accessor.initializeNodeData({});
    CDomainObjectChangeSet changes = accessor.getChangeSet();
    changes.writeValue(ObjectTypeNode, QStringLiteral("OBJ_PK"), id);
    changes.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), key);
    changes.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Type"), type);
    return changes;
}

} // namespace

// Counterpart of createLateralSectionLink that collects everything in the target instead of
// writing it. The ids are chosen here, so the objects can refer to each other before one of them
// is stored. Returns false only when a new lateral is wanted and there is no project to put it in.
bool LateralSectionConnectionHelper::addLateralSectionLink(
        CDomainObjectChangeSet &target, const CDomainObjectChangeSetPrivate &observation,
        const QString &lateralKey, const QString &sectionId, const QString &sectionKey,
        const ObjectPointer &project, const JobPointer &job, const ObjectPointer &templateSource)
{
    if (lateralKey.isEmpty()) {
        const QString lateralId = observation
                                          .readValue(ObjectTypePipeObservation,
                                                     QStringLiteral("OBS_LateralSection_REF"))
                                          .toString();
        addLateralSectionData(target, sectionId, lateralId, project, observation, false);
        return true;
    }
    if (!project) {
        CLogger::logMessage(CLogger::Error, helperLogSource,
                            QStringLiteral("[addLateralSectionLink] no project, no lateral"));
        // The observation may already hold ids for the lateral and its node. Nothing will be
        // created under them, so they are taken out before the observation is stored.
        withdrawNewLateral(target);
        return false;
    }
    QHash<QString, QVariant> values;
    if (const QHash<QString, QVariant> *observed = observation.dataForTable(DBTableTypeSecObs))
        values = *observed;
    QString startNodeId = values.value(QStringLiteral("OBS_ConnectedNode_REF")).toString();
    // An id that the observation already carries is kept, so that its reference and the new node
    // agree; the same holds for the lateral below.
    if (startNodeId.isEmpty())
        startNodeId = CGuidHelper::createGuid();
    QString lateralId = values.value(QStringLiteral("OBS_LateralSection_REF")).toString();
    if (lateralId.isEmpty())
        lateralId = CGuidHelper::createGuid();
    // lateralValues takes OBJ_PK from this entry, so a newly made id has to be in the local copy
    // before the call further down.
    values.insert(QStringLiteral("OBS_LateralSection_REF"), lateralId);
    // The connection node is added with an empty key and a prefix instead: for section key "S12"
    // the prefix is "S12-AP".
    const QString connectionNodeId = CGuidHelper::createGuid();
    addRelated(target, ObjectTypeNode, startNodeId, true,
               nodeValues(startNodeId, lateralKey, nodeType), ObjectTypeProject, project->id());
    // Numbered when it is stored: observations saved one after the other, each built before the
    // one before it was stored, still get one number each.
    addRelated(target, ObjectTypeNode, connectionNodeId, true,
               nodeValues(connectionNodeId, QString(), connectionNodeType), ObjectTypeProject,
               project->id(), sectionKey + QStringLiteral("-AP"));
    // Added after both nodes, whose ids it refers to, and before the inspection, which names it as
    // parent.
    addRelated(target, ObjectTypeLateral, lateralId, true,
               lateralValues(sectionId, lateralKey, values, connectionNodeId, startNodeId,
                             templateSource),
               ObjectTypeProject, project->id());
    CVirtualDomainObjectDataAccessor accessor;
    accessor.initializePipeInspectionData({{QStringLiteral("INS_InspectionDir"), 2}},
                                          ObjectTypeLateral, job);
    CDomainObjectChangeSet inspection = accessor.getChangeSet();
    const QString inspectionId = CGuidHelper::createGuid();
    // The id is written into the values as well as passed to addRelated, so both name the same
    // inspection.
    inspection.writeValue(ObjectTypePipeInspection, QStringLiteral("INS_PK"), inspectionId);
    addRelated(target, ObjectTypePipeInspection, inspectionId, true, inspection, ObjectTypeLateral,
               lateralId);
    return true;
}

// Edits the target in place and removes the two references from its observation values. A target
// without observation values is left unchanged.
void LateralSectionConnectionHelper::withdrawNewLateral(CDomainObjectChangeSet &target)
{
    CDomainObjectChangeSetPrivate::forceDeepCopy(target);
    auto &tables = CDomainObjectChangeSetPrivate::fromChangeSet(target)->data();
    const auto observation = tables.find(DBTableTypeSecObs);
    if (observation == tables.end())
        return;
    observation->remove(QStringLiteral("OBS_LateralSection_REF"));
    observation->remove(QStringLiteral("OBS_ConnectedNode_REF"));
}

// Maps the same columns as updateLateralSectionData, but adds them to the target as a change to an
// existing object. No signal is sent; a lateral that can't be found is logged and the target stays
// as it was.
void LateralSectionConnectionHelper::addLateralSectionData(
        CDomainObjectChangeSet &target, const QString &sectionId, const QString &lateralId,
        const ObjectPointer &project, const CDomainObjectChangeSetPrivate &observation,
        bool onlyValidValues)
{
    const ObjectPointer lateral =
            project ? project->findChildObjectById(ObjectTypeLateral, lateralId) : ObjectPointer();
    if (!lateral || !lateral->isValid()) {
        CLogger::logMessage(CLogger::Error, helperLogSource,
                            QStringLiteral("[addLateralSectionData] no lateral with the id ")
                                    + lateralId);
        return;
    }
    const auto observed = [&](const char *column) {
        return observation.readValue(ObjectTypePipeObservation, QLatin1String(column));
    };
    const std::pair<QVariant, QString> pairs[] = {
            {observed("OBS_ClockPos1"), QStringLiteral("OBJ_ClockPos")},
            {observed("OBS_Distance"), QStringLiteral("OBJ_Distance")},
            {QVariant(sectionId), QStringLiteral("OBJ_Section_REF")},
            {observed("OBS_Q1_Value"), QStringLiteral("OBJ_Size1")}};
    CDomainObjectChangeSet changes;
    for (const auto &[value, column] : pairs) {
        // As in updateLateralSectionData, false lets an invalid value through, so a column missing
        // from the observation does not keep its old content.
        if (!onlyValidValues || value.isValid())
            changes.writeValue(ObjectTypeLateral, column, value);
    }
    addRelated(target, ObjectTypeLateral, lateral->id(), false, changes);
}

// Decides between the same three cases as createEndNode, but records them in the target. For
// direction 1, no linked end node and the unused name "N7", it adds a new node N7 and a change
// that puts its id in the structure's OBJ_ToNode_REF.
void LateralSectionConnectionHelper::addEndNode(CDomainObjectChangeSet &target,
                                                const ObjectPointer &project, const QString &name,
                                                const ObjectPointer &inspection,
                                                bool renameStructure)
{
    const auto pipeInspection =
            CastObject<CPipeInspectionObject>(inspection, ObjectTypePipeInspection);
    const ObjectPointer structure = inspection ? inspection->parentObject() : ObjectPointer();
    if (!pipeInspection || !structure || !structure->isValid() || !project || name.isEmpty())
        return;
    const ObjectType structureType = structure->objectType();
    // Collects the node link and the new key, so the structure appears in the target as one
    // related change rather than two.
    CDomainObjectChangeSet structureChanges;
    const QString linkColumn = pipeInspection->inspectionDirection() == 1
                                       ? QStringLiteral("OBJ_ToNode_REF")
                                       : QStringLiteral("OBJ_FromNode_REF");
    const QString existing = getNodeId(name, project);
    if (!nodeLinked(inspection) && existing.isEmpty()) {
        const QString nodeId = CGuidHelper::createGuid();
        addRelated(target, ObjectTypeNode, nodeId, true, nodeValues(nodeId, name, nodeType),
                   ObjectTypeProject, project->id());
        structureChanges.writeValue(structureType, linkColumn, nodeId);
    } else if (!existing.isEmpty()) {
        // Links the node that already has the name, also when the inspection has a different end
        // node; that other node is not renamed.
        structureChanges.writeValue(structureType, linkColumn, existing);
    } else if (const ObjectPointer endNode = pipeInspection->endNode()) {
        // Reached when an end node is linked and the name is free. The node keeps its id, so the
        // structure's reference needs no change.
        CDomainObjectChangeSet rename;
        rename.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), name);
        addRelated(target, ObjectTypeNode, endNode->id(), false, rename);
    }
    if (renameStructure)
        structureChanges.writeValue(structureType, QStringLiteral("OBJ_Key"), name);
    // Stays empty when the end node was merely renamed and the structure keeps its key; adding it
    // then would record a change without values.
    if (!CDomainObjectChangeSetPrivate::fromChangeSet(structureChanges)->data().isEmpty())
        addRelated(target, structureType, structure->id(), false, structureChanges);
}

QString LateralSectionConnectionHelper::getNameForDownstreamNode(const QString &sectionKey,
                                                                 const ObjectPointer &project)
{
    // The lateral's own project: another loaded project may be the one the data role names, and
    // its numbers would give a taken key here.
    const QSharedPointer<CProjectObject> owner = CDomainObject::projectFromObject(project);
    // Every failure gives an empty name, which runChain takes as the signal to stop before it
    // creates the connection node.
    if (!owner || owner->databaseFileName().isEmpty())
        return QString();
    QString name;
    // The prefix is the section key with "-AP" added, as in addLateralSectionLink, so both ways of
    // creating a lateral number their connection nodes in the same series.
    if (!CNumberedNodeKey::next(
                ConnectionManager::instance()->connection(owner->databaseFileName()),
                sectionKey + QStringLiteral("-AP"), name))
        return QString();
    return name;
}

} // namespace Tavrin::Database
