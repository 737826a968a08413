#pragma once

#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/cqmldomainobject.h"

#include <QDeadlineTimer>
#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QVector>
#include <atomic>
#include <memory>
#include <vector>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CProjectObject;
class CSectionObject;
} // namespace Tavrin::Database

namespace Tavrin::View3d {

// The road from the project database into the scene: announces the active 3D project's nodes,
// section inspections and lateral inspections in that order, then its changes, and keeps which
// sections meet at each node. GUI thread; a project whose rows are not in memory yet is read on a
// pool thread, and what was read is announced over several turns of the event loop, so that the
// screen keeps drawing. Notifications that come meanwhile wait until the project is announced.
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
    // A project is being read or announced.
    bool isReading() const { return m_reading; }
    // What is announced comes over several turns: none of it needs building in the turn it comes.
    bool announcesInSlices() const;
    // How many nodes the shown project has, as last read.
    int projectNodeCount() const { return m_projectNodes; }
    // The operator pressed: announcements in slices wait that long, as the scene's slices do.
    void pauseAnnouncing(int ms);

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
    // Another than the view wrote the node's shape; told before its nodeModified, with the
    // text the column held before.
    void nodeShapeChanged(Tavrin::Database::CDomainObjectPointer node, QVariant previousValue);
    void inspectionModified(Tavrin::Database::CDomainObjectPointer inspection);
    void sectionModified(Tavrin::Database::CDomainObjectPointer section);
    void observationModified(Tavrin::Database::CDomainObjectPointer observation);
    void activeInspectionChanged(Tavrin::Database::CDomainObjectPointer inspection);

private:
    struct Rows;
    struct Flight;
    struct Held
    {
        enum Kind { Created, Changed, Removed } kind;
        Tavrin::Database::CDomainObjectPointer object;
        // The column changed and what it held before.
        QString column;
        QVariant previous;
    };

    // Reads what the scene needs of the project, on any thread; false when called off first.
    static bool readRows(Rows &rows, const std::atomic<bool> *cancelled);
    void onRowsRead(const std::shared_ptr<Flight> &flight, const std::shared_ptr<Rows> &rows);
    void startAnnouncing(const std::shared_ptr<Rows> &rows);
    void announceSlice();
    void announceNextSliceIn(int ms);
    void finishAnnouncing();
    // Drops the read in flight and what it has still to announce.
    void cancelRead();
    void loadPlanOnceRead(const Tavrin::Database::CDomainObjectPointer &project);
    void onProjectUnloading(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    bool holds(Held::Kind kind, const Tavrin::Database::CDomainObjectPointer &object,
               const QString &column = QString(), const QVariant &previous = QVariant());
    void handleCreated(const Tavrin::Database::CDomainObjectPointer &object);
    void handleChanged(const Tavrin::Database::CDomainObjectPointer &object, const QString &column,
                       const QVariant &previous);
    void onObjectCreated(const Tavrin::Database::CDomainObjectPointer &object);
    // The view's own writes (source id 5000) are already in the scene.
    void onObjectChanged(const Tavrin::Database::CDomainObjectPointer &object,
                         const QString &column, int sourceId, const QVariant &previous);
    void onObjectRemoved(const Tavrin::Database::CDomainObjectPointer &object);
    // The scene is emptied once per shown project, whether unloading or closing says it first.
    void removeAllRows();

    NotificationsReceiver m_receiver;
    std::shared_ptr<Flight> m_flight;
    std::shared_ptr<Rows> m_announcing;
    int m_announced = 0;
    bool m_slicePending = false;
    QDeadlineTimer m_announcePause;
    // The project being read or announced, and what the database said meanwhile.
    QSharedPointer<Tavrin::Database::CProjectObject> m_readProject;
    std::vector<Held> m_held;
    bool m_reading = false;
    bool m_announceActiveInspection = false;
    bool m_loadPlanAfterRead = false;
    std::unique_ptr<Tavrin::Database::CAsyncNotificationMapper> m_mapper;
    QMultiHash<QString, QString> m_nodeToPipe;
    // The node ids each section was last filed under, so that filing it again is not a scan.
    QHash<QString, QPair<QString, QString>> m_pipeToNodes;
    bool m_sceneFilled = false;
    int m_projectNodes = 0;
};

} // namespace Tavrin::View3d
