#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

namespace Tavrin::View3d {

class Pipe;
class Renderable;

// The editing commands a section applies to its pipe: the crawler's distance, growth with the
// distance counter, bends by clock position and angle, live measured points, inclination.
class LIBSCENE3D_EXPORT InspectionCommands
{
public:
    InspectionCommands(Pipe *pipe, Renderable *section);

    float totalDistance() const;
    float currDist() const { return m_currDist; }
    void setDistance(float distance, bool extend);
    QMatrix4x4 crawlerTransformMatrix() const;
    void addPoint(const QVector3D &point, float distance);
    void addBend(float clock, float angle, float distance);
    void modifyBend(float clock, float angle, float distance);
    void bendPipe(float clock, float angle, float distance);
    void removeBend(float distance);
    static QQuaternion rotationFromClockAndAngle(float angle, float clock);
    QVector3D direction() const;
    float inclination() const;
    void rotateToTargetInclination(float targetAngle, int flags);

    bool m_realTimeEnabled = false;

private:
    QVector3D firstSegmentEnd() const;

    Pipe *m_pipe;
    Renderable *m_section;
    float m_currDist = 0;
};

} // namespace Tavrin::View3d
