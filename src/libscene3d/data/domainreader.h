#pragma once

#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/cqmldomainobject.h"

#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QVector>
#include <memory>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CProjectObject;
class CSectionObject;
} // namespace Tavrin::Database

namespace Tavrin::View3d {

// The road from the project database into the scene: announces the active 3D project's nodes,
// section inspections and lateral inspections in that order, then its changes, and keeps which
// sections meet at each node. GUI thread.
class LIBSCENE3D_EXPORT DomainReader : public QObject
{
    Q_OBJECT

public:
    using Objects = QVector<Tavrin::Database::CDomainObjectPointer>;

    explicit DomainReader(QObject *parent = nullptr);
    ~DomainReader() override;

    void init();
    void populateObjects(const Tavrin::Database::CDomainObjectPointer &project);
    Objects loadNodes(const Tavrin::Database::CDomainObjectPointer &project) const;
    Objects loadSectionInspection(const Tavrin::Database::CDomainObjectPointer &project);
    Objects loadLateralInspection(const Tavrin::Database::CDomainObjectPointer &project) const;
    void setNodeSectionMapping(const QSharedPointer<Tavrin::Database::CSectionObject> &section);
    QList<QString> getConnectedSections(const QString &nodeId) const;
    void updateProjectionString(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    void loadBackgroundPlan(const Tavrin::QmlWrapper::CQmlDomainObject &project);
    void initConnections();
    void disconnectSignals();
    NotificationsReceiver &receiver() { return m_receiver; }

public slots:
    void onProjectChanged(const Tavrin::Database::CDomainObjectPointer &object);
    QMultiHash<QString, QString> nodeToPipeParentMapping() const { return m_nodeToPipe; }

signals:
    void objectRemoved(QString id);
    void allRowsRemoved();
    void nodeInserted(Tavrin::Database::CDomainObjectPointer node);
    void observationInserted(Tavrin::Database::CDomainObjectPointer observation, bool fromDB);
    void lateralInspectionInserted(Tavrin::Database::CDomainObjectPointer inspection, bool fromDB);
    void sectionInspectionInserted(Tavrin::Database::CDomainObjectPointer inspection);
    void nodeModified(Tavrin::Database::CDomainObjectPointer node);
    void inspectionModified(Tavrin::Database::CDomainObjectPointer inspection);
    void sectionModified(Tavrin::Database::CDomainObjectPointer section);
    void observationModified(Tavrin::Database::CDomainObjectPointer observation);
    void activeInspectionChanged(Tavrin::Database::CDomainObjectPointer inspection);

private:
    void onObjectCreated(const Tavrin::Database::CDomainObjectPointer &object);
    // The view's own writes (source id 5000) are already in the scene.
    void onObjectChanged(const Tavrin::Database::CDomainObjectPointer &object,
                         const QString &column, int sourceId);
    void onObjectRemoved(const Tavrin::Database::CDomainObjectPointer &object);
    // The scene is emptied once per shown project, whether unloading or closing says it first.
    void removeAllRows();
    static void loadInspectionLists(const Tavrin::Database::CDomainObjectListPointer &pipes);

    NotificationsReceiver m_receiver;
    std::unique_ptr<Tavrin::Database::CAsyncNotificationMapper> m_mapper;
    QMultiHash<QString, QString> m_nodeToPipe;
    // The node ids each section was last filed under, so that filing it again is not a scan.
    QHash<QString, QPair<QString, QString>> m_pipeToNodes;
    bool m_sceneFilled = false;
};

} // namespace Tavrin::View3d
