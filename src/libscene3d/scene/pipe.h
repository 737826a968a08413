#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libsharedbase/units/vector3d.h"

#include <QColor>
#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QQuaternion>
#include <QVector3D>
#include <QVector>
#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DExtras {
class QCylinderMesh;
class QGoochMaterial;
class QSphereMesh;
} // namespace Qt3DExtras
namespace Qt3DRender {
class QMaterial;
}

namespace Tavrin::View3d {

// Begin, end and up of one straight piece of a pipe.
class LIBSCENE3D_EXPORT PointSegment
{
public:
    PointSegment() = default;
    PointSegment(const QVector3D &begin, const QVector3D &end, const QVector3D &up)
        : m_begin(begin), m_end(end), m_up(up)
    { }

    QVector3D beginPoint() const { return m_begin; }
    QVector3D endPoint() const { return m_end; }
    QVector3D upDirection() const { return m_up; }
    QVector3D direction() const { return (m_end - m_begin).normalized(); }
    // Whole centimetres, so every length of a chain adds up without float noise.
    float distance() const;

private:
    QVector3D m_begin;
    QVector3D m_end;
    QVector3D m_up;
};

class Pipe;

// One piece of a pipe's chain, in the pipe's coordinates. It starts where the previous piece
// ends and keeps its rotation relative to it, so a bend is one rotated piece. The piece is data;
// the entities that draw it hang from the pipe and can be let go and made again from that data.
class LIBSCENE3D_EXPORT EntitySegment : public QObject
{
    Q_OBJECT

public:
    EntitySegment(Qt3DCore::QNode *parent, EntitySegment *previous, const QVector3D &begin,
                  const QVector3D &end);

    float length() const { return m_points.distance(); }
    QVector3D direction() const { return m_points.direction(); }
    QVector3D upDirection() const { return m_points.upDirection(); }
    QVector3D beginPoint() const { return m_points.beginPoint(); }
    QVector3D endPoint() const { return m_points.endPoint(); }
    QQuaternion rotation() const { return m_rotation; }
    QQuaternion localRotation() const { return m_localRotation; }
    QQuaternion parentRotation() const;
    // The piece's place in the pipe; none while its entities are let go.
    Qt3DCore::QTransform *transform() const { return m_transform; }
    Pipe *pipe() const;
    EntitySegment *prevSegment() const { return m_prevSegment; }
    void setPrevSegment(EntitySegment *previous) { m_prevSegment = previous; }

    void setLength(float length);
    void setRotation(const QQuaternion &rotation);
    void recalcPointsRotation();
    void translateBy(const QVector3D &delta);
    QVector3D determineUpVector(const EntitySegment *previous, const QVector3D &direction) const;
    void calcPointsLength(float length);
    void calcPointsRotation(const QQuaternion &rotation);
    void setWorldTransform();

    virtual void setColor(const QColor &color) = 0;
    virtual void createConnectionJoint() { }
    virtual void removeConnectionJoint() { }
    virtual void calcMeshLength(float length) = 0;
    virtual void calcMeshRotation(const QQuaternion &rotation) = 0;

protected:
    PointSegment m_points;
    EntitySegment *m_prevSegment;
    QQuaternion m_rotation;
    QQuaternion m_localRotation;
    QVector3D m_origin;
    Qt3DCore::QTransform *m_transform = nullptr;
    Qt3DCore::QTransform *m_worldTransform = nullptr;
};

// A segment drawn as a cylinder, with a sphere rounding the bend at its start.
// A unit cylinder, the scene's one, scaled to the segment's radius and length, with a unit sphere
// scaled alike at each joint; the material is the scene's one for the segment's colour.
class LIBSCENE3D_EXPORT CylinderSegment : public EntitySegment
{
    Q_OBJECT

public:
    CylinderSegment(Qt3DCore::QNode *parent, EntitySegment *previous, const QVector3D &begin,
                    const QVector3D &end);
    ~CylinderSegment() override;

    float radius() const { return m_radius; }
    void setRadius(float radius);
    float meshLength() const { return m_meshLength; }
    Qt3DCore::QTransform *cylinderTransform() const { return m_cylinderTransform; }
    Qt3DExtras::QCylinderMesh *mesh() const;
    Qt3DRender::QMaterial *material() const;
    Qt3DCore::QEntity *connectionJoint() const { return m_connectionJoint; }
    // The joints' transforms: each sphere's place and radius.
    QVector<Qt3DCore::QTransform *> jointTransforms() const;
    // The entity that draws the piece (its cylinder and joints below it); none while let go.
    Qt3DCore::QEntity *body() const { return m_body; }
    // Makes the piece's entities again from its data, as they were.
    void build();
    // Deletes the piece's entities and transforms; the data, the colours and the shared mesh and
    // material stay, so that the piece draws again as it was.
    void release();

    void setColor(const QColor &color) override;
    void createConnectionJoint() override;
    void removeConnectionJoint() override;
    void calcMeshLength(float length) override;
    void calcMeshRotation(const QQuaternion &rotation) override;

private:
    Qt3DCore::QNode *pipeNode() const;
    Qt3DExtras::QGoochMaterial *createMaterial();
    Qt3DExtras::QCylinderMesh *cylinderMesh();
    Qt3DExtras::QSphereMesh *sphereMesh();
    Qt3DCore::QEntity *createSphere(const QVector3D &at);
    void transformFromPoints();
    void calcLocalTransform();
    void initTransform();
    // A change to a let-go piece is told through its pipe: no transform of it tells it.
    void changedWhileReleased();

    void useMaterial(Qt3DExtras::QGoochMaterial *material);

    QPointer<Qt3DCore::QEntity> m_body;
    Qt3DCore::QEntity *m_meshEntity = nullptr;
    QPointer<Qt3DExtras::QCylinderMesh> m_mesh;
    Qt3DCore::QTransform *m_cylinderTransform = nullptr;
    QPointer<Qt3DExtras::QGoochMaterial> m_material;
    QPointer<Qt3DExtras::QSphereMesh> m_sphere;
    QColor m_warm;
    QColor m_cool;
    // Without a scene root the segment makes its shapes and its material itself.
    bool m_ownComponents = false;
    // A joint rounds the bend at its start when it was made after another piece.
    bool m_startJoint = false;
    bool m_hasConnectionJoint = false;
    float m_connectionJointAt = 0;
    QVector<QPointer<Qt3DCore::QEntity>> m_joints;
    Qt3DCore::QEntity *m_connectionJoint = nullptr;
    float m_radius = 1.0f;
    float m_meshLength = 1.0f;
};

// Where along a chain a bend at a distance goes.
class LIBSCENE3D_EXPORT SegmentModifier
{
public:
    enum Action { AppendAtEnd = 0, RotateAfterJoint = 1, SplitSegment = 2 };
    struct Answer
    {
        int action = AppendAtEnd;
        int segmentIndex = -1;
        float distanceInSegment = 0;
        float distance = 0;
    };

    Answer getActionForNearestSegment(const QVector<EntitySegment *> &segments, float distance,
                                      float tolerance) const;
};

// A section's course: a chain of cylinder segments. The owner stands at the first point,
// turned like the first segment, and the pipe's own transform undoes that, so moving the owner
// moves the drawn pipe.
class LIBSCENE3D_EXPORT Pipe : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    explicit Pipe(Qt3DCore::QEntity *parent);
    Pipe(Qt3DCore::QEntity *parent, const QVector<QVector3D> &points);

    static Pipe *create(Qt3DCore::QEntity *parent, const QVector<QVector3D> &points, float radius);
    static float initialSegmentLength() { return 0.01f; }

    void updatePoints(const QVector<QVector3D> &points);
    float radius() const { return m_radius; }
    void setRadius(float radius);
    void setColor(const QColor &color);

    // A parked section's pipe keeps its pieces as data only; built, they are entities again.
    bool piecesReleased() const { return m_released; }
    void releasePieces();
    void buildPieces();
    // The piece whose entity that is, if it is one of this pipe's.
    CylinderSegment *segmentDrawnBy(const Qt3DCore::QEntity *body) const;
    void notifyReleasedPieceChanged();

    float length() const;
    int segmentCount() const { return m_segments.size(); }
    const QVector<EntitySegment *> &segments() const { return m_segments; }
    EntitySegment *firstSegment() const;
    EntitySegment *lastSegment() const;
    EntitySegment *beforeLastSegment() const;
    QVector3D firstPoint() const;
    QVector3D lastPoint() const;
    QMatrix4x4 worldMatrix() const;
    QVector<QVector3D> getShapePoints() const;
    QMatrix4x4 getTransformMatrixAtDistance(float distance) const;
    QMatrix4x4 getTransformMatrixAtDistanceOrZero(float distance) const;
    int findSegmentIdxByDistance(float &distance) const;
    SegmentModifier::Answer getActionForNearestSegment(float distance) const;

    void addFirstSegment(const QVector3D &begin, const QVector3D &end);
    EntitySegment *addPoint(const QVector3D &point);
    EntitySegment *addPoint();
    EntitySegment *addPoint(const QVector3D &point, float distance);
    int delPoint(int index);
    void delAllPoints();
    void removeSegment(int index);
    EntitySegment *splitSegment(int index, float distanceInSegment);

    EntitySegment *modifySegmentsRotation(const QQuaternion &rotation, float distance);
    EntitySegment *addRotationAtChainEnd(const QQuaternion &rotation);
    EntitySegment *addRotationInsideChain(const QQuaternion &rotation, float distance);
    void removeSegmentsRotation(float distance);
    void removeRotationAtChainEnd();
    void removeRotationInsideChain(float distance);
    void recalcChainFromIdx(int index);
    void translateChainFromIdx(int index, const QVector3D &delta);
    void translateAllSegments(const QVector3D &delta);

    void startSensorMeasurement(Tavrin::View3d::Vector3D<double> origin, QVector3D, float distance);
    int sensorSegmentIdx() const { return m_sensorSegmentIdx; }
    QVector3D sensorLastPoint() const { return m_sensorLastPoint; }

    void setPivotPoint();
    void setParentPosition();
    void setParentTransform();

signals:
    // start is the first removed index, end one past the last.
    void segmentsRemoved(int start, int end, bool recalculateIndexes = false);
    void segmentAdded(QVector3D point, int index, bool recalculateIndexes = false);
    void colorChanged();
    // A piece changed while the pieces are let go.
    void releasedPiecesChanged();

private:
    void buildFromPoints(const QVector<QVector3D> &points);
    CylinderSegment *newSegment(EntitySegment *previous, const QVector3D &begin,
                                const QVector3D &end);
    void dropSegments(int from, int to);

    QMatrix4x4 m_pivot;
    // What the pipe's transform holds: the owner's place undone. The transform goes with the
    // pieces' entities.
    QMatrix4x4 m_placed;
    Qt3DCore::QTransform *m_transform = nullptr;
    Qt3DCore::QTransform *m_parentTransform = nullptr;
    QVector<EntitySegment *> m_segments;
    float m_radius = 0.25f;
    QVector3D m_sensorLastPoint;
    // No measurement started yet: live points change nothing until one starts.
    int m_sensorSegmentIdx = -1;
    SegmentModifier m_segmentModifier;
    bool m_released = false;
};

} // namespace Tavrin::View3d
