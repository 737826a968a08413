#pragma once

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QMatrix4x4>
#include <QPointer>

namespace Tavrin::View3d {

class Node;
class ObservationConnection;
class Pipe;

// The pipe of one inspection between its two nodes. So far: its inspection, the direction flags,
// its two point lists and its end nodes.
class LIBSCENE3D_EXPORT Section : public Renderable, public InspDomain
{
    Q_OBJECT

public:
    // Flags of the m value of a stored course; they never overlap the transform flags.
    enum InspectionDir { DirUnknown = 0, Upstream = 128, Downstream = 256, AllDirections = 384 };

    explicit Section(Qt3DCore::QEntity *parent = nullptr, const QString &inspectionId = QString(),
                     const QString &sectionId = QString());
    ~Section() override;

    QString renderableType() const override;
    QString guid() const override;

    QVector<QVector<QVector3D>> getShapePoints() const override;
    QString getInspectionObjectId() const override { return m_inspectionId; }
    QString getDomainObjectId() const override { return m_inspectionId; }
    QString wktPrefix() const override;

    QString sectionId() const { return m_sectionId; }
    int inspectionDirection() const { return m_direction; }
    void setInspectionDirection(int direction) { m_direction = direction; }
    int firstInspectionDirection() const { return m_firstDirection; }
    void setFirstInspectionDirection(int direction) { m_firstDirection = direction; }
    void setPoints(const QVector<QVector3D> &points, const QVector<QVector3D> &second = {});

    QMatrix4x4 crawlerTransformMatrix() const { return m_crawlerMatrix; }
    void setCrawlerTransformMatrix(const QMatrix4x4 &matrix) { m_crawlerMatrix = matrix; }
    Node *upstreamNode() const { return m_upstream; }
    Node *downstreamNode() const { return m_downstream; }
    void setNodes(Node *upstream, Node *downstream);
    bool hasUpstreamNode() const;
    bool hasDownstreamNode() const;

    void onDistanceCounterChanged(double distance);
    void testLateralProximity(double distance);
    void addCoursePoint(const QVector3D &point, float meter);
    bool needsDirectionArrow() const;
    void showDirectionArrow();
    void hideDirectionArrow();
    bool directionArrowVisible() const { return m_arrowVisible; }
    double distance() const { return m_distance; }
    // Along the drawn course; the end of the pipe lies at length().
    float length() const;
    QMatrix4x4 pipeTransMatrixAtDistance(float distance) const;
    // The main pipe, made from the first point list; null before it has points.
    Pipe *pipe() const { return m_pipe; }
    float pipeScale() const { return 0.05f; }

    // What observations do to their section.
    void addBend(float clock, float angle, float distance);
    void modifyBend(float clock, float angle, float distance);
    void removeBend(float distance);
    void attachEndNode(float distance);
    void lockAsEnded() { m_ended = true; }
    void unlockEnded();
    bool isEnded() const { return m_ended; }
    float endDistance() const { return m_endDistance; }
    void addLateralConnection(const QString &lateralRef, ObservationConnection *observation);
    void removeLateralConnection(const QString &lateralRef);
    void refreshLateral(const QString &lateralRef);
    void refreshLateralFromObservationConnection(const QString &lateralRef);

signals:
    void sectionGeometryChanged();
    void lateralInProximity(QString lateralId, Qt3DCore::QTransform *entity);
    void lateralNotInProximity();
    void realTimeDataChanged();
    void lateralConnectionAdded(QString lateralRef,
                                Tavrin::View3d::ObservationConnection *observation);
    void lateralConnectionRemoved(QString lateralRef);

private:
    QString m_inspectionId;
    QString m_sectionId;
    int m_direction = DirUnknown;
    int m_firstDirection = DirUnknown;
    QVector<QVector3D> m_points;
    QVector<QVector3D> m_secondPoints;
    QMatrix4x4 m_crawlerMatrix;
    QPointer<Node> m_upstream;
    QPointer<Node> m_downstream;
    double m_distance = 0;
    bool m_arrowVisible = false;
    Pipe *m_pipe = nullptr;
    bool m_ended = false;
    float m_endDistance = 0;
    QHash<QString, float> m_lateralDistances;
};

} // namespace Tavrin::View3d
