#pragma once

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QHash>
#include <QMatrix4x4>
#include <QPair>
#include <QPointer>
#include <QQuaternion>
#include <QVariant>
#include <memory>

namespace Qt3DRender {
class QPickEvent;
class QRayCaster;
} // namespace Qt3DRender

namespace Tavrin::View3d {

class InspectionCommands;
class Label;
class Node;
class ObservationConnection;
class Pipe;
class SectionAdapterBase;
class SectionInstances;

// The inspection direction of a shown inspection, and the first direction flag that the shape
// writer keeps in the m value of the stored points.
class LIBSCENE3D_EXPORT InspectionDir
{
public:
    enum InspDirFlags { InspDirUnknown = 0, InspDirUpstream = 128, InspDirDownstream = 256 };

    virtual ~InspectionDir();

    static int allInspectionDirFlags() { return 384; }
    bool inspectionDownstream() const { return m_inspectionDir == InspDirDownstream; }
    // An unknown direction counts as upstream.
    bool inspectionUpstream() const { return m_inspectionDir != InspDirDownstream; }
    bool inspectionDirUnknown() const { return m_inspectionDir == InspDirUnknown; }
    void setInspectionDownstream() { m_inspectionDir = InspDirDownstream; }
    void setInspectionUpstream() { m_inspectionDir = InspDirUpstream; }
    void setInspectionDirUnknown() { m_inspectionDir = InspDirUnknown; }
    void setInspectionDir(int direction) { m_inspectionDir = direction; }
    int inspectionDirection() const { return m_inspectionDir; }
    int firstInspectionDirFlag() const { return m_firstInspectionDir; }
    void setFirstInspectionDirFlag(int flag) { m_firstInspectionDir = flag; }

private:
    int m_inspectionDir = InspDirUnknown;
    int m_firstInspectionDir = InspDirUnknown;
};

// What the crawler needs of the section it rides in.
class LIBSCENE3D_EXPORT CrawlerTransform
{
public:
    virtual ~CrawlerTransform();
    virtual QMatrix4x4 crawlerTransformMatrix() const = 0;
    virtual float pipeScale() const = 0;
};

// One inspected pipe, a section or a lateral with the inspection shown: its pipe of segments
// from the stored shape, hung between its start and end node, placed at the start node's
// outlet, grown with the distance counter, and written back through its own shape access.
class LIBSCENE3D_EXPORT Section : public Renderable,
                                  public InspDomain,
                                  public InspectionDir,
                                  public CrawlerTransform
{
    Q_OBJECT
    Q_PROPERTY(QVariant startNode READ startNodeVariant CONSTANT)
    Q_PROPERTY(QVariant endNode READ endNodeVariant CONSTANT)
    Q_PROPERTY(float seaLevel READ seaLevel NOTIFY transformChanged)

public:
    Section(Qt3DCore::QEntity *parent, SectionAdapterBase *adapter);
    ~Section() override;

    static Section *create(Qt3DCore::QEntity *parent, SectionAdapterBase *adapter);

    QVector3D center() const override;
    QQuaternion orientation() const override;
    QVector3D connectionPoint(Renderable *other) const override;
    void setSelectedMaterial() override;
    void setDefaultMaterial() override;
    QString guid() const override;
    QString name() const override;
    void setName(const QString &name) override;
    QString renderableType() const override;
    void connectTo(Renderable *target) override;
    void connectApply() override;
    void connectCancel() override;

    QMatrix4x4 crawlerTransformMatrix() const override;
    float pipeScale() const override;
    QVector<QVector<QVector3D>> getShapePoints() const override;
    QString wktPrefix() const override;
    QString getDomainObjectId() const override;
    QString getInspectionObjectId() const override;

    // A large network's section, drawn as an instance outside the scene until worked on.
    void allowParking();
    bool isParked() const { return m_parkedIn; }
    SectionInstances *parkedIn() const { return m_parkedIn; }
    void setParkedIn(SectionInstances *instances) { m_parkedIn = instances; }
    // Back into the scene, with its entities.
    void wake();
    // The entity it stands under in the scene, also while parked.
    Qt3DCore::QEntity *sceneParent() const;
    // Parked, the pipe's pieces are kept as data and drawn as instances; their entities, a
    // hidden direction arrow's and its touch control with its picker go, and are made again when
    // it wakes.
    void releasePieces();
    void buildPieces();

    void modify();
    void setupPipe();
    QVector<QVector3D> setupPipeInitialPoints() const;
    bool setInspectionDirection();
    SectionAdapterBase *getProps() const { return m_props; }
    bool hasMultipipe() const { return m_secondPipe != nullptr; }
    Pipe *pipe() const { return m_pipe; }
    Pipe *secondPipe() const { return m_secondPipe; }
    InspectionCommands *commands() const { return m_commands; }
    Node *startNode() const;
    Node *endNode() const;
    Node *upstreamNode() const;
    Node *downstreamNode() const;
    bool hasUpstreamNode() const;
    bool hasDownstreamNode() const;
    QVariant startNodeVariant() const;
    QVariant endNodeVariant() const;
    QVector3D startNodePosition() const;
    QVector3D endNodePosition() const;
    void setStartNode(Node *node, bool forceSnap);
    void setEndNode(Node *node);
    void disconnectNode(Node *node);
    void disconnectNodeSignals(Node *node);
    void unregisterNode(Node *node);
    void nodesCleanup();
    QPair<Node *, Node *> getInspectionNodes() const;
    void snapToNode(Node *node);

    float fromNodeDepth() const;
    float toNodeDepth() const;
    QVector3D getOutletOffset() const;
    float getOutletDepthOffset(Node *node) const;
    QVector3D getOutletPosition(Node *node) const;
    void alignToOutlet(Node *node);

    void lockAsEnded();
    void unlockEnded();
    bool isEnded() const { return m_ended; }
    void moveEndNodeToPipeEnd();
    void setEndDistance(float distance);
    float endDistance() const { return m_endDistance; }
    void attachEndNode(float distance);

    QMatrix4x4 pipeTransMatrixAtDistance(float distance) const;
    QMatrix4x4 pipeTransMatrixAtEndNodeObs() const;
    double diameter() const { return m_diameter; }
    float length() const;
    void setDiameter(double diameter);
    void refreshName();
    Label *label() const;
    float seaLevel() const;

    void createDirectionArrow();
    bool hasDirectionArrow() const;
    bool directionArrowVisible() const;
    Qt3DCore::QEntity *directionArrow() const { return m_directionArrow; }

    void addBend(float clock, float angle, float distance);
    void modifyBend(float clock, float angle, float distance);
    void removeBend(float distance);

    void testLateralProximity(double distance);
    void addLateralConnection(const QString &lateralRef, ObservationConnection *observation);
    void removeLateralConnection(const QString &lateralRef);
    void refreshConnectionVisibility();
    QHash<QString, float> lateralDistances() const { return m_lateralDistances; }
    // A measured point of a running inspection, passed to the commands.
    void addCoursePoint(const QVector3D &point, float meter);
    // Replaces the main pipe's course (a stored course read again).
    void setPoints(const QVector<QVector3D> &points);

    // The section deletes the adapter, and with it the adapter's proxy, when it goes.
    void takeOwnershipOfProps();
    void deleteAndSave();
    void enableAutorotation(bool enabled) { m_autorotation = enabled; }
    bool isAutorotationEnabled() const { return m_autorotation; }
    void saveToSecMes() { }
    void writeShape();

    // Placement and lateral attachment.
    void rotateToTarget(const QVector3D &point, int flags);
    void rotateToEndNodeDirection();
    void connectToNearestSectionEntity(Qt3DRender::QRayCaster *rayCaster);
    QQuaternion computeManualRotationMatrix(ObservationConnection *observation) const;
    void recalculateManualRotationOffset();
    QQuaternion manualRotationOffset() const { return m_manualRotationOffset; }
    void repositionToParent(Renderable *parent, bool keepOffset);
    void reposition();
    void repositionObservationConnection();
    void refreshLateral(const QString &lateralRef);
    void refreshLateralFromObservationConnection(const QString &lateralRef);
    bool connectMode() const { return m_connectMode; }

    Q_INVOKABLE void rotateToTargetInclination(float angle, int flags);
    Q_INVOKABLE void rotateToTargetInclination(float angle) { rotateToTargetInclination(angle, 0); }
    Q_INVOKABLE void rotateToTargetAngleY(float angle, int flags);
    Q_INVOKABLE void rotateToTargetAngleY(float angle) { rotateToTargetAngleY(angle, 0); }
    Q_INVOKABLE void rotateToPointDirection(QVector3D pointEndTo, int flags);
    Q_INVOKABLE void rotateToPointDirection(QVector3D pointEndTo)
    {
        rotateToPointDirection(pointEndTo, 0);
    }
    Q_INVOKABLE float northRotation() const;
    Q_INVOKABLE float inclination() const;
    Q_INVOKABLE QVector3D direction() const;
    Q_INVOKABLE void showDirectionArrow();
    Q_INVOKABLE void hideDirectionArrow();
    Q_INVOKABLE bool needsDirectionArrow() const;
    Q_INVOKABLE void connectToEnd();

public slots:
    void onDistanceCounterChanged(double distance);
    void clicked(Qt3DRender::QPickEvent *pick);

private slots:
    void onTransformFlagsChanged();

signals:
    void upstreamNodeChanged();
    void downstreamNodeChanged();
    void sectionGeometryChanged();
    void lateralConnectionAdded(QString lateralRef,
                                Tavrin::View3d::ObservationConnection *observation);
    void lateralConnectionRemoved(QString lateralRef);
    void realTimeDataChanged();
    void lateralRefreshRequest(QString lateralRef);
    void lateralInProximity(QString lateralRef);
    void lateralNotInProximity();

private:
    // The sections attached to a lateral, each repositioned by the given step and renamed.
    void refreshLateralSections(const QString &lateralRef, void (Section::*reposition)());
    QVector3D pipeEndPoint() const;
    QVector3D firstSegmentEnd() const;
    ObservationConnection *lateralConnection() const;
    static QString activeInspectionId();
    void placeLabel();
    void createVirtualNodes(Node *&start, Node *&end) const;
    void parkWhenIdle();
    void parkIfIdle() override;

    // First, so that it goes last: the adapter is read until the section is gone.
    std::unique_ptr<SectionAdapterBase> m_ownedProps;
    QQuaternion m_manualRotationOffset;
    double m_diameter = 0;
    bool m_ended = false;
    float m_endDistance = 0;
    bool m_lateralInProximity = false;
    bool m_autorotation = true;
    SectionAdapterBase *m_props;
    InspectionCommands *m_commands = nullptr;
    Pipe *m_pipe = nullptr;
    Pipe *m_secondPipe = nullptr;
    Qt3DCore::QEntity *m_secondPipeEntity = nullptr;
    QPointer<Node> m_startNode;
    QPointer<Node> m_endNode;
    QHash<QString, float> m_lateralDistances;
    ShapeAccess m_shapeAccess;
    Qt3DCore::QEntity *m_directionArrow = nullptr;
    QPointer<Label> m_label;
    // The label's text, kept while the label is not made.
    QString m_name;
    bool m_connectMode = false;
    QQuaternion m_savedSegmentRotation;
    float m_savedSegmentLength = 0;
    SectionInstances *m_parkedIn = nullptr;
    bool m_parkable = false;
    // Its control's allowance, kept while parked without one.
    bool m_touchAllowed = false;
};

} // namespace Tavrin::View3d
