#pragma once

#include "libcatalogmodels/libcatalogmodels_export.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"

#include <QHash>
#include <QObject>
#include <QQueue>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace Tavrin::Database {

class CDomainObjectChangeSet;
class CDomainObjectChangeSetPrivate;
class CJobObject;
class CPipeInspectionObject;

// Creates the network of a lateral that an observation connects (start node, connection node on
// the main section, the lateral and its empty inspection) or updates an existing lateral from the
// observation, and gives a pipe inspection its end node. Every change goes through the access
// manager; the steps chain on its answers. Lateral chains run one at a time, in the order asked;
// each ends with lateralReady() or, when a step fails, with lateralFailed() and nothing further
// created. GUI thread only.
class LIBCATALOGMODELS_EXPORT LateralSectionConnectionHelper : public QObject
{
    Q_OBJECT

public:
    using ObjectPointer = CDomainObjectPointer;
    using JobPointer = QSharedPointer<CJobObject>;
    using Completion = std::function<void(OperationId, Error, const ObjectPointer &)>;

    explicit LateralSectionConnectionHelper(QObject *parent = nullptr);
    ~LateralSectionConnectionHelper() override;

    void createLateralSectionLink(CDomainObjectChangeSet &changeSet, QString lateralKey,
                                  const QString &sectionId, const QString &sectionKey,
                                  ObjectPointer project, const JobPointer &job,
                                  ObjectPointer templateSource);
    void setLateralSectionLinkData(const CDomainObjectChangeSetPrivate &changeSet,
                                   const QString &sectionId, ObjectPointer project);
    void updateLateralSectionData(const QString &sectionId, const QString &lateralId,
                                  ObjectPointer project,
                                  const CDomainObjectChangeSetPrivate &changeSet,
                                  bool onlyValidValues);
    void createLateral(ObjectPointer project, const JobPointer &job, const QString &sectionId,
                       const QString &lateralKey, QHash<QString, QVariant> observationValues,
                       const ObjectPointer &toNode, const ObjectPointer &fromNode,
                       Completion callback, ObjectPointer templateSource);
    void createInspection(const ObjectPointer &lateral, const JobPointer &job);
    void createNode(ObjectPointer project, const QString &key, const QString &type,
                    const QString &primaryKey, Completion callback);
    void createEndNode(ObjectPointer project, const QString &name, const ObjectPointer &inspection,
                       bool renameStructure);
    void linkNodeToSection(const ObjectPointer &inspection, const QString &nodeId);

    // The same work as createLateralSectionLink, updateLateralSectionData and createEndNode,
    // written into the observation's change set as related changes instead of run at once: it is
    // stored with the observation, in one transaction, or not at all. observation holds the
    // observation's values; target is the change set that is stored. Without a project no
    // lateral can be made: false, and target's observation no longer names the new lateral or
    // its start node.
    bool addLateralSectionLink(CDomainObjectChangeSet &target,
                               const CDomainObjectChangeSetPrivate &observation,
                               const QString &lateralKey, const QString &sectionId,
                               const QString &sectionKey, const ObjectPointer &project,
                               const JobPointer &job, const ObjectPointer &templateSource);
    // Takes the new lateral's and its start node's ids out of target's observation, when the
    // lateral will not be made: the stored observation names no lateral that does not exist.
    static void withdrawNewLateral(CDomainObjectChangeSet &target);
    void addLateralSectionData(CDomainObjectChangeSet &target, const QString &sectionId,
                               const QString &lateralId, const ObjectPointer &project,
                               const CDomainObjectChangeSetPrivate &observation,
                               bool onlyValidValues);
    void addEndNode(CDomainObjectChangeSet &target, const ObjectPointer &project,
                    const QString &name, const ObjectPointer &inspection, bool renameStructure);
    void setStructureName(const QString &name, const ObjectPointer &structure, bool allowed);
    bool nodeLinked(const ObjectPointer &inspection);
    QString getNodeId(const QString &key, const ObjectPointer &project);
    bool nodeExists(const QString &key, const ObjectPointer &project);
    ObjectPointer findSectionOrLateral(const QString &id, const ObjectPointer &parent);
    bool isSettingStructureNameAvailable(const QSharedPointer<CPipeInspectionObject> &inspection);
    bool sectionRenamingDecisionIsNeeded(const QSharedPointer<CPipeInspectionObject> &inspection,
                                         const QString &name);
    // The section key, "-AP" and the next number after the highest in use in the project's
    // database, two digits at least; empty without a project or when the nodes could not be
    // counted.
    QString getNameForDownstreamNode(const QString &sectionKey, const ObjectPointer &project);

    bool isChainRunning() const { return m_chainRunning; }

signals:
    void lateralReady();
    // A step failed or had nothing to build on; nothing further was created.
    void lateralFailed();

private:
    struct LateralRequest
    {
        QHash<QString, QVariant> observationValues;
        QString lateralKey;
        QString sectionId;
        QString sectionKey;
        ObjectPointer project;
        JobPointer job;
        ObjectPointer templateSource;
    };

    void startNextChain();
    void runChain(const LateralRequest &request);
    void failChain(const QString &step, Error error);
    void finishChain();
    void createInspection(const ObjectPointer &lateral, const JobPointer &job, bool chained);
    CDomainObjectChangeSet lateralValues(const QString &sectionId, const QString &lateralKey,
                                         const QHash<QString, QVariant> &observationValues,
                                         const QString &toNodeId, const QString &fromNodeId,
                                         const ObjectPointer &templateSource);
    void whenCreated(OperationId operationId, Completion completion);
    void whenWritten(OperationId operationId, std::function<void(Error)> completion);

    OperationId m_lateralOperationId = 0;
    OperationId m_inspectionOperationId = 0;
    OperationId m_sectionDataOperationId = 0;
    OperationId m_nodeOperationId = 0;
    QQueue<LateralRequest> m_pendingChains;
    bool m_chainRunning = false;
};

} // namespace Tavrin::Database
