/*
 * Turns property writes and touches into the state of four pipe models and paints the selected
 * one. Each setter stores its value, passes it to the models concerned and requests a repaint;
 * paint then picks the model by m_viewObject, corrects the rotation and renders. Values common to
 * all models go through forEachView, so switching models keeps them. The pipe diameter is held
 * once for the whole process and is also set from the active structure.
 */
#include "libphotoassist/paitem.h"

#include "liblogging/clogger.h"
#include "libsettings/appstate.h"
#include "libsharedbase/locale/clocalesupport.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Tavrin::PhotoAssistent {

namespace {

struct MeasurementEntry
{
    const char *name;
    MeasureMentSettings settings;
};

// The numbers are the view object, the measure mode and the measure type, in the order of
// MeasureMentSettings. The rows for the lateral (1) and the bend (2) carry no measure mode, since
// touch measuring works on the straight pipe (0) alone.
const MeasurementEntry Measurements[] = {
        {"CrackWidth", {0, MeasureModeCrackWidth, 1}},
        {"PipeDimension", {0, MeasureModePipeDimension, 1}},
        {"WaterLevel", {0, MeasureModeWaterLevel, 3}},
        {"BranchAngle", {1, MeasureModeNone, 6}},
        {"BendAngle", {2, MeasureModeNone, 5}},
        {"CrossSection", {0, MeasureModeCrossSection, 2}},
};

} // namespace

PaItem::PaItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // A new item starts with the size last set by any item in the process.
    setDiameter(sharedMainPipeDiameter());
    setCameraHeight(50.0);
    setFovDeg(37.5);
    connect(&m_pipe, &Pipe::hitPointListSizeChanged, this, &PaItem::onHitPointListSizeChanged);
    connect(&m_pipe, &Pipe::measure1Changed, this, &PaItem::measure1Changed);
    connect(&m_pipe, &Pipe::measure2Changed, this, &PaItem::measure2Changed);
    connect(AppState::instance(), &AppState::activeStructureChanged, this,
            &PaItem::onInspectionChanged);
    // The signal reports later changes only, so a structure that is already active has to be read
    // here.
    const Database::CDomainObjectPointer structure = AppState::instance()->getActiveStructure();
    if (structure)
        onInspectionChanged(structure);
}

PaItem::~PaItem() = default;

double &PaItem::sharedMainPipeDiameter()
{
    // Starts at 300 mm. Writing through the reference skips the check in setDiameter and reaches
    // no model until refreshMainPipeDiameter is called.
    static double diameter = 300.0;
    return diameter;
}

MeasureMentSettings PaItem::measurementFor(const QString &name)
{
    for (const MeasurementEntry &entry : Measurements) {
        if (name == QLatin1String(entry.name))
            return entry.settings;
    }
    return {};
}

void PaItem::setDiameter(double mm)
{
    // A pipe of no size has no geometry to draw or touch (its rings would collapse onto the
    // axis); the value is refused like an unreadable size.
    if (!(mm > 0.0) || !std::isfinite(mm))
        return;
    sharedMainPipeDiameter() = mm;
    forEachView([mm](PipeBase &view) { view.m_diameterMM = mm; });
    // The geometry is in metres while m_diameterMM stays in millimetres: 300 becomes 0.3.
    m_pipe.setDiameterM(mm * 0.001);
    m_lateral.setDiameterM(mm * 0.001);
    m_bend.setDiameterM(mm * 0.001);
    // The qualified name selects the PipeBendBase version, whatever PipeJoint itself declares
    // under that name.
    m_joint.PipeBendBase::setDiameterM(mm * 0.001);
    update();
    emit diameterChanged();
}

void PaItem::refreshMainPipeDiameter()
{
    // Needed on items that were alive when another item changed the shared value, as setDiameter
    // updates only its own models.
    setDiameter(sharedMainPipeDiameter());
}

void PaItem::setPercentage(double p)
{
    const double f = p * 0.01;
    // One control serves several models: 25 becomes 0.25 and sets the cross section or the water
    // level of the pipe, the diameter share of the lateral and the z offset of the joint. The
    // measure mode is looked at now, so it has to be set before the percentage.
    if (m_pipe.m_measureMode == MeasureModeCrossSection)
        m_pipe.setCrossSectDistancePercent(f);
    else
        m_pipe.setWaterLevelPercent(f);
    m_lateral.setLateralDiameterPercent(f);
    m_joint.setOffsetZ_Percent(f);
    emit percentageChanged(p);
    update();
}

void PaItem::setCameraHeight(double v)
{
    // With the rear circle active the same control shifts that circle, with 50 as the neutral
    // position: 80 gives 30. Otherwise it is a height from 0 to 1, so 120 ends at 1.0.
    if (m_pipe.m_rearCircleActive) {
        m_rearY = v - 50.0;
    } else {
        const double f = std::clamp(v * 0.01, 0.0, 1.0);
        forEachView([f](PipeBase &view) { view.m_cameraHeight = f; });
    }
    update();
    emit cameraHeightChanged(v);
}

void PaItem::setRearCircleActive(bool b)
{
    forEachView([b](PipeBase &view) { view.m_rearCircleActive = b; });
    update();
    emit rearCircleActiveChanged(b);
}

double PaItem::angle() const
{
    if (m_viewObject == 1)
        return m_lateral.getAngleDeg();
    if (m_viewObject == 2)
        return m_bend.m_angleDeg;
    return 0.0;
}

void PaItem::setAngle(double a)
{
    // The models accept different ranges: 20 gives 30 for the lateral and 20 for the bend, while
    // 120 gives 120 and 90.
    const double lateralAngle = std::clamp(a, 30.0, 150.0);
    m_lateral.setAngleDeg(lateralAngle);
    const double bendAngle = std::clamp(a, 0.0, 90.0);
    m_bend.setAngleDeg(bendAngle);
    m_joint.setAngleDeg(bendAngle);
    emit angleChanged(lateralAngle);
    update();
}

void PaItem::setClock(int c)
{
    // The value is added in degrees, so 0 turns the models by 90.
    m_lateral.m_zRotationDeg = c + 90.0;
    m_bend.m_zRotationDeg = c + 90.0;
    m_joint.m_zRotationDeg = c + 90.0;
    update();
}

void PaItem::setViewMode(int v)
{
    m_viewObject = v;
    emit viewModeChanged(v);
    update();
}

void PaItem::setViewStyle(int v)
{
    m_viewStyle = v;
    emit viewStyleChanged(v);
    update();
}

void PaItem::setMeasureType(int v)
{
    m_measureType = v;
    emit measureTypeChanged();
    update();
}

void PaItem::setMeasureUnit(int v)
{
    m_settings.measureUnit = MeasureUnit(v);
    emit measureUnitChanged();
    update();
}

void PaItem::setiWantToMeasure(const QString &name)
{
    // Choosing the same measurement again keeps the points already placed.
    if (name == m_iWantToMeasure)
        return;
    m_iWantToMeasure = name;
    // Points placed for one mode have another meaning in the next, such as viewport fractions for
    // the crack width, so they go before the mode changes.
    clearMeasurementPoints();
    // An unknown name yields the default settings: the straight pipe without a measure mode.
    setMeasureSettings(measurementFor(name));
    emit iWantToMeasureChanged(name);
}

void PaItem::setMeasureSettings(const MeasureMentSettings &settings)
{
    m_viewObject = settings.viewObject;
    m_measureType = settings.measureType;
    m_pipe.m_measureMode = MeasureMode(settings.measureMode);
    update();
}

void PaItem::setViewDownstream(bool viewDownstream)
{
    if (viewDownstream == m_bend.getViewDownstream())
        return;
    m_bend.setViewDownstream(viewDownstream);
    emit bendDownstreamChanged(viewDownstream);
    update();
}

QPoint PaItem::calculatePos(double x, double y) const
{
    // Touches arrive in item coordinates. In an item of 800 by 600 the square starts at x = 100,
    // so a touch at (400, 300) becomes (300, 300).
    return QPoint(int(x - m_viewport.x()), int(y - m_viewport.y()));
}

void PaItem::mouseClick(double x, double y)
{
    if (m_viewObject != 0)
        return;
    // The x and y parts of m_rotation are those corrected by the last paint, so the point is
    // sought in the picture the user touched.
    m_pipe.addMeasurePoint(calculatePos(x, y), m_scale, m_rotation);
    update();
}

void PaItem::clearMeasurementPoints()
{
    m_pipe.m_hitPoints.clear();
    // Clearing the vector directly tells nobody, so the signal is sent by hand; it also resets the
    // two-point flag.
    emit m_pipe.hitPointListSizeChanged(0);
    update();
}

void PaItem::undo()
{
    m_pipe.undoHitPointList();
    update();
}

void PaItem::requestCameraCalibration(double mmPerPixel)
{
    m_pipe.calibrateLaser(mmPerPixel);
    update();
}

void PaItem::move(double x, double y)
{
    Q_UNUSED(y)
    if (m_pipe.m_rearCircleActive)
        m_rearX = x;
    else
        m_panX = x;
    update();
}

void PaItem::rotate(double r)
{
    m_rotation.z = r;
    update();
}

void PaItem::moveScaleRotate(double x, double y, double s, double r)
{
    m_rotation.z = r;
    // The shifts are added up, while scale and angle replace the old values.
    m_panX += x;
    m_panY += y;
    m_scale = s;
    update();
}

void PaItem::setFovDeg(double s)
{
    // The angle of m_pipe stands for all four models, as they are set together. Zero is refused
    // because a perspective needs an opening angle.
    if (s == m_pipe.m_miniGL.fovYDEG || s == 0.0)
        return;
    forEachView([s](PipeBase &view) { view.m_miniGL.setFovYDEG(s); });
    update();
    emit vertFovChanged(s);
}

QString PaItem::xxx() const
{
    return QStringLiteral("file:///") + QDir::currentPath() + QStringLiteral("/Connection.jpg");
}

void PaItem::onHitPointListSizeChanged(int size)
{
    // Reports only a change into or out of exactly two points: going from 2 to 3 sends false, from
    // 0 to 1 nothing.
    const bool two = size == 2;
    if (two == m_isTwoHitpointList)
        return;
    m_isTwoHitpointList = two;
    emit isTwoHitpointListChanged(two);
}

PipeBase &PaItem::getCurrentViewObject()
{
    switch (m_viewObject) {
    case 1:
        return m_lateral;
    case 2:
        return m_bend;
    case 3:
        return m_joint;
    default:
        return m_pipe;
    }
}

void PaItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The offsets are copied in afresh for each frame because the correction below overwrites
    // m_rotation; otherwise the corrections would add up.
    m_rotation.x = m_rearX;
    m_rotation.y = m_rearY;
    const QPoint pan{int(m_panX), int(m_panY)};
    PipeBase &view = getCurrentViewObject();
    // An exception out of the scene graph's paint would end the program; a model that cannot
    // be drawn is logged once and left out of this frame.
    try {
        m_rotation = view.getNewImageRotationToKeepRearCircleInsideFrontCircle(pan, m_rotation);
        view.render(*painter, ViewStyle(m_viewStyle), m_settings, m_rotation, pan);
    } catch (const std::exception &e) {
        // An exception between a push and its pop leaves matrices behind, which would pile up over
        // the frames.
        view.m_miniGL.modelViewStack.clear();
        if (!m_paintFailureLogged) {
            m_paintFailureLogged = true;
            Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("PaItem"),
                                         QStringLiteral("Pipe model not drawn: %1")
                                                 .arg(QString::fromLocal8Bit(e.what())));
        }
    }
}

void PaItem::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    const double w = width();
    const double h = height();
    // The largest centred square: 800 by 600 gives x = 100, y = 0 and a side of 600, and 600 by
    // 800 gives x = 0, y = 100.
    m_viewport = w > h ? QRectF((w - h) / 2.0, 0.0, h, h) : QRectF(0.0, (h - w) / 2.0, w, w);
    forEachView([this](PipeBase &view) { view.m_miniGL.onResize(m_viewport); });
}

void PaItem::onInspectionChanged(QSharedPointer<Database::CDomainObject> obj)
{
    if (!obj)
        return;
    bool ok = false;
    const int value = obj->readValue(QStringLiteral("OBJ_Size1")).toInt(&ok);
    // An unreadable size keeps the current diameter.
    if (!ok)
        return;
    const QString unit =
            Shared::CLocaleSupport::catalogTemplateColumnUnit(QStringLiteral("OBJ_Size1"));
    // Converted sizes lose their fraction: 8 inch is 203.2 and becomes 203, 2 ft is 609.6 and
    // becomes 609.
    double mm = value;
    if (unit == QLatin1String("ft"))
        mm = int(value * 304.8);
    else if (unit == QLatin1String("inch"))
        mm = int(value * 25.4);
    // "m" is the unit of a metric project whose template names none: its sizes are in
    // millimetres, as the measurement screens take them.
    setDiameter(mm);
}

} // namespace Tavrin::PhotoAssistent
