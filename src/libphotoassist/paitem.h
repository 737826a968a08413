/*
 * Offers four pipe models to QML as a single item whose properties, signals and invokable methods
 * hide which model is shown. The models are members held by value and live exactly as long as the
 * item. Values that every model shares are written to all four and read back from m_pipe, which
 * stands for the rest. Gesture values stay in the item and reach a model only when it is painted
 * or touched.
 */
#pragma once

#include "libphotoassist/libphotoassist_export.h"
#include "libphotoassist/pipe.h"
#include "libphotoassist/pipebase.h"
#include "libprojectdb/core/cdomainobject.h"

#include <QObject>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

namespace Tavrin {

// Screen constants the measurement screens share with the item.
class LIBPHOTOASSIST_EXPORT CommonConstants : public QObject
{
    Q_OBJECT

public:
    // 768 by 576 is a picture of 4:3.
    enum VideoOutputSize { VideoWidth = 768, VideoHeight = 576 };
    Q_ENUM(VideoOutputSize)
    enum MeasurementDragConstants {
        // Both ranges lie on the negative side: x covers 170 units from -185 to -15, and y covers
        // 100 units from -100 to 0.
        DragMinimumX = -185,
        DragMaximumX = -15,
        DragMaximumY = 0,
        DragMinimumY = -100,
        DragExtendedWidth = 100,
        DragExtendedHight = 50
    };
    Q_ENUM(MeasurementDragConstants)

    using QObject::QObject;
};

namespace PhotoAssistent {

// What a named measurement selects. The table in paitem.cpp fills the fields by position, so their
// order must not change without it. A default-constructed value is also the answer for an unknown
// name.
struct MeasureMentSettings
{
    int viewObject = 0;
    // Kept as an int and cast to MeasureMode when it is applied.
    int measureMode = MeasureModeNone;
    int measureType = 0;
};

// The photo assistant over the live picture: paints one of four pipe models into the centred
// square of the item, turns touches into hit points and gestures into the models' camera, and
// follows the active structure's pipe size. GUI thread only.
class LIBPHOTOASSIST_EXPORT PaItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool isTwoHitpointList READ isTwoHitpointList NOTIFY isTwoHitpointListChanged)
    Q_PROPERTY(bool useDistanceLasers MEMBER m_useDistanceLasers)
    Q_PROPERTY(double diameter READ diameter WRITE setDiameter NOTIFY diameterChanged)
    Q_PROPERTY(double percentage READ percentage WRITE setPercentage NOTIFY percentageChanged)
    Q_PROPERTY(
            double cameraHeight READ cameraHeight WRITE setCameraHeight NOTIFY cameraHeightChanged)
    Q_PROPERTY(bool rearCircleActive READ rearCircleActive WRITE setRearCircleActive NOTIFY
                       rearCircleActiveChanged)
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY angleChanged)
    Q_PROPERTY(int clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(int viewObject READ viewObject WRITE setViewMode NOTIFY viewModeChanged)
    Q_PROPERTY(int viewStyle READ viewStyle WRITE setViewStyle NOTIFY viewStyleChanged)
    Q_PROPERTY(int measureType READ measureType WRITE setMeasureType NOTIFY measureTypeChanged)
    Q_PROPERTY(int measureUnit READ measureUnit WRITE setMeasureUnit NOTIFY measureUnitChanged)
    Q_PROPERTY(QString iWantToMeasure READ iWantToMeasure WRITE setiWantToMeasure NOTIFY
                       iWantToMeasureChanged)
    Q_PROPERTY(double measure1 READ measure1 NOTIFY measure1Changed)
    Q_PROPERTY(double measure2 READ measure2 NOTIFY measure2Changed)
    Q_PROPERTY(bool viewDownstream READ viewDownstream WRITE setViewDownstream NOTIFY
                       bendDownstreamChanged)
    Q_PROPERTY(double vertFov READ getFovDeg WRITE setFovDeg NOTIFY vertFovChanged)

public:
    explicit PaItem(QQuickItem *parent = nullptr);
    ~PaItem() override;

    // The diameter in millimetres shared by all items. It is a reference to a function-local
    // static, so it stays valid until the program ends.
    static double &sharedMainPipeDiameter();
    static MeasureMentSettings measurementFor(const QString &name);

    bool isTwoHitpointList() const { return m_isTwoHitpointList; }
    // setDiameter gives all four models the same value, so reading one is enough.
    double diameter() const { return m_pipe.m_diameterMM; }
    void setDiameter(double mm);
    double percentage() const { return m_pipe.m_cylinder.waterLevelFraction; }
    void setPercentage(double p);
    double cameraHeight() const { return m_pipe.m_cameraHeight; }
    void setCameraHeight(double v);
    bool rearCircleActive() const { return m_pipe.m_rearCircleActive; }
    void setRearCircleActive(bool b);
    double angle() const;
    void setAngle(double a);
    int clock() const { return 0; }
    void setClock(int c);
    int viewObject() const { return m_viewObject; }
    void setViewMode(int v);
    int viewStyle() const { return m_viewStyle; }
    void setViewStyle(int v);
    int measureType() const { return m_measureType; }
    void setMeasureType(int v);
    int measureUnit() const { return m_settings.measureUnit; }
    void setMeasureUnit(int v);
    QString iWantToMeasure() const { return m_iWantToMeasure; }
    void setiWantToMeasure(const QString &name);
    // Reads 0 while another model is shown, although m_pipe keeps its last result.
    double measure1() const { return m_viewObject == 0 ? m_pipe.m_measure1 : 0.0; }
    double measure2() const { return m_viewObject == 0 ? m_pipe.m_measure2 : 0.0; }
    bool viewDownstream() const { return m_bend.getViewDownstream(); }
    void setMeasureSettings(const MeasureMentSettings &settings);

    // Takes item coordinates and does nothing unless the straight pipe is shown.
    Q_INVOKABLE void mouseClick(double x, double y);
    Q_INVOKABLE void clearMeasurementPoints();
    // Sets an absolute horizontal position, unlike moveScaleRotate, which adds to the pan. With
    // the rear circle active it moves that circle instead; y is ignored.
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void rotate(double r);
    Q_INVOKABLE void setFovDeg(double s);
    Q_INVOKABLE double getFovDeg() const { return m_pipe.m_miniGL.fovYDEG; }
    Q_INVOKABLE void moveScaleRotate(double x, double y, double s, double r);
    Q_INVOKABLE void requestCameraCalibration(double mmPerPixel = 0.0);
    Q_INVOKABLE void undo();
    Q_INVOKABLE QString xxx() const;
    Q_INVOKABLE void refreshMainPipeDiameter();

    void paint(QPainter *painter) override;

    // Numbers other than 1, 2 and 3 give the straight pipe, so there is always a model to paint.
    PipeBase &getCurrentViewObject();
    // Empty until the item gets its first geometry.
    QRectF viewportRect() const { return m_viewport; }
    // The views, for tests and the benchmark.
    Pipe &pipe() { return m_pipe; }
    // Changes made through these references send no signal of the item and request no repaint.
    PipeLateral &lateral() { return m_lateral; }
    PipeBend &bend() { return m_bend; }
    PipeJoint &joint() { return m_joint; }
    Vec3 rotation() const { return m_rotation; }

public slots:
    void setViewDownstream(bool viewDownstream);

signals:
    void cameraHeightChanged(double cameraHeight);
    void rearCircleActiveChanged(bool rearCircleActive);
    void angleChanged(double angle);
    void clockChanged(double clock);
    void percentageChanged(double percentage);
    void viewModeChanged(int viewObject);
    void viewStyleChanged(int viewStyle);
    void diameterChanged();
    void measureTypeChanged();
    void measureUnitChanged();
    void iWantToMeasureChanged(QString iWantToMeasure);
    bool isTwoHitpointListChanged(bool);
    void measure1Changed(double measure);
    void measure2Changed(double measure);
    void bendDownstreamChanged(bool viewDownstream);
    void vertFovChanged(double vertFov);

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private slots:
    // The constructor calls this directly too, so it must work before the item has a size.
    void onInspectionChanged(QSharedPointer<Tavrin::Database::CDomainObject> obj);

private:
    void onHitPointListSizeChanged(int size);
    QPoint calculatePos(double x, double y) const;
    // Runs f on each model as a PipeBase, so one lambda serves all four types and sees the base
    // members. A further model has to be added here and in getCurrentViewObject, or it would miss
    // the shared settings.
    template<typename F>
    void forEachView(F f)
    {
        f(static_cast<PipeBase &>(m_pipe));
        f(static_cast<PipeBase &>(m_lateral));
        f(static_cast<PipeBase &>(m_bend));
        f(static_cast<PipeBase &>(m_joint));
    }

    PASettings m_settings;
    // The centred square in item coordinates, which calculatePos subtracts from touches.
    QRectF m_viewport;
    // 0 is the straight pipe, 1 the lateral, 2 the bend and 3 the joint.
    int m_viewObject = 0;
    int m_viewStyle = ViewStyleMaximal;
    int m_measureType = 0;
    QString m_iWantToMeasure;
    Pipe m_pipe;
    PipeLateral m_lateral;
    PipeBend m_bend;
    PipeJoint m_joint;
    // QML writes this through MEMBER without a setter, so a change alone causes no repaint.
    bool m_useDistanceLasers = false;
    // Remembered so that the signal is sent only when the answer changes.
    bool m_isTwoHitpointList = false;
    // The x and y parts are refilled from m_rearX and m_rearY in each paint and then corrected; z
    // comes from the rotation gestures.
    Vec3 m_rotation;
    // Kept as doubles so that small shifts add up; paint cuts them to whole pixels. Four shifts of
    // 0.25 move the picture by one pixel.
    double m_panX = 0.0;
    double m_panY = 0.0;
    double m_scale = 1.0;
    // The requested position of the rear circle, kept apart from m_rotation so that the correction
    // in paint does not change the request.
    double m_rearX = 0.0;
    double m_rearY = 0.0;
    // Never reset, so an item that fails in every frame writes a single log entry.
    bool m_paintFailureLogged = false;
};

} // namespace PhotoAssistent
} // namespace Tavrin
