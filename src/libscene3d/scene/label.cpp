/*
 * Draws text labels for the scene's objects as planes turned to the camera, each joined to its
 * anchor by a thin pointer, and decides which labels exist. request() enters an anchor with a
 * function that makes its label; timer slices then test the anchors against the switches and the
 * view, and make or delete labels in small portions. A label measures how large a screen pixel is
 * near the camera, places itself from screen coordinates and keeps its distance from the anchor in
 * camera axes. Labels that look alike share one painted picture, counted by its holders. Camera
 * motion hides the labels; its end measures, places and spaces them again.
 */
#include "libscene3d/scene/label.h"

#include "libscene3d/geo/labelspositionsloader.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/labelspacing.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneroot.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/QPlaneMesh>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QObjectPicker>
#include <Qt3DRender/QTexture>

#include <algorithm>
#include <cmath>

namespace Tavrin::View3d {

namespace {

const QColor kDefaultTextColor(QStringLiteral("white"));
const QColor kDefaultBackgroundColor(64, 135, 249, 255);
// Stands for "no new place given". A label placed by the operator then returns to its kept
// distance from the anchor; for other labels setPosition() works out the place and ignores this
// point.
const QPointF kReplace(-10000, -10000);
// The labels on demand exist (entities outlive them at exit): a label may tell them of its new
// place.
bool g_labelsOnDemandAlive = false;

QFont defaultFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"), 24, 50, false);
    return font;
}

// qFuzzyCompare() is relative, so 0 against a tiny number counts as different. Here that costs at
// most one needless update of a label.
bool fuzzyEqual(const QVector3D &a, const QVector3D &b)
{
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y())
           && qFuzzyCompare(a.z(), b.z());
}

} // namespace

float ImageLabel::m_textRowHeightOnScreen = 24.0f;
// World units per screen pixel on the plane 2 units in front of the camera, one value for all
// labels. It stays 0 until setScreenLineHeight() finds a camera and a scene with a size, and 0 is
// tested as "not measured yet".
float ImageLabel::m_screenHeightWorldPerPixel = 0.0f;

Label::Label(Renderable *anchor, const QString &text)
    : Renderable(anchor),
      m_textColor(kDefaultTextColor),
      m_anchor(anchor),
      m_font(defaultFont()),
      m_text(text)
{
    // The switches reach every label through the scene's one set of connections.
    setEnabled(GlobalNav::instance()->labelsVisible());
    // The overload for plain labels is chosen here, so every label enters m_labels. ImageLabel
    // adds itself a second time to a set of its own, and both destructors take out what their
    // constructor put in.
    LabelsOnDemand::instance()->add(this);
}

Label::~Label()
{
    LabelsOnDemand::instance()->remove(this);
}

QString Label::renderableType() const
{
    return QStringLiteral("label");
}

void Label::setHeight(float height)
{
    // The early return matters for shared planes: each real change of height makes an image label
    // take another plane.
    if (qFuzzyCompare(height, m_height))
        return;
    m_height = height;
    onHeightChanged();
    emit heightChanged();
}

void Label::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    onFontChanged();
    emit fontChanged();
}

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    onTextChanged(text);
    emit textChanged(text);
}

void Label::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // m_visible keeps the label's own wish apart from the switch for all labels. When that switch
    // turns on again, the wish decides whether this label shows.
    setEnabled(visible && GlobalNav::instance()->labelsVisible());
    emit visibleChanged(visible);
}

void Label::delayedInit()
{
    // Read from the parent and not passed in, so setParent() must come before this call.
    m_anchor = qobject_cast<Renderable *>(parentNode());
}

ImageLabel *ImageLabel::create(Renderable *anchor, SceneRoot *scene, const QString &text)
{
    // The label is built without a parent, and so without an anchor; the anchor's guid goes in
    // separately as the key for stored places. The parent comes next, and only then can
    // delayedInit() find the anchor and connect to it. Without an anchor the key is an empty
    // string.
    auto *label = new ImageLabel(nullptr, scene, text, anchor ? anchor->guid() : QString());
    label->setParent(anchor);
    label->delayedInit();
    return label;
}

ImageLabel::ImageLabel(Renderable *anchor, SceneRoot *scene, const QString &text,
                       const QString &key)
    : Label(anchor, text),
      m_backgroundColor(kDefaultBackgroundColor),
      m_fontMetrics(m_font),
      m_shared(SharedSceneComponents::of(scene ? scene : SceneRoot::instance())),
      m_scene(scene),
      m_textureImage(nullptr),
      m_pointerEntity(new Qt3DCore::QEntity(this)),
      m_pointerTransform(new Qt3DCore::QTransform(m_pointerEntity)),
      m_positionKey(key)
{
    // Effects, shaders, planes and the pointer's shape and material are the scene's, one set
    // for all labels; the texture is each label's own.
    SharedSceneComponents *shared = m_shared;
    // Must exist before adjustSizeToText() below: without shared looks, repaintTexture() writes
    // straight into this image.
    if (!shared)
        m_textureImage = new PaintedTextureText(*this);
    // A shared plane is counted. Whatever is acquired here is given back in resizePlane() when the
    // size changes, or in the destructor.
    m_planeMesh = shared ? shared->acquireLabelPlane(1, 1) : new Qt3DExtras::QPlaneMesh;
    m_pointerMesh = shared ? shared->labelPointerShape() : new PlaneVertexShape(m_pointerEntity);
    m_pointerMaterial =
            shared ? static_cast<Qt3DRender::QMaterial *>(shared->labelPointerMaterial())
                   : SharedSceneComponents::newLabelPointerMaterial(m_pointerEntity);
    // Has to be set before the first adjustSizeToText(), since it chooses between taking a shared
    // picture and painting one's own.
    m_looks = shared ? LabelLooks::of(shared) : nullptr;
    // With the scene's pictures the label takes the one of its look here.
    adjustSizeToText();
    if (!m_looks) {
        auto *texture = new Qt3DRender::QTexture2D(this);
        texture->setSamples(1);
        texture->addTextureImage(m_textureImage);
        m_material = new OnTopTextureMaterial(texture, nullptr);
        addComponent(m_material);
    }

    auto *control = new TouchControl(this, false);
    setTouchControl(control);
    setEnablePicker(true);
    control->setMode(TouchControlBase::ScreenTranslation);

    LabelsSignalRouter *router = LabelsSignalRouter::instance();
    // Every label comes through here, but the camera and the router are the same objects for all
    // of them. UniqueConnection keeps one connection per signal, so the router is not called once
    // per label for each camera move.
    if (Qt3DRender::QCamera *camera = SceneRoot::camera()) {
        connect(camera, &Qt3DRender::QCamera::viewMatrixChanged, router,
                &LabelsSignalRouter::onLabelPositionChanged, Qt::UniqueConnection);
        connect(camera, &Qt3DRender::QCamera::viewVectorChanged, router,
                &LabelsSignalRouter::onLabelPositionChanged, Qt::UniqueConnection);
        connect(camera, &Qt3DRender::QCamera::projectionMatrixChanged, router,
                &LabelsSignalRouter::onLabelPositionChanged, Qt::UniqueConnection);
    }
    LabelsPositionsLoader::instance()->registerLabel(this);
    LabelsOnDemand::instance()->add(this);
}

ImageLabel::~ImageLabel()
{
    LabelsOnDemand::instance()->remove(this);
    LabelsPositionsLoader::instance()->forgetLabel(this);
    // The material belongs to LabelLooks, not to this entity. Releasing it only lowers its count,
    // and other labels with the same look go on using it.
    if (m_looks && m_material)
        m_looks->release(m_material);
    if (m_shared)
        m_shared->releaseLabelPlane(m_planeMesh);
    // A plane of its own taken off the entity belongs to no one.
    else if (m_planeMesh && !m_planeMesh->parent())
        delete m_planeMesh;
}

void ImageLabel::delayedInit()
{
    Label::delayedInit();
    if (m_anchor) {
        FlaggedTransform *anchorTransform = m_anchor->transform();
        // A changed translation moves the label only when it differs from the last one acted on,
        // so repeated signals with the same value do not measure and place it again.
        connect(anchorTransform, &Qt3DCore::QTransform::translationChanged, this,
                [this](const QVector3D &translation) {
                    if (fuzzyEqual(translation, m_lastAnchorTranslation))
                        return;
                    m_lastAnchorTranslation = translation;
                    onSceneHeightChanged();
                });
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // the limit of 0.9999 lets turns of up to about 1.6 degrees pass. abs() is needed because
        // q and -q are the same rotation. The comparison is with the last rotation acted on, so a
        // slow turn adds up until it counts.
        connect(anchorTransform, &Qt3DCore::QTransform::rotationChanged, this,
                [this](const QQuaternion &rotation) {
                    // Small turns leave the label where it is.
                    if (std::abs(QQuaternion::dotProduct(m_lastAnchorRotation, rotation))
                        >= 0.9999f)
                        return;
                    m_lastAnchorRotation = rotation;
                    onSceneHeightChanged();
                });
        connect(m_anchor, &Renderable::visibilityChanged, this,
                &ImageLabel::onParentVisibilityChanged);
    }
    const float rowPixels = m_textRowHeightOnScreen * NodeInformationToggle::m_labelLineHeight;
    // The first label with a usable view measures the pixel size; later ones reuse it. If the
    // measuring found no view, the value is still 0 and the next label tries again.
    if (qFuzzyIsNull(m_screenHeightWorldPerPixel))
        setScreenLineHeight(rowPixels);
    else
        // Without this a label made after the first stays 1 unit high, many rows on the
        // screen, until the camera next moves.
        setHeight(m_screenHeightWorldPerPixel * rowPixels);
    m_pointerTransform->setScale3D(QVector3D(m_height, 1, 1));
    if (m_pointerMaterial)
        m_pointerEntity->addComponent(m_pointerMaterial);
    m_pointerEntity->addComponent(m_pointerTransform);
    // The pointer ends on its anchor, often where the operator taps it (a pipe's middle), and
    // lies nearer the camera: a press on it goes to the anchor rather than being lost.
    m_pointerPicker = new Qt3DRender::QObjectPicker(m_pointerEntity);
    m_pointerEntity->addComponent(m_pointerPicker);
    connect(m_pointerPicker, &Qt3DRender::QObjectPicker::pressed, this,
            &ImageLabel::pointerPressed);
    // onSceneHeightChanged() enables the label only if this is true, so it needs a value before
    // the first motion or resize.
    m_enabledBeforeHiding = isEnabled();
    updateLabelsPositions();
    allowTouchControl(true);
    adjustSizeToText();
}

// A press on the pointer is one on its anchor: it selects it and starts its drag.
void ImageLabel::pointerPressed(Qt3DRender::QPickEvent *pick)
{
    if (!m_anchor)
        return;
    if (auto *control = qobject_cast<TouchControl *>(m_anchor->touchControl()))
        control->pressAsTapped(pick);
}

QQuaternion ImageLabel::orientation() const
{
    return QQuaternion();
}

// A label answers with the identity of the object it describes and uses its own only when it has
// no anchor.
QString ImageLabel::guid() const
{
    return m_anchor ? m_anchor->guid() : Renderable::guid();
}

Qt3DExtras::QPlaneMesh *ImageLabel::planeMesh() const
{
    return m_planeMesh;
}

Qt3DRender::QMaterial *ImageLabel::pointerMaterial() const
{
    return m_pointerMaterial;
}

// The plane among the components marks a label as shown with its anchor. This is separate from
// being enabled, which follows the switches, the camera's motion and the spacing.
bool ImageLabel::hasMesh() const
{
    return components().contains(m_planeMesh);
}

void ImageLabel::addMesh()
{
    // Plane and pointer go on and off together, so no pointer is left without its text.
    if (m_planeMesh)
        addComponent(m_planeMesh);
    if (m_pointerMesh)
        m_pointerEntity->addComponent(m_pointerMesh);
}

void ImageLabel::removeMesh()
{
    if (m_planeMesh)
        removeComponent(m_planeMesh);
    if (m_pointerMesh)
        m_pointerEntity->removeComponent(m_pointerMesh);
}

// The offset is added to the anchor's position in world axes and moves the point that the pointer
// aims at.
void ImageLabel::setOffset(const QVector3D &offset)
{
    m_offset = offset;
    setPosition(kReplace, kRowsAbove);
}

float ImageLabel::sceneWidth() const
{
    // A label made without a scene uses the current one. With neither, the size is 0, which the
    // placing code takes as "no view" and leaves the label as it is.
    SceneRoot *scene = m_scene ? m_scene : SceneRoot::instance();
    return scene ? float(scene->sceneWidth()) : 0.0f;
}

float ImageLabel::sceneHeight() const
{
    SceneRoot *scene = m_scene ? m_scene : SceneRoot::instance();
    return scene ? float(scene->sceneHeight()) : 0.0f;
}

// Finds the world size of a pixel and sets the label's height from it. The rays through the left
// end of the screen's top and bottom edges are cut with a plane 2 units along the centre ray, at
// right angles to the view; the distance between the two points spans the whole screen height.
// Without a camera or a size, or if a ray misses the plane, the old values stay.
void ImageLabel::setScreenLineHeight(float pixels)
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    const float width = sceneWidth();
    const float height = sceneHeight();
    if (!camera || width <= 0 || height <= 0)
        return;
    const QVector3D eye = camera->position();
    const QVector3D centre =
            Utils3d::cameraToScreenRay(width / 2, height / 2, camera, width, height);
    const QVector3D onPlane = eye + 2 * centre.normalized();
    const QVector3D normal = camera->viewVector();
    QVector3D top;
    QVector3D bottom;
    if (!Utils3d::rayPlaneIntersection(eye, Utils3d::cameraToScreenRay(0, 0, camera, width, height),
                                       top, onPlane, normal)
        || !Utils3d::rayPlaneIntersection(
                eye, Utils3d::cameraToScreenRay(0, height, camera, width, height), bottom, onPlane,
                normal))
        return;
    // With 1.6 units between the points and a screen 800 pixels high, a pixel is 0.002 units, and
    // a row of 24 pixels makes the label 0.048 high.
    m_screenHeightWorldPerPixel = (bottom - top).length() / height;
    setHeight(m_screenHeightWorldPerPixel * pixels);
}

// The point of a screen position on the plane 2 units in front of the camera.
QVector3D ImageLabel::nearPoint(QPointF screen) const
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    // Stretches a ray that ends on the near plane to a depth of 2: a near plane at 0.1 gives a
    // factor of 20. The caller must have checked that there is a camera and that its near plane is
    // not 0, as setPosition() does.
    const float k = 2.0f / camera->nearPlane();
    return camera->position()
           + k
                     * Utils3d::cameraToScreenRay(float(screen.x()), float(screen.y()), camera,
                                                  sceneWidth(), sceneHeight());
}

// Puts the label on the plane 2 units before the camera, so its size on the screen does not depend
// on how far away the anchor is. The given position counts only for a label placed by the
// operator; the others are set above their anchor. Nothing happens without an anchor or a usable
// view, so a label made too early needs a later call.
void ImageLabel::setPosition(QPointF screenPosition, float rowsAbove)
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    const float width = sceneWidth();
    const float height = sceneHeight();
    if (!camera || width <= 0 || height <= 0 || !m_anchor || qFuzzyIsNull(camera->nearPlane()))
        return;
    const QVector3D anchorPoint = m_anchor->position() + m_offset;
    const QPointF anchorOnScreen =
            Utils3d::instance()->pointWorldToScreen(camera, anchorPoint, width, height);
    if (m_userPlaced) {
        m_screenPosition = screenPosition;
    } else {
        // The text's width counted in its own row heights, which carries over to any size on the
        // screen. A text 120 wide and 30 high is 4 rows; at 24 pixels a row it takes 96 pixels, so
        // its left edge goes 48 pixels left of the anchor to centre it.
        const qreal textRows =
                qreal(m_fontMetrics.horizontalAdvance(m_text)) / qreal(m_fontMetrics.height());
        m_screenPosition =
                QPointF(anchorOnScreen.x() - 0.5 * textRows * qreal(m_textRowHeightOnScreen),
                        anchorOnScreen.y() - qreal(m_textRowHeightOnScreen) * qreal(rowsAbove))
                + m_apartShift;
    }
    // Must be set afresh before each drawPointer(), which multiplies its turn onto the rotation
    // found here. Without this the turns of successive calls would add up.
    m_pointerTransform->setRotation(getFaceViewRotation(m_anchor));
    // The anchor's screen point is brought to the label's own depth, so the pointer lies flat on
    // the screen and does not run off into the scene.
    const QVector3D anchorNear = nearPoint(anchorOnScreen);
    const QVector3D eye = camera->position();
    const QMatrix4x4 toWorld = Utils3d::cameraToWorldRotation(camera);
    const QMatrix4x4 toCamera = toWorld.inverted();
    const QVector3D halfSize(m_width / 2, m_height / 2, 0);
    if (qFuzzyCompare(m_screenPosition.x(), kReplace.x())
        && qFuzzyCompare(m_screenPosition.y(), kReplace.y())) {
        // A stored place: the same place relative to the anchor on the screen.
        const QVector3D q = toCamera.map(anchorNear - eye);
        // m_placementVector runs from the label's centre to the anchor in camera axes. Taking it
        // from the anchor's point gives the centre back, however the camera has turned since.
        const QVector3D centre = eye + toWorld.map(q - m_placementVector);
        // The screen position belongs to the label's corner, which in these axes is the centre
        // plus half the size. It is worked out again so that a drag or the spacing starts from
        // where the label now stands.
        m_screenPosition = Utils3d::instance()->pointWorldToScreen(
                camera, eye + toWorld.map(q - m_placementVector + halfSize), width, height);
        setTransformMatrix(centre);
        drawPointer(anchorNear - centre);
        return;
    }
    // With half the size taken off, this is already the label's centre in camera axes, the reverse
    // of the step in the branch above.
    const QVector3D corner = toCamera.map(nearPoint(m_screenPosition) - eye) - halfSize;
    const QVector3D centre = eye + toWorld.map(corner);
    setTransformMatrix(centre);
    drawPointer(anchorNear - centre);
    // Kept after each placing, automatic or dragged, so that a later call with kReplace can bring
    // a dragged label back to the same distance from its anchor.
    m_placementVector = toCamera.map(anchorNear - centre);
}

QQuaternion ImageLabel::getFaceViewRotation(Qt3DCore::QEntity *parent) const
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    if (!camera)
        return QQuaternion();
    const QVector3D view = camera->viewVector().normalized();
    const QVector3D up = camera->upVector().normalized();
    const QVector3D side = QVector3D::crossProduct(up, view);
    // The columns are where the local axes go: x to the side, y along the view and z to the
    // camera's up.
    QMatrix4x4 faceView(side.x(), view.x(), up.x(), 0, //
                        side.y(), view.y(), up.y(), 0, //
                        side.z(), view.z(), up.z(), 0, //
                        0, 0, 0, 1);
    // The result is meant for a child of this entity, so the parent's own pose is taken out first;
    // otherwise the child would turn along with it.
    if (auto *renderable = qobject_cast<Renderable *>(parent))
        faceView = renderable->transform()->matrix().inverted() * faceView;
    // A transform splits the matrix, so only the rotation is passed on, without the scale and
    // translation that the parent's inverse may bring in.
    Qt3DCore::QTransform pose;
    pose.setMatrix(faceView);
    return pose.rotation();
}

// The pose is first built in world axes and then multiplied by the inverse of the anchor's matrix,
// because the label is the anchor's child. The order counts: the last step reads back the rotation
// and translation just set.
void ImageLabel::setTransformMatrix(QVector3D centerInWorld)
{
    transform()->setRotation(getFaceViewRotation(nullptr), 0);
    transform()->setTranslation(centerInWorld, 0);
    if (m_anchor)
        transform()->setMatrix(m_anchor->transform()->matrix().inverted() * transform()->matrix(),
                               0);
}

void ImageLabel::drawPointer(QVector3D vectorToInWorld)
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    const float width = sceneWidth();
    const float height = sceneHeight();
    // The direction from the top to the bottom of the screen, in world axes. The pointer's strip
    // is turned from this direction to the one that leads to the anchor.
    const QVector3D down = Utils3d::cameraToScreenRay(0, height, camera, width, height)
                           - Utils3d::cameraToScreenRay(0, 0, camera, width, height);
    const QQuaternion turn = QQuaternion::rotationTo(down, vectorToInWorld);
    // The thickness is 5.6 percent of the label's height, so 0.0027 for a height of 0.048. A label
    // of three rows is divided by its rows, or its pointer would be about three times as thick as
    // its neighbours'.
    const float thickness =
            m_multiline ? (0.056f * m_height) / (3 * NodeInformationToggle::m_labelLineHeight)
                        : 0.056f * m_height;
    // The strip runs from 0 to 1 along z, so scaling z by the distance makes it end on the anchor.
    m_pointerTransform->setScale3D(QVector3D(thickness, 1, vectorToInWorld.length()));
    const QQuaternion anchorRotation = m_anchor ? m_anchor->rotation() : QQuaternion();
    // The turn was found in world axes; putting it between the anchor's inverse rotation and
    // rotation states it in the anchor's axes, where the facing rotation from setPosition() is
    // given too.
    m_pointerTransform->setRotation(anchorRotation.inverted() * turn * anchorRotation
                                    * m_pointerTransform->rotation());
    // The pointer is the label's child, so its pose is changed from the anchor's axes to the
    // label's. The translation is then cleared, which makes the pointer start at the label's
    // centre.
    m_pointerTransform->setMatrix(transform()->matrix().inverted() * m_pointerTransform->matrix());
    m_pointerTransform->setTranslation(QVector3D(0, 0, 0));
}

void ImageLabel::adjustSizeToText()
{
    // A label of several rows gets a space on each side, so its background reaches past the text.
    const QString measured =
            m_multiline ? QStringLiteral(" ") + m_text + QStringLiteral(" ") : m_text;
    m_textRect = m_fontMetrics.boundingRect(QRect(), 0, measured);
    if (textBoundingBoxNotEmpty()) {
        // QRect's right and bottom are the last pixels inside, hence the 1: from 0 to 99 there are
        // 100 pixels. The picture is renewed before the width is set, because that step also
        // renews the font metrics used for the width.
        repaintTexture(QSize(m_textRect.right() - m_textRect.left() + 1,
                             m_textRect.bottom() - m_textRect.top() + 1));
        // The plane takes the label's height and width together.
        adjustWidthToHeight();
    } else {
        // A text without extent still needs a valid picture, so it gets a single pixel, and the
        // plane and pointer are taken off.
        repaintTexture(QSize(1, 1));
        onParentVisibilityChanged(false);
    }
}

void ImageLabel::repaintTexture(const QSize &size)
{
    if (m_looks) {
        takeLook(size);
        return;
    }
    // paint() reads the image's own copies of text, font and colours, so they must be renewed
    // before setSize() or update() paints.
    m_textureImage->takeLookOf(*this);
    // A new size repaints the image by itself: a second paint would draw the same again.
    if (m_textureImage->size() != size)
        m_textureImage->setSize(size);
    else
        m_textureImage->update();
}

void ImageLabel::takeLook(const QSize &size)
{
    PaintedTextureText *image = nullptr;
    // The new look is taken before the old one is released. If nothing has changed, the same
    // material comes back with this label counted twice, and one hold is returned at once. When
    // the current copy has all the holders it may have, another copy of the same look comes back
    // and the label moves over to it.
    OnTopTextureMaterial *material = m_looks->acquire(*this, size, &image);
    if (material == m_material) {
        m_looks->release(material);
        return;
    }
    if (m_material) {
        removeComponent(m_material);
        m_looks->release(m_material);
    }
    m_material = material;
    m_textureImage = image;
    addComponent(material);
    // What painting the picture would have given this label.
    m_fontMetrics = QFontMetrics(m_font, &LabelLooks::pictureDevice());
}

void ImageLabel::adjustWidthToHeight()
{
    // Keeps the proportions of the text: an advance of 120 over a font height of 30 makes a label
    // 0.05 high 0.2 wide.
    m_width = m_height * float(m_fontMetrics.horizontalAdvance(m_text))
              / float(m_fontMetrics.height());
    resizePlane();
}

void ImageLabel::resizePlane()
{
    if (!m_planeMesh)
        return;
    if (!m_shared) {
        m_planeMesh->setWidth(m_width);
        m_planeMesh->setHeight(m_height);
        return;
    }
    if (qFuzzyCompare(m_planeMesh->width(), m_width)
        && qFuzzyCompare(m_planeMesh->height(), m_height))
        return;
    // A shared plane is never resized: the label changes to the plane of its new size.
    Qt3DExtras::QPlaneMesh *plane = m_shared->acquireLabelPlane(m_width, m_height);
    // A hidden label changes its plane without putting it on the entity, because hasMesh() would
    // then report it as shown.
    const bool shown = hasMesh();
    if (shown)
        removeComponent(m_planeMesh);
    m_shared->releaseLabelPlane(m_planeMesh);
    m_planeMesh = plane;
    if (shown)
        addComponent(plane);
}

// An empty QRect has its right one less than its left, so equality still means one pixel. Negative
// left or top is refused because the picture starts at 0, 0.
bool ImageLabel::textBoundingBoxNotEmpty() const
{
    return m_textRect.left() >= 0 && m_textRect.top() >= 0
           && m_textRect.right() >= m_textRect.left() && m_textRect.bottom() >= m_textRect.top();
}

// Turns the world size back into pixels for the spacing: 0.2 units at 0.002 per pixel is 100
// pixels. The rectangle is empty until the pixel size has been measured.
QRectF ImageLabel::screenRect() const
{
    if (qFuzzyIsNull(m_screenHeightWorldPerPixel))
        return QRectF();
    return QRectF(m_screenPosition, QSizeF(qreal(m_width / m_screenHeightWorldPerPixel),
                                           qreal(m_height / m_screenHeightWorldPerPixel)));
}

// Runs after a resize, after the anchor has moved and when the camera comes to rest. The height
// must be renewed before the place, since setPosition() uses half the size and drawPointer() the
// height.
void ImageLabel::onSceneHeightChanged()
{
    const float rows = m_multiline ? 3.0f : 1.0f;
    setScreenLineHeight(m_textRowHeightOnScreen * NodeInformationToggle::m_labelLineHeight * rows);
    setPosition(kReplace, kRowsAbove);
    // The switches may have turned while the labels were hidden: they have the last word.
    setEnabled(m_enabledBeforeHiding && m_visible && GlobalNav::instance()->labelsVisible());
    if (g_labelsOnDemandAlive)
        LabelsOnDemand::instance()->scheduleSpacing();
}

void ImageLabel::hideForMotion()
{
    // Has to be read before the label is disabled, and once per motion: a second call would
    // remember the hidden state.
    m_enabledBeforeHiding = isEnabled();
    setEnabled(false);
}

void ImageLabel::updateLabelsPositions()
{
    const QPair<bool, QVector3D> stored =
            LabelsPositionsLoader::instance()->getLabelPosition(m_positionKey);
    // The flag decides how kReplace is understood below: with a stored place the vector is used,
    // without one the label goes to its automatic place above the anchor.
    m_userPlaced = stored.first;
    if (stored.first)
        m_placementVector = stored.second;
    setPosition(kReplace, kRowsAbove);
}

void ImageLabel::move(QVector3D screenDiff, int)
{
    // Set before placing, or setPosition() would ignore the dragged position and work out the
    // automatic one. The first drag starts from wherever the label stood.
    m_userPlaced = true;
    setPosition(m_screenPosition + QPointF(qreal(screenDiff.x()), qreal(screenDiff.y())),
                kRowsAbove);
}

void ImageLabel::doubleTapped()
{
    // With the flag cleared, the call below works out the automatic place again.
    m_userPlaced = false;
    // Otherwise the stored place comes back when the label is made again or the project reopens.
    LabelsPositionsLoader::instance()->removeLabelPosition(m_positionKey);
    setPosition(kReplace, kRowsAbove);
}

void ImageLabel::onParentVisibilityChanged(bool visible)
{
    // Compared with the actual state, so a repeated call does nothing and the signal goes out once
    // per change.
    if (visible && !hasMesh()) {
        addMesh();
        emit visibilityChanged(true);
    } else if (!visible && hasMesh()) {
        removeMesh();
        emit visibilityChanged(false);
    }
}

void ImageLabel::onTextChanged(QString)
{
    adjustSizeToText();
}

void ImageLabel::onHeightChanged()
{
    adjustWidthToHeight();
}

void ImageLabel::onFontChanged()
{
    // The text is measured with these metrics, so they must follow the font before the size is
    // worked out.
    m_fontMetrics = QFontMetrics(m_font);
    adjustSizeToText();
}

namespace {

// The scene's manager while it holds back what the scene's making adds.
EntitiesManager *holdingManager()
{
    SceneRoot *root = SceneRoot::instance();
    // Null means that labels may be made at once. Otherwise the caller puts its work aside until
    // the manager hands the changes over.
    return root && root->entitiesManager().holdsSceneChanges() ? &root->entitiesManager() : nullptr;
}

} // namespace

LabelsOnDemand *LabelsOnDemand::instance()
{
    static LabelsOnDemand labels;
    return &labels;
}

LabelsOnDemand::~LabelsOnDemand()
{
    g_labelsOnDemandAlive = false;
}

void LabelsOnDemand::anchorGone(Renderable *anchor)
{
    // An anchor may end after this table at exit, so the flag is asked before instance() is used.
    if (!g_labelsOnDemandAlive)
        return;
    // The lists of work look each anchor up again: one gone is skipped there.
    LabelsOnDemand *labels = instance();
    labels->m_anchors.remove(anchor);
    labels->m_moved.remove(anchor);
}

void LabelsOnDemand::anchorShown(Renderable *anchor, bool visible)
{
    // Only the value for a label still to be made is kept here. An existing label follows its
    // anchor through its own connection.
    auto found = m_anchors.find(anchor);
    if (found != m_anchors.end())
        found->visible = visible;
}

LabelsOnDemand::LabelsOnDemand()
    : QObject(nullptr),
      m_sliceTimer(new QTimer(this)),
      m_keepTimer(new QTimer(this)),
      m_reconsiderTimer(new QTimer(this))
{
    g_labelsOnDemandAlive = true;
    // Moves within 200 ms are gathered and looked at in one pass over the moved anchors only.
    m_reconsiderTimer->setSingleShot(true);
    m_reconsiderTimer->setInterval(200);
    connect(m_reconsiderTimer, &QTimer::timeout, this, [this] { reconsider(true); });
    m_spacingTimer = new QTimer(this);
    // A single shot with no delay: many requests made in one go lead to one spacing when control
    // returns to the event loop.
    m_spacingTimer->setSingleShot(true);
    m_spacingTimer->setInterval(0);
    connect(m_spacingTimer, &QTimer::timeout, this, &LabelsOnDemand::spaceLabels);
    // Not a single shot: it fires again on each round of the event loop, with input and drawing in
    // between, until workSlice() stops it.
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &LabelsOnDemand::workSlice);
    m_keepTimer->setSingleShot(true);
    m_keepTimer->setInterval(kKeepMs);
    connect(m_keepTimer, &QTimer::timeout, this, [this] {
        reconsider();
        // Must follow reconsider(), which clears the flag. The pass just started does its work in
        // later slices, and these then let go of labels whose kind is still switched off.
        m_keepExpired = true;
    });

    GlobalNav *nav = GlobalNav::instance();
    connect(nav, &GlobalNav::labelsVisibleChanged, this, [this](bool visible) {
        // Image labels are in this set as well, since the base constructor adds them. That is why
        // they have to be disabled once more below while the camera moves.
        for (Label *label : m_labels.values())
            label->setEnabled(label->m_visible && visible);
        // While the camera moves the image labels stay hidden and show as switched afterwards.
        if (m_inMotion) {
            forEachImageLabel([visible](ImageLabel *label) {
                label->m_enabledBeforeHiding = label->m_visible && visible;
                label->setEnabled(false);
            });
        }
        onSwitchesChanged();
        // The loop above may have enabled labels that had been left out for lack of room; the
        // spacing hides them again.
        scheduleSpacing();
    });
    connect(nav, &GlobalNav::obsVisibleChanged, this, &LabelsOnDemand::onSwitchesChanged);
    LabelsSignalRouter *router = LabelsSignalRouter::instance();
    connect(router, &LabelsSignalRouter::showLabels, this, [this] {
        // Cleared first, because spaceLabels() returns at once while the camera is in motion.
        m_inMotion = false;
        forEachImageLabel([](ImageLabel *label) { label->onSceneHeightChanged(); });
        reconsider();
        spaceLabels();
    });
    connect(router, &LabelsSignalRouter::hideLabels, this, [this] {
        m_inMotion = true;
        forEachImageLabel([](ImageLabel *label) { label->hideForMotion(); });
    });
    connect(LabelsPositionsLoader::instance(), &LabelsPositionsLoader::labelsPositionsReset, this,
            [this] {
                forEachImageLabel([](ImageLabel *label) { label->updateLabelsPositions(); });
                // A stored place can make a label wanted although its anchor is out of view, so
                // new places call for a new look at all anchors.
                reconsider();
                scheduleSpacing();
            });
}

template<typename F>
void LabelsOnDemand::forEachImageLabel(F f)
{
    // A handler may release a label: each is looked up again before its turn.
    const QList<ImageLabel *> labels = m_imageLabels.values();
    for (ImageLabel *label : labels) {
        if (m_imageLabels.contains(label))
            f(label);
    }
}

bool LabelsOnDemand::isShown(Kind kind) const
{
    GlobalNav *nav = GlobalNav::instance();
    return nav->labelsVisible() && (kind != ObservationLabel || nav->obsVisible());
}

void LabelsOnDemand::anchorMoved(Renderable *anchor)
{
    m_moved.insert(anchor);
    // A running timer is not restarted, so an object that moves without pause cannot put the pass
    // off for ever.
    if (!m_reconsiderTimer->isActive())
        m_reconsiderTimer->start();
}

bool LabelsOnDemand::hasView() const
{
    SceneRoot *scene = SceneRoot::instance();
    return SceneRoot::camera() && scene && scene->sceneWidth() > 0 && scene->sceneHeight() > 0;
}

LabelsOnDemand::View LabelsOnDemand::currentView() const
{
    View view;
    // Asked once per view, so that with no stored places at all isWanted() can skip the lookup for
    // each anchor.
    view.storedPlaces = LabelsPositionsLoader::instance()->hasLabelPositions();
    if (!hasView())
        return view;
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    view.whole = false;
    view.toClip = camera->projectionMatrix() * camera->viewMatrix();
    return view;
}

static bool inView(const LabelsOnDemand::View &view, const QVector3D &point)
{
    if (view.whole)
        return true;
    const QVector4D clip = view.toClip * QVector4D(point, 1.0f);
    // At or behind the eye w is not positive, and the comparison below would make no sense.
    if (clip.w() <= 0)
        return false;
    // In clip coordinates the screen runs from -w to w, so it is 2w wide and the margin is a share
    // of that width on each side. A margin of 0.1 would give a limit of 1.2w. Depth is not tested.
    const float limit = (1.0f + 2.0f * LabelsOnDemand::kViewMargin) * clip.w();
    return std::abs(clip.x()) <= limit && std::abs(clip.y()) <= limit;
}

bool LabelsOnDemand::isInView(const QVector3D &point) const
{
    return inView(currentView(), point);
}

// The switches come first, as they overrule everything else. After that a point in view is enough,
// and the operator's own placing, on the label or in the store, counts only for anchors out of
// view.
bool LabelsOnDemand::isWanted(Renderable *anchor, const Anchor &entry, const View &view) const
{
    if (!isShown(entry.kind))
        return false;
    if (inView(view, entry.place ? entry.place() : anchor->position()))
        return true;
    // A label the operator placed may stand anywhere on the screen.
    if (entry.label)
        return entry.label->isUserPlaced();
    return view.storedPlaces
           && LabelsPositionsLoader::instance()->getLabelPosition(anchor->guid()).first;
}

bool LabelsOnDemand::isWanted(Renderable *anchor, const Anchor &entry) const
{
    return isWanted(anchor, entry, currentView());
}

// A running keep timer counts as unsettled, because labels may still be released when it ends.
bool LabelsOnDemand::isSettled() const
{
    return m_pass.isEmpty() && m_toMake.isEmpty() && m_toRelease.isEmpty()
           && !m_keepTimer->isActive() && !m_reconsiderTimer->isActive();
}

// Enters the anchor and returns its label if there is one or it can be made now. Null does not
// mean refusal: the anchor stays in the table with its maker, and a later pass can make the label.
// Without an anchor or a maker nothing is entered.
ImageLabel *LabelsOnDemand::request(Renderable *anchor, Kind kind, bool visible, Maker make,
                                    Place place, bool tellsVisibility)
{
    if (!anchor || !make)
        return nullptr;
    auto it = m_anchors.find(anchor);
    if (it == m_anchors.end()) {
        it = m_anchors.insert(anchor,
                              Anchor{kind, visible, std::move(make), std::move(place), nullptr});
        // Its moves and its end are told by the anchor itself (Renderable).
        anchor->m_labelAnchor = true;
        // Connected only on first entry, so repeated requests do not add connections. With
        // tellsVisibility the signal is not used, and changes must come through anchorShown().
        if (!tellsVisibility)
            connect(anchor, &Renderable::visibilityChanged, this,
                    [this, anchor](bool shown) { anchorShown(anchor, shown); });
    } else {
        // A later request renews the maker and the place but not the visibility, which
        // anchorShown() keeps up to date from the first entry on.
        it->kind = kind;
        it->make = std::move(make);
        it->place = std::move(place);
    }
    if (it->label || !isShown(kind))
        return it->label;
    // A node asks for its label before it is placed, sections and observations once they are:
    // looked at again once it is.
    const bool unplaced = kind == NodeLabel && hasView() && !anchor->hasPosition();
    if (unplaced || !isWanted(anchor, *it)) {
        anchorMoved(anchor);
        return nullptr;
    }
    if (EntitiesManager *manager = holdingManager()) {
        // While the manager holds changes back the label is only queued; the signal connected here
        // starts the making. UniqueConnection allows for many anchors that wait on the same
        // manager.
        m_toMake.append(anchor);
        connect(manager, &EntitiesManager::sceneChangesHandedOver, this,
                &LabelsOnDemand::makeHandedOver, Qt::UniqueConnection);
        return nullptr;
    }
    ImageLabel *label = it->make(false);
    // The maker may have changed the table.
    it = m_anchors.find(anchor);
    if (it != m_anchors.end())
        it->label = label;
    return label;
}

void LabelsOnDemand::onSwitchesChanged()
{
    reconsider();
}

void LabelsOnDemand::reconsider(bool moved)
{
    // Moved anchors are taken into the pass either way, by name or as part of the whole table, so
    // the pending timer has nothing left to do.
    m_reconsiderTimer->stop();
    if (moved) {
        // Added to a pass that may still be running; its queues and flags stay as they are.
        for (Renderable *anchor : qAsConst(m_moved))
            m_pass.append(anchor);
    } else {
        // A whole pass starts from nothing. The old queues can be dropped because evaluate() finds
        // again whatever still has to be made or released.
        m_pass = m_anchors.keys();
        m_toMake.clear();
        m_toRelease.clear();
        m_wholePass = true;
        m_anySwitchedOff = false;
        m_keepExpired = false;
    }
    m_moved.clear();
    if (!m_pass.isEmpty())
        m_sliceTimer->start();
}

// Only sorts the anchor into a queue; making and releasing come later and test it once more. An
// anchor no longer in the table is passed over without being touched.
void LabelsOnDemand::evaluate(Renderable *anchor, const View &view)
{
    const auto it = m_anchors.constFind(anchor);
    if (it == m_anchors.cend())
        return;
    const bool wanted = isWanted(anchor, *it, view);
    if (wanted && !it->label) {
        m_toMake.append(anchor);
    } else if (!wanted && it->label) {
        // Out of the view: let go now. Switched off: kept a while, for a quick off and on.
        if (isShown(it->kind) || m_keepExpired) {
            m_toRelease.append(anchor);
        } else {
            m_anySwitchedOff = true;
            if (!m_keepTimer->isActive())
                m_keepTimer->start();
        }
    }
}

void LabelsOnDemand::workSlice()
{
    QElapsedTimer slice;
    slice.start();
    // One view serves the whole slice, so the matrices are multiplied once and not for each
    // anchor.
    const View view = currentView();
    // Many thousand objects are looked at over several slices.
    while (!m_pass.isEmpty() && slice.elapsed() < kSliceMs)
        evaluate(m_pass.takeLast(), view);
    // Only a whole pass has looked at every anchor, so only its end can tell that no switched-off
    // label is being kept, and stop the keep timer. The expired flag holds for that one pass.
    if (m_pass.isEmpty() && m_wholePass) {
        m_wholePass = false;
        m_keepExpired = false;
        if (!m_anySwitchedOff)
            m_keepTimer->stop();
    }
    while (!m_toRelease.isEmpty() && slice.elapsed() < kSliceMs) {
        auto it = m_anchors.find(m_toRelease.takeLast());
        // Tested again, since the view or the switches may have changed after the anchor was
        // queued. The label's destructor takes it out of the sets and asks for a new spacing.
        if (it != m_anchors.end() && it->label && !isWanted(it.key(), *it, view))
            delete it->label.data();
    }
    const bool held = holdingManager() != nullptr;
    if (!held)
        makeWanted(view, slice);
    // Work that only waits for the manager must not keep the timer firing; makeHandedOver() starts
    // it again.
    if (m_pass.isEmpty() && m_toRelease.isEmpty() && (m_toMake.isEmpty() || held))
        m_sliceTimer->stop();
}

void LabelsOnDemand::makeHandedOver()
{
    QElapsedTimer slice;
    slice.start();
    // A first portion is made at once and the timer takes care of the rest.
    makeWanted(currentView(), slice);
    if (!m_toMake.isEmpty() && !holdingManager())
        m_sliceTimer->start();
}

void LabelsOnDemand::makeWanted(const View &view, const QElapsedTimer &slice)
{
    // Nothing is made until all releases are done, so the old labels go before new ones take their
    // place. The time is checked between labels, so a single slow maker can still overrun the
    // slice.
    while (m_toRelease.isEmpty() && !m_toMake.isEmpty() && slice.elapsed() < kSliceMs) {
        auto it = m_anchors.find(m_toMake.takeLast());
        if (it == m_anchors.end() || it->label || !isWanted(it.key(), *it, view))
            continue;
        // Copied before the maker runs, because a change to the table could make the iterator
        // invalid.
        const bool visible = it->visible;
        ImageLabel *label = it->make(true);
        // The maker may have changed the table.
        it = m_anchors.find(label ? label->anchor() : nullptr);
        if (it != m_anchors.end())
            it->label = label;
        if (label)
            label->showWithAnchor(visible);
    }
}

void LabelsOnDemand::add(Label *label)
{
    m_labels.insert(label);
}

void LabelsOnDemand::remove(Label *label)
{
    m_labels.remove(label);
}

void LabelsOnDemand::scheduleSpacing()
{
    if (!m_spacingTimer->isActive())
        m_spacingTimer->start();
}

void LabelsOnDemand::spaceLabels()
{
    // Nothing is lost by leaving now: the end of the motion calls this again.
    if (m_inMotion)
        return;
    GlobalNav *nav = GlobalNav::instance();
    // Node labels keep their places first, then sections, then observations; within a kind the
    // order of the texts, so that the same view gives the same choice.
    struct Entry
    {
        ImageLabel *label;
        Kind kind;
    };
    // Kept apart by scene, because the rectangles are in each scene's own screen coordinates and
    // would not be comparable.
    QHash<SceneRoot *, QVector<Entry>> scenes;
    for (auto it = m_anchors.cbegin(); it != m_anchors.cend(); ++it) {
        ImageLabel *label = it->label;
        // Whether the label is enabled is not asked: one left out for lack of room is disabled and
        // has to compete again each time.
        if (!label || !m_imageLabels.contains(label) || !label->m_visible || !nav->labelsVisible()
            || !label->hasMesh())
            continue;
        scenes[label->scene()].append({label, it->kind});
    }
    for (QVector<Entry> &entries : scenes) {
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            if (a.kind != b.kind)
                return a.kind < b.kind;
            return a.label->text() < b.label->text();
        });
        QVector<LabelSpacing::Label> spacing;
        spacing.reserve(entries.size());
        for (const Entry &entry : qAsConst(entries)) {
            LabelSpacing::Label place;
            // A label placed by the operator is never shifted or hidden here, but it is passed on
            // so that the others can be kept clear of it.
            place.fixed = entry.label->isUserPlaced();
            place.rect = entry.label->screenRect();
            // Takes back the shift of the last spacing, so each run starts from the automatic
            // place. A label whose own place is at 100 and that was moved by 20 reads 120; without
            // this step the shifts would add up from run to run.
            if (!place.fixed)
                place.rect.translate(-entry.label->m_apartShift);
            spacing.append(place);
        }
        LabelSpacing::spread(spacing);
        for (int i = 0; i < entries.size(); ++i) {
            ImageLabel *label = entries.at(i).label;
            const LabelSpacing::Label &place = spacing.at(i);
            if (place.fixed)
                continue;
            if (place.shift != label->m_apartShift) {
                // setPosition() adds this shift to the automatic place, so it must be stored
                // first.
                label->m_apartShift = place.shift;
                label->setPosition(kReplace, ImageLabel::kRowsAbove);
            }
            // A label is shown again only if the spacing itself had left it out. One that is
            // disabled for another reason stays as it is.
            const bool wasThinned = label->m_thinned;
            label->m_thinned = !place.shown;
            // The switches may have shown a label left out before.
            if (!place.shown && label->isEnabled())
                label->setEnabled(false);
            else if (place.shown && wasThinned)
                label->setEnabled(true);
        }
    }
}

void LabelsOnDemand::add(ImageLabel *label)
{
    m_imageLabels.insert(label);
    scheduleSpacing();
    SceneRoot *scene = label->scene();
    if (!scene || m_scenes.contains(scene))
        return;
    // One set of connections serves all labels of a scene, so a resize runs the handler once and
    // not once per label.
    m_scenes.insert(scene);
    connect(scene, &SceneRoot::sceneHeightChanged, this,
            [this, scene] { onSceneSizeChanged(scene); });
    connect(scene, &SceneRoot::sceneWidthChanged, this,
            [this, scene] { onSceneSizeChanged(scene); });
    // Forgotten at its end, so that a new scene at the same address is connected too.
    connect(scene, &QObject::destroyed, this, [this, scene] { m_scenes.remove(scene); });
}

void LabelsOnDemand::remove(ImageLabel *label)
{
    m_imageLabels.remove(label);
    // Its place is free for a label left out beside it.
    if (g_labelsOnDemandAlive)
        scheduleSpacing();
}

void LabelsOnDemand::onSceneSizeChanged(SceneRoot *scene)
{
    forEachImageLabel([scene](ImageLabel *label) {
        if (label->scene() == scene)
            label->onSceneHeightChanged();
    });
    // A larger view shows more.
    reconsider();
    scheduleSpacing();
}

PaintedTextureText::PaintedTextureText(ImageLabel &label, Qt3DCore::QNode *parent)
    : Qt3DRender::QPaintedTextureImage(parent), m_label(&label)
{
    takeLookOf(label);
}

void PaintedTextureText::takeLookOf(const ImageLabel &label)
{
    // Copies, not references: a shared picture must keep its look when the label it was first made
    // for changes its text.
    m_text = label.m_text;
    m_font = label.m_font;
    m_textColor = label.m_textColor;
    m_backgroundColor = label.m_backgroundColor;
    m_rect = label.m_textRect;
}

void PaintedTextureText::paint(QPainter *painter)
{
    // The label takes over the metrics of the device really painted on, so its width fits the
    // drawn text.
    if (m_label)
        m_label->m_fontMetrics = QFontMetrics(m_font, painter->device());
    painter->setFont(m_font);
    painter->setBrush(QBrush(m_backgroundColor, Qt::SolidPattern));
    // Without a pen the rectangle is filled with no outline around it.
    painter->setPen(Qt::NoPen);
    painter->drawRect(m_rect);
    painter->setPen(m_textColor);
    painter->drawText(m_rect, Qt::AlignVCenter, m_text);
}

const QImage &LabelLooks::pictureDevice()
{
    // Font metrics depend on the device. A label that takes a picture already painted for another
    // gets its metrics from this one-pixel image, with no painting of its own.
    static const QImage device(1, 1, QImage::Format_RGBA8888);
    return device;
}

LabelLooks *LabelLooks::of(SharedSceneComponents *shared)
{
    const QString name = QStringLiteral("labelLooks");
    // Found again by name among the direct children, so each set of shared components has one
    // LabelLooks, owned by it and deleted with it. acquire() reaches the shared effect through
    // this parent.
    auto *looks = shared->findChild<LabelLooks *>(name, Qt::FindDirectChildrenOnly);
    if (!looks) {
        looks = new LabelLooks;
        looks->setObjectName(name);
        looks->setParent(shared);
    }
    return looks;
}

LabelLooks::LabelLooks() : m_sweep(new QTimer(this))
{
    m_sweep->setSingleShot(true);
    // Unused looks wait as long as switched-off labels do, so a quick return finds its picture
    // still painted.
    m_sweep->setInterval(LabelsOnDemand::kKeepMs);
    connect(m_sweep, &QTimer::timeout, this, &LabelLooks::deleteUnused);
}

LabelLooks::~LabelLooks() = default;

QString LabelLooks::keyOf(const ImageLabel &label, const QSize &size)
{
    const QRect &rect = label.m_textRect;
    // Holds everything paint() uses, plus the size; a new input to the painting must be added
    // here, or labels that differ would share a picture. The separator keeps neighbouring fields
    // apart, so "a" and "bc" do not read like "ab" and "c". Colours go in as hex with alpha: the
    // default background is ff4087f9.
    return label.m_text + QChar(0x1f) + label.m_font.toString() + QChar(0x1f)
           + QString::number(label.m_textColor.rgba(), 16) + QChar(0x1f)
           + QString::number(label.m_backgroundColor.rgba(), 16)
           + QStringLiteral("\x1f%1 %2 %3 %4 %5 %6")
                     .arg(rect.left())
                     .arg(rect.top())
                     .arg(rect.width())
                     .arg(rect.height())
                     .arg(size.width())
                     .arg(size.height());
}

// Returns a material with one more holder, which the caller must give back through release().
OnTopTextureMaterial *LabelLooks::acquire(ImageLabel &label, const QSize &size,
                                          PaintedTextureText **image)
{
    const QString key = keyOf(label, size);
    // A reference into the table, so the new material is stored by assigning to it. Nothing may be
    // inserted into m_current while it is in use.
    OnTopTextureMaterial *&current = m_current[key];
    // A full copy stays with its holders; the look's next ones get a new one.
    if (current && m_looks.value(current).holders >= SharedSceneComponents::kHoldersPerComponent)
        current = nullptr;
    if (!current) {
        // Made whole, then entered in one step, as the scene's other shared parts are.
        auto *picture = new PaintedTextureText(label);
        if (picture->size() != size)
            picture->setSize(size);
        else
            picture->update();
        auto *texture = new Qt3DRender::QTexture2D;
        texture->setSamples(1);
        texture->addTextureImage(picture);
        // Picture, texture and material form a chain of parents, so deleting the material in
        // deleteUnused() removes all three.
        picture->setParent(texture);
        auto *shared = qobject_cast<SharedSceneComponents *>(parent());
        auto *material =
                new OnTopTextureMaterial(texture, shared ? shared->labelEffect() : nullptr);
        texture->setParent(material);
        material->setParent(this);
        current = material;
        // Starts with no holders, because the count below is shared by new and existing looks.
        m_looks.insert(material, {key, picture, 0});
    }
    Look &look = m_looks[current];
    ++look.holders;
    *image = look.picture;
    return current;
}

void LabelLooks::release(OnTopTextureMaterial *material)
{
    // A material not entered here is ignored. At zero holders the look is only left for the sweep,
    // and acquire() can still take it up before then.
    const auto found = m_looks.find(material);
    if (found == m_looks.end() || --found->holders > 0)
        return;
    if (!m_sweep->isActive())
        m_sweep->start();
}

int LabelLooks::lookCount() const
{
    return m_looks.size();
}

void LabelLooks::deleteUnused()
{
    for (auto it = m_looks.begin(); it != m_looks.end();) {
        if (it->holders > 0) {
            ++it;
            continue;
        }
        OnTopTextureMaterial *material = it.key();
        // The table may already point to a newer copy of the same look, made when this one was
        // full. That entry must stay.
        if (m_current.value(it->key) == material)
            m_current.remove(it->key);
        // Erased before the delete, so that the table never holds a material that is gone.
        it = m_looks.erase(it);
        delete material;
    }
}

PlaneVertexGeometry::PlaneVertexGeometry(Qt3DCore::QNode *parent)
    : Qt3DRender::QGeometry(parent), m_vertexBuffer(new Qt3DRender::QBuffer(this))
{
    // Two triangles in the plane y = 0, from -0.5 to 0.5 in x and from 0 to 1 in z. The origin
    // lies at the middle of one end, so the pointer turns about its start and grows in one
    // direction when z is scaled.
    const float strip[] = {-0.5f, 0, 0, -0.5f, 0, 1, 0.5f,  0, 1, //
                           0.5f,  0, 1, 0.5f,  0, 0, -0.5f, 0, 0};
    // QByteArray copies the 72 bytes (6 points of 3 floats), so the array on the stack may go.
    m_vertexBuffer->setData(QByteArray(reinterpret_cast<const char *>(strip), int(sizeof(strip))));
    auto *position = new Qt3DRender::QAttribute(this);
    position->setName(Qt3DRender::QAttribute::defaultPositionAttributeName());
    position->setAttributeType(Qt3DRender::QAttribute::VertexAttribute);
    position->setVertexBaseType(Qt3DRender::QAttribute::Float);
    position->setVertexSize(3);
    position->setBuffer(m_vertexBuffer);
    // Three floats of 4 bytes, with no gap between the points.
    position->setByteStride(12);
    position->setByteOffset(0);
    position->setCount(6);
    addAttribute(position);
}

PlaneVertexShape::PlaneVertexShape(Qt3DCore::QNode *parent) : Qt3DRender::QGeometryRenderer(parent)
{
    setGeometry(new PlaneVertexGeometry(this));
    setPrimitiveType(Qt3DRender::QGeometryRenderer::Triangles);
    setInstanceCount(1);
    setFirstVertex(0);
    setFirstInstance(0);
    // Must match the number of points in PlaneVertexGeometry: with no index list, each group of
    // three makes one triangle.
    setVertexCount(6);
}

} // namespace Tavrin::View3d
