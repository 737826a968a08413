#pragma once

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QPointer>
#include <QSharedPointer>

namespace Tavrin::View3d {

class Connection;
class ConnectionPoint;
class ImageLabel;
class ObservationAdapter;
class Section;

// One observation of a section's inspection: a marker with the observation code, placed on the
// section's pipe at the observation's distance. The code type flags choose the kind: bends turn
// the pipe, ends close it, lateral connections carry a connection marker.
class LIBSCENE3D_EXPORT Observation : public Renderable, public InspDomain
{
    Q_OBJECT

public:
    // Code type flags that choose the kind of observation.
    static constexpr unsigned kBendFlag = 1024;
    static constexpr unsigned kConnectionMask = 8 | 16 | 8192;
    static constexpr unsigned kEndFlag = 4;

    Observation(Section *section, ObservationAdapter *adapter);
    ~Observation() override;

    static Observation *create(Section *section, ObservationAdapter *adapter, bool fromDB);

    QQuaternion orientation() const override;
    QString guid() const override;
    QString renderableType() const override;

    QVector<QVector<QVector3D>> getShapePoints() const override;
    QString getDomainObjectId() const override;
    QString getInspectionObjectId() const override;
    QString wktPrefix() const override;

    // Re-reads the observation after its domain object changed; returns the entity to keep
    // (itself or a new one of the right kind, which the caller puts in its place).
    virtual Observation *modify();
    // Undoes what the observation did to its section.
    virtual void performCleanup();

    void readObsDistance();
    void readObsDiameter();
    void readObsBendClock();
    void readObsClock1();
    void readObsJointAngle();
    void init();

    void setDistance(float distance) { m_distance = distance; }
    float getDistance() const { return m_distance; }
    void setDiameter(float diameter) { m_diameter = diameter; }
    float getDiameter() const { return m_diameter; }
    void setBendClock(int clock) { m_bendClock = float(clock); }
    int getBendClock() const { return int(m_bendClock); }
    void setClock1(int clock) { m_clock1 = float(clock); }
    int getClock1() const { return int(m_clock1); }
    float getJointAngle() const { return m_jointAngle; }
    QString getLateralRef() const { return m_lateralRef; }
    int inspDir() const;

    bool paramsChanged() const;
    void resetPrev();
    void refreshPosition();
    void init3d();

    Section *section() const;
    ObservationAdapter *adapter() const { return m_adapter; }
    ImageLabel *label() const;
    // The marker's turned frame, made when first asked for: it draws nothing of its own, and an
    // entity under each of thousands of observations only lengthens Qt 3D's walks every frame.
    Qt3DCore::QEntity *markerEntity();
    // Out of Qt 3D's scene while it draws nothing: a large network's observation without its
    // label.
    bool isParked() const { return m_parkedIn != nullptr; }

protected slots:
    virtual void onSectionGeometryChanged();

protected:
    void writePoints();
    // A kept entity shows its observation's code as it is now.
    void refreshLabelText();
    void parkIfIdle() override;
    // Back into the scene, where what hangs from it is drawn.
    void wake();
    void parkWhenIdle();

    QPointer<ImageLabel> m_label;
    Qt3DCore::QEntity *m_markerEntity = nullptr;
    QSharedPointer<Connection> m_connection;
    QPointer<Section> m_section;
    ObservationAdapter *m_adapter;
    float m_distance = 0;
    float m_diameter = 0.05f;
    float m_bendClock = 0;
    float m_clock1 = 0;
    float m_jointAngle = 90;
    ShapeAccess m_shapeAccess;
    QString m_lateralRef;
    float m_prevBendClock = 0;
    float m_prevClock1 = 0;
    float m_prevJointAngle = 90;
    // Where it stood in the scene while it is parked, and whether it parks at all.
    QPointer<Qt3DCore::QEntity> m_sceneParent;
    Qt3DCore::QEntity *m_parkedIn = nullptr;
    bool m_parkable = false;

private:
    // Made parked, outside the scene, when a holder is given.
    Observation(Section *section, ObservationAdapter *adapter, Qt3DCore::QEntity *parkedIn);
};

class LIBSCENE3D_EXPORT ObservationBend : public Observation
{
    Q_OBJECT

public:
    ObservationBend(Section *section, ObservationAdapter *adapter, bool fromDB);

    Observation *modify() override;
    void performCleanup() override;
};

class LIBSCENE3D_EXPORT ObservationEnd : public Observation
{
    Q_OBJECT

public:
    ObservationEnd(Section *section, ObservationAdapter *adapter);

    Observation *modify() override;
    void performCleanup() override;
};

// A lateral joins the main pipe here: carries the connection marker and links the lateral's
// section to this one.
class LIBSCENE3D_EXPORT ObservationConnection : public Observation
{
    Q_OBJECT

public:
    ObservationConnection(Section *section, ObservationAdapter *adapter, bool fromDB);
    ~ObservationConnection() override;

    QMatrix4x4 transformMatrix() const override;
    Observation *modify() override;
    void performCleanup() override;

    void addConnectionEntity();
    void readLateralRef();
    bool isConnectedToItself() const;
    bool isAlreadyConnected() const;
    void showConnection();
    void hideConnection();
    QSharedPointer<ConnectionPoint> getConnectionPoint() const { return m_connectionPoint; }
    QSharedPointer<Connection> getConnection() const { return m_connection; }

protected slots:
    void onSectionGeometryChanged() override;

private:
    QSharedPointer<ConnectionPoint> m_connectionPoint;
};

} // namespace Tavrin::View3d
