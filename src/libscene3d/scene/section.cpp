#include "libscene3d/scene/section.h"

#include "libscene3d/scene/node.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/selectionawareness.h"

#include "libprojectdb/io/shapewkthelper.h"

namespace Tavrin::View3d {

Section::Section(Qt3DCore::QEntity *parent, const QString &inspectionId, const QString &sectionId)
    : Renderable(parent), m_inspectionId(inspectionId), m_sectionId(sectionId)
{ }

Section::~Section()
{
    LowestManholeTracker::instance()->unregisterSection(this);
    SceneEntities::instance()->removeObject(this);
}

QString Section::renderableType() const
{
    return QStringLiteral("section");
}

QString Section::guid() const
{
    return m_inspectionId.isEmpty() ? Renderable::guid() : m_inspectionId;
}

QVector<QVector<QVector3D>> Section::getShapePoints() const
{
    return {m_points, m_secondPoints};
}

QString Section::wktPrefix() const
{
    return Tavrin::Database::ShapeWKTHelper::WKT_LINESTRING_PREFIX;
}

void Section::setPoints(const QVector<QVector3D> &points, const QVector<QVector3D> &second)
{
    const bool first = m_points.isEmpty() && !points.isEmpty();
    m_points = points;
    m_secondPoints = second;
    if (first)
        LowestManholeTracker::instance()->registerSection(this);
    if (!m_pipe && points.size() >= 2)
        m_pipe = Pipe::create(this, points, pipeScale());
    emit sectionGeometryChanged();
}

void Section::addBend(float, float, float)
{
    emit sectionGeometryChanged();
}

void Section::modifyBend(float, float, float)
{
    emit sectionGeometryChanged();
}

void Section::removeBend(float)
{
    emit sectionGeometryChanged();
}

void Section::attachEndNode(float distance)
{
    m_endDistance = distance;
}

void Section::unlockEnded()
{
    m_ended = false;
    m_endDistance = 0;
}

void Section::addLateralConnection(const QString &lateralRef, ObservationConnection *observation)
{
    m_lateralDistances.insert(lateralRef, observation->getDistance());
    emit lateralConnectionAdded(lateralRef, observation);
}

void Section::removeLateralConnection(const QString &lateralRef)
{
    if (m_lateralDistances.remove(lateralRef))
        emit lateralConnectionRemoved(lateralRef);
}

void Section::refreshLateral(const QString &) { }

void Section::refreshLateralFromObservationConnection(const QString &) { }

float Section::length() const
{
    float length = 0;
    for (int i = 1; i < m_points.size(); ++i)
        length += (m_points.at(i) - m_points.at(i - 1)).length();
    return length;
}

QMatrix4x4 Section::pipeTransMatrixAtDistance(float distance) const
{
    QVector3D at = m_points.isEmpty() ? QVector3D() : m_points.first();
    float left = distance;
    for (int i = 1; i < m_points.size() && left > 0; ++i) {
        const QVector3D step = m_points.at(i) - m_points.at(i - 1);
        const float stepLength = step.length();
        if (stepLength <= 0)
            continue;
        at = m_points.at(i - 1) + step * std::min(1.0f, left / stepLength);
        left -= stepLength;
    }
    QMatrix4x4 matrix = transformMatrix();
    matrix.translate(at);
    return matrix;
}

void Section::setNodes(Node *upstream, Node *downstream)
{
    m_upstream = upstream;
    m_downstream = downstream;
}

bool Section::hasUpstreamNode() const
{
    return m_upstream && !m_upstream->isVirtual();
}

bool Section::hasDownstreamNode() const
{
    return m_downstream && !m_downstream->isVirtual();
}

void Section::onDistanceCounterChanged(double distance)
{
    m_distance = distance;
}

void Section::testLateralProximity(double distance)
{
    m_distance = distance;
}

void Section::addCoursePoint(const QVector3D &point, float)
{
    m_points.append(point);
}

bool Section::needsDirectionArrow() const
{
    return m_direction != DirUnknown;
}

void Section::showDirectionArrow()
{
    m_arrowVisible = true;
}

void Section::hideDirectionArrow()
{
    m_arrowVisible = false;
}

} // namespace Tavrin::View3d
