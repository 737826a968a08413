#pragma once

#include "libscene3d/data/domainreader.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/pipeentities.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libsharedbase/units/transformflags.h"

#include <QElapsedTimer>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QTimer>
#include <QVector3D>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <vector>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::View3d {

class SceneRoot;
class Section;
class SystemControlProxy;

// Turns what the domain reader announces into the scene's entities and keeps them in step with
// the project database: makes the node entities, hands inspections and observations to the pipe
// entity builder, passes changes on, removes what was deleted, empties the scene when the project
// goes. What the reader announces is built in slices of the event loop: once a slice has taken
// its time, the rest waits in line, in the order announced, for the next turns, so that a large
// network is drawn while it is built instead of freezing the screen until it is whole. What
// waits is built nearest the camera's view centre first; a section's nodes come before it, an
// observation's inspection before it, and what is removed while it waits is never built.
class LIBSCENE3D_EXPORT EntitiesManager : public QObject
{
    Q_OBJECT

public:
    EntitiesManager(SceneRoot *root, SystemControlProxy *proxy, QObject *parent = nullptr);
    ~EntitiesManager() override;

    void init();
    DomainReader &reader() { return m_reader; }
    // What the reader announced and is not built yet.
    int waitingCount() const { return m_waitingCount; }
    PipeEntityBuilder &builder() { return m_builder; }

    void onNodeInsertedByDomainObj(const Tavrin::Database::CDomainObjectPointer &node);
    void actionsForPositionedNode(const Tavrin::Database::CDomainObjectPointer &node,
                                  QList<Section *> &sections, QVector3D &position,
                                  TransformFlags &flags);
    QPair<QVector3D, TransformFlags> domainObjScenePos(Tavrin::Database::CDomainObject &object);
    // Whether a node or a plan of the scene already has its place.
    bool placedInScene() const;
    // While a scene is made in slices, the instanced meshes take what it adds only at each
    // hand-over, a few times a second: Qt 3D draws the scene anew only in a frame that brings it
    // something, and between hand-overs the window's frames cost what they cost at rest.
    bool holdsSceneChanges() const { return m_holding; }
    // The operator pressed or released: slices and hand-overs wait a moment, so that the frame
    // that shows it comes neither behind a slice nor with the scene drawn anew.
    void pauseForInput();
    static constexpr int kHandOverMs = 250;
    static constexpr int kSlicePauseMs = 100;
    static constexpr int kHandOverPauseMs = 250;
    // Presses hold a hand-over back at most this long after the last one: an operator who taps on
    // still sees the scene grow.
    static constexpr int kHandOverLongestMs = 1000;
    QVector3D positionFromWKT(const QString &wkt) const;
    QList<Section *> getConnectedPipeEntities(const QString &nodeId) const;
    void testProximty(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);
    void postponeNodeInsertion(const Tavrin::Database::CDomainObjectPointer &node);
    QVector3D getLastPositionAndResetGeoProjectorIfFirstNode(double latitude, double longitude);
    QVector3D calculatePositionForNodeAndResetGeoProjectorIfFirst();

public slots:
    void onNodeInserted(Tavrin::Database::CDomainObjectPointer node);
    void onPostponedNodeInsertion(Tavrin::Database::CDomainObjectPointer inspection);
    void onNodeRemoved(Tavrin::Database::CDomainObjectPointer node);
    void onSectionInspectionInserted(Tavrin::Database::CDomainObjectPointer inspection);
    void onNodeShapeChanged(Tavrin::Database::CDomainObjectPointer node, QVariant previousValue);
    void onNodeModified(Tavrin::Database::CDomainObjectPointer node);
    void onSectionModified(Tavrin::Database::CDomainObjectPointer object);
    void onInspectionModified(Tavrin::Database::CDomainObjectPointer inspection);
    void onObservationInserted(Tavrin::Database::CDomainObjectPointer observation, bool fromDB);
    void onObservationModified(Tavrin::Database::CDomainObjectPointer observation);
    void onObservationRemoved(Tavrin::Database::CDomainObjectPointer observation);
    void onCleanAll();
    void onObjectRemoved(QString id);
    void onCrawlerPositionChanged(double distance);
    void activeInspectionChanged(Tavrin::Database::CDomainObjectPointer inspection);

signals:
    // The last of what waited in line is built: the scene holds all that was announced.
    void waitingEmptied();
    // What the scene's making held back goes to Qt 3D now.
    void sceneChangesHandedOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An entity announced and not built yet.
    struct Waiting
    {
        quint64 order = 0;
        // The object it builds, and for an inspection its section: a removal of the object
        // drops it, a change of either waits for it.
        QString id;
        QString pipeId;
        // Objects built before it when they wait too.
        QStringList needs;
        // The nodes whose stored points give its place; none known: built last.
        QVector<Tavrin::Database::CDomainObjectPointer> placeNodes;
        std::function<void()> make;
        QVector3D place;
        bool placeKnown = false;
        bool unplaced = false;
        bool done = false;
    };
    using WaitingList = std::list<Waiting>;

    SceneRoot *m_root;
    SystemControlProxy *m_proxy;
    DomainReader m_reader;
    PipeEntityBuilder m_builder;
    // Whether the rest of what arrives waits for a later slice; `later` is then put in line.
    bool waitsInLine(Waiting later);
    bool isWaiting(const QString &id) const;
    bool pipeIsWaiting(const QString &pipeId) const;
    // Builds what waits for that object now, with what it needs.
    void buildWaiting(const QString &id);
    void runWaiting(WaitingList::iterator it);
    void dropWaiting(const QString &id);
    void clearWaiting();
    bool placeOf(Waiting &waiting) const;
    Waiting inspectionWaiting(const Tavrin::Database::CDomainObjectPointer &inspection) const;
    void runNextSlice();
    void startSlice();
    void startHolding();
    void handOverIfDue();
    void handOver();
    void stopHolding();
    // What is left of that pause after the operator's last press or release, in ms.
    int inputPauseLeft(int pause) const;
    void fillLine(const QVector3D &centre);

    std::multiset<QString> m_postponedNodeIds;
    WaitingList m_waiting;
    QMultiHash<QString, WaitingList::iterator> m_waitingById;
    QMultiHash<QString, WaitingList::iterator> m_waitingByPipe;
    int m_waitingCount = 0;
    // The nearest of what waits, in the order the slices build it, from that centre on; chosen
    // anew when it is used up, when more waits or when the camera moves.
    std::vector<WaitingList::iterator> m_line;
    size_t m_lineNext = 0;
    QVector3D m_lineCentre;
    bool m_lineStale = true;
    quint64 m_nextOrder = 0;
    QElapsedTimer m_slice;
    int m_sliceRuns = 0;
    // Objects built from the line since it was last empty.
    int m_builtFromLine = 0;
    bool m_draining = false;
    bool m_nextSliceQueued = false;
    bool m_holding = false;
    // A hand-over waits for a turn between slices, as `m_handOverIdle` says, with a frame's time
    // before and after it.
    bool m_handOverDue = false;
    bool m_handOverIdle = false;
    QTimer m_handOver;
    QElapsedTimer m_sinceHandOver;
    QElapsedTimer m_lastInput;
    // One for every entity proxy: mappers made and dropped per object would join and leave the
    // notification manager while its fan-out on the executor thread still walks them.
    std::shared_ptr<Tavrin::Database::CAsyncNotificationMapper> m_mapper;
};

} // namespace Tavrin::View3d
