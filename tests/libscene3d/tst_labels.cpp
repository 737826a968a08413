// Image labels with a real camera: their size on the screen, where they sit relative to their
// anchor, dragging, double tap and the stored place, and the switches that show them.
#include "libscene3d/geo/labelspositionsloader.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/labelspacing.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libsettings/capplicationsettings.h"

#include "fixtureadapters.h"
#include "testsupport/sanitized.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSignalSpy>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPlaneMesh>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QFilterKey>
#include <Qt3DRender/QObjectPicker>
#include <Qt3DRender/QParameter>
#include <Qt3DRender/QPickEvent>
#include <Qt3DRender/QTechnique>
#include <Qt3DRender/QTexture>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Tavrin::View3d;

namespace LabelsTest {

constexpr float kLabelsWidth = 800;
constexpr float kLabelsHeight = 600;

class LabelAnchor : public Renderable
{
public:
    explicit LabelAnchor(Qt3DCore::QEntity *parent) : Renderable(parent) { }
    QString renderableType() const override { return QStringLiteral("anchor"); }
};

// Lets a test paint a texture image into a picture of its own.
class PaintableImage : public PaintedTextureImage
{
public:
    using PaintedTextureImage::paint;
    using PaintedTextureImage::PaintedTextureImage;
};

class PaintableText : public PaintedTextureText
{
public:
    using PaintedTextureText::paint;
    using PaintedTextureText::PaintedTextureText;
};

} // namespace LabelsTest

using namespace LabelsTest;

// Points the camera with an up vector square to the view, as the camera control keeps it.
void aim(Qt3DRender::QCamera *camera, const QVector3D &position, const QVector3D &centre)
{
    camera->setPosition(position);
    camera->setViewCenter(centre);
    const QVector3D view = (centre - position).normalized();
    const QVector3D up(0, 1, 0);
    camera->setUpVector((up - view * QVector3D::dotProduct(view, up)).normalized());
}

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void labelKeepsItsScreenSize();
    void labelSitsAboveItsAnchorInFrontOfTheCamera();
    void dragKeepsThePlaceRelativeToTheAnchor();
    void doubleTapPutsItBackAndStoresNothing();
    void storedPlaceIsTakenOnReset();
    void labelsSwitchAndOwnVisibility();
    void switchesTurnedDuringCameraMotionHold();
    void smallTurnsOfTheAnchorLeaveTheLabel();
    void multilineLabel();
    void lineHeightIsStoredAndResizesTheLabels();
    void emptyTextRemovesTheMeshes();
    void textIsPaintedOnItsBackground();
    void textureMaterialTakesTheOnTopEffect();
    void labelsOfASceneShareTheirEffectAndPointer();
    void labelsOfOneSizeShareTheirPlane();
    void paintedImageIsPaintedOnce();
    void pointerPressSelectsTheAnchor();
    void labelsThatLookAlikeShareTheirPicture();
    void labelsAreMadeOnlyWhileShown_data();
    void labelsAreMadeOnlyWhileShown();
    void observationLabelsFollowTheirOwnSwitch();
    void labelsMadeLaterTakeTheSizeAndPlaces();
    void nodeLabelMadeLaterShowsTheFullInformation();
    void labelsAreMadeWhereTheCameraLooks();
    void labelsNearTheScreensEdgeAreMadeOnlyWhenTheyReachIn_data();
    void labelsNearTheScreensEdgeAreMadeOnlyWhenTheyReachIn();
    void switchingOnMakesManyLabelsWithoutHoldingTheScreen();
    void nodeTellsItsLabelOfItsMovesVisibilityAndEnd();
    void labelsCloseTogetherAreKeptApart_data();
    void labelsCloseTogetherAreKeptApart();

private:
    QPointF anchorOnScreen(Renderable *anchor) const;
    QVector3D worldCentre(ImageLabel *label) const;
    QVector3D nearPointOf(const QVector3D &world) const;
    // The network objects with their labels, under the anchor.
    Node *node(const QString &name);
    Section *section(const QString &name);
    void settle();

    SceneRoot *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
    LabelAnchor *m_anchor = nullptr;
};

void TestLabels::initTestCase()
{
    m_root = new SceneRoot;
    m_camera = new Qt3DRender::QCamera(m_root);
    m_camera->lens()->setPerspectiveProjection(45.0f, kLabelsWidth / kLabelsHeight, 0.1f, 1000.0f);
    m_root->setCamera(m_camera);
    m_root->setSceneWidth(kLabelsWidth);
    m_root->setSceneHeight(kLabelsHeight);
}

void TestLabels::init()
{
    aim(m_camera, QVector3D(0, 10, -20), QVector3D(0, 0, 0));
    GlobalNav::instance()->setLabelsVisible(true);
    m_anchor = new LabelAnchor(m_root);
    m_anchor->setPosition(QVector3D(2, 1, 3), 0);
}

void TestLabels::cleanup()
{
    delete m_anchor;
    LabelsPositionsLoader::instance()->resetLabelsPositions();
}

QPointF TestLabels::anchorOnScreen(Renderable *anchor) const
{
    return Utils3d::instance()->pointWorldToScreen(m_camera, anchor->position(), kLabelsWidth,
                                                   kLabelsHeight);
}

QVector3D TestLabels::worldCentre(ImageLabel *label) const
{
    return (m_anchor->transform()->matrix() * label->transform()->matrix()).column(3).toVector3D();
}

// Where the line from the camera to a point meets the plane 2 units in front of the camera.
QVector3D TestLabels::nearPointOf(const QVector3D &world) const
{
    const QVector3D eye = m_camera->position();
    const QVector3D view = m_camera->viewVector().normalized();
    const QVector3D towards = world - eye;
    return eye + towards * (2.0f / QVector3D::dotProduct(towards, view));
}

void TestLabels::labelKeepsItsScreenSize()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("M12"));
    // 45 degrees of view over 600 pixels, on the plane 2 units in front of the camera.
    const float perPixel = 2 * 2 * std::tan(float(M_PI) / 8) / kLabelsHeight;
    QVERIFY(qAbs(ImageLabel::m_screenHeightWorldPerPixel - perPixel) < perPixel * 1e-3f);
    QVERIFY(qAbs(label->height() - 24 * perPixel) < perPixel * 0.1f);
    const QFontMetrics metrics(label->font());
    QVERIFY(qAbs(label->width()
                 - label->height() * metrics.horizontalAdvance(QStringLiteral("M12"))
                           / metrics.height())
            < 1e-5f);
    QCOMPARE(label->planeMesh()->width(), label->width());
    QCOMPARE(label->planeMesh()->height(), label->height());
    QCOMPARE(label->font().family(), QStringLiteral("DejaVu Sans Mono"));

    // Further away the camera: the same size on the screen.
    aim(m_camera, QVector3D(0, 40, -80), QVector3D(0, 0, 0));
    label->onSceneHeightChanged();
    QVERIFY(qAbs(label->height() - 24 * perPixel) < perPixel * 0.1f);
    const QPointF anchor = anchorOnScreen(m_anchor);
    const float shown = float(label->screenPosition().y() + 24 - (anchor.y() - 24 * 2.12));
    QVERIFY2(qAbs(shown - 24) < 1.0f, qPrintable(QString::number(double(shown))));
}

void TestLabels::labelSitsAboveItsAnchorInFrontOfTheCamera()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("MH 1"));
    QCOMPARE(label->parentNode(), m_anchor);
    QCOMPARE(label->guid(), m_anchor->guid());
    QCOMPARE(label->positionKey(), m_anchor->guid());
    QVERIFY(!label->isUserPlaced());
    const QVector3D centre = worldCentre(label);
    const QVector3D view = m_camera->viewVector().normalized();
    QVERIFY(qAbs(QVector3D::dotProduct(centre - m_camera->position(), view) - 2) < 1e-4f);
    // Centred over the anchor, its top 2.12 rows of 24 pixels above it.
    const QPointF anchor = anchorOnScreen(m_anchor);
    const QPointF centreOnScreen =
            Utils3d::instance()->pointWorldToScreen(m_camera, centre, kLabelsWidth, kLabelsHeight);
    QVERIFY(qAbs(centreOnScreen.x() - anchor.x()) < 1.0);
    QVERIFY(qAbs(centreOnScreen.y() - (anchor.y() - 24 * 2.12 + 12)) < 1.0);
    const QPointF topLeft = label->screenPosition();
    QVERIFY(qAbs(centreOnScreen.y() - topLeft.y() - 12) < 1.0);
    // The plane faces the camera: its normal (local y) square to the screen.
    const QQuaternion pose = m_anchor->rotation() * label->rotation();
    QVERIFY(qAbs(qAbs(QVector3D::dotProduct(pose.rotatedVector(QVector3D(0, 1, 0)), view)) - 1)
            < 1e-4f);
    // The pointer runs from the centre to the anchor seen on the same plane.
    const float reach = (nearPointOf(m_anchor->position()) - centre).length();
    QVERIFY(qAbs(label->pointerTransform()->scale3D().z() - reach) < 1e-4f);
    QVERIFY(qAbs(label->pointerTransform()->scale3D().x() - 0.056f * label->height()) < 1e-6f);
    QVERIFY(qAbs(label->placementVector().length() - reach) < 1e-4f);
}

void TestLabels::dragKeepsThePlaceRelativeToTheAnchor()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("S1"));
    const QPointF before = label->screenPosition();
    label->move(QVector3D(40, 30, 0), 0);
    QVERIFY(label->isUserPlaced());
    QCOMPARE(label->screenPosition(), before + QPointF(40, 30));
    const QPointF offset = label->screenPosition() - anchorOnScreen(m_anchor);
    const QVector3D placement = label->placementVector();

    // The camera turns and moves away; once the labels are shown again the label keeps its
    // place beside the anchor on the screen.
    aim(m_camera, QVector3D(15, 25, -30), QVector3D(1, 0, 2));
    emit LabelsSignalRouter::instance()->showLabels();
    const QPointF moved = label->screenPosition() - anchorOnScreen(m_anchor);
    QVERIFY2(std::hypot(moved.x() - offset.x(), moved.y() - offset.y()) < 1.0,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                .arg(moved.x())
                                .arg(moved.y())
                                .arg(offset.x())
                                .arg(offset.y())));
    QCOMPARE(label->placementVector(), placement);

    // Its place is stored under the anchor's key when it goes.
    const QString key = label->positionKey();
    delete label;
    const auto stored = LabelsPositionsLoader::instance()->getLabelPosition(key);
    QVERIFY(stored.first);
    QCOMPARE(stored.second, placement);
}

void TestLabels::doubleTapPutsItBackAndStoresNothing()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("S2"));
    const QPointF home = label->screenPosition();
    label->move(QVector3D(-50, 20, 0), 0);
    QVERIFY(label->screenPosition() != home);
    label->doubleTapped();
    QVERIFY(!label->isUserPlaced());
    QVERIFY(std::hypot(label->screenPosition().x() - home.x(),
                       label->screenPosition().y() - home.y())
            < 0.01);
    const QString key = label->positionKey();
    delete label;
    QVERIFY(!LabelsPositionsLoader::instance()->getLabelPosition(key).first);
}

void TestLabels::storedPlaceIsTakenOnReset()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("S3"));
    const QPointF home = label->screenPosition();
    LabelsPositionsLoader *store = LabelsPositionsLoader::instance();
    // A place 0.1 further to the screen's left than where the label sits by itself.
    const QVector3D placed = label->placementVector() + QVector3D(-0.1f, 0, 0);
    store->storeLabelPosition(label->positionKey(), placed);
    emit store->labelsPositionsReset();
    QVERIFY(label->isUserPlaced());
    QCOMPARE(label->placementVector(), placed);
    const float pixels = 0.1f / ImageLabel::m_screenHeightWorldPerPixel;
    QVERIFY(qAbs(float(home.x() - label->screenPosition().x()) - pixels) < 1.0f);
    QVERIFY(qAbs(label->screenPosition().y() - home.y()) < 1.0);
    // A store without the key puts it back over its anchor.
    store->resetLabelsPositions();
    emit store->labelsPositionsReset();
    QVERIFY(!label->isUserPlaced());
    QVERIFY(std::hypot(label->screenPosition().x() - home.x(),
                       label->screenPosition().y() - home.y())
            < 0.01);
}

void TestLabels::labelsSwitchAndOwnVisibility()
{
    GlobalNav *nav = GlobalNav::instance();
    ImageLabel *shown = ImageLabel::create(m_anchor, m_root, QStringLiteral("A"));
    ImageLabel *hidden = ImageLabel::create(m_anchor, m_root, QStringLiteral("B"));
    hidden->setVisible(false);
    QVERIFY(shown->isEnabled());
    QVERIFY(!hidden->isEnabled());
    nav->setLabelsVisible(false);
    QVERIFY(!shown->isEnabled() && !hidden->isEnabled());
    nav->setLabelsVisible(true);
    QVERIFY(shown->isEnabled());
    QVERIFY(!hidden->isEnabled());
    hidden->setVisible(true);
    QVERIFY(hidden->isEnabled());
    // Hidden while the camera moves, back as they were afterwards.
    hidden->setVisible(false);
    emit LabelsSignalRouter::instance()->hideLabels();
    QVERIFY(!shown->isEnabled() && !hidden->isEnabled());
    emit LabelsSignalRouter::instance()->showLabels();
    QVERIFY(shown->isEnabled());
    QVERIFY(!hidden->isEnabled());
    // The anchor's visibility adds and removes the meshes.
    shown->addMesh();
    emit m_anchor->visibilityChanged(false);
    QVERIFY(!shown->hasMesh());
    emit m_anchor->visibilityChanged(true);
    QVERIFY(shown->hasMesh());
}

// A label hidden or switched off while the camera moves stays so once the motion ends.
void TestLabels::switchesTurnedDuringCameraMotionHold()
{
    GlobalNav *nav = GlobalNav::instance();
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("A"));
    QVERIFY(label->isEnabled());
    LabelsSignalRouter *router = LabelsSignalRouter::instance();

    emit router->hideLabels();
    nav->setLabelsVisible(false);
    emit router->showLabels();
    QVERIFY(!label->isEnabled());
    // Switched on again while the camera moves: shown once the motion ends.
    emit router->hideLabels();
    nav->setLabelsVisible(true);
    QVERIFY(!label->isEnabled());
    emit router->showLabels();
    QVERIFY(label->isEnabled());

    emit router->hideLabels();
    label->setVisible(false);
    emit router->showLabels();
    QVERIFY(!label->isEnabled());
    // A scene resize places it again without showing it.
    m_root->setSceneHeight(kLabelsHeight + 10);
    const bool shownByResize = label->isEnabled();
    m_root->setSceneHeight(kLabelsHeight);
    QVERIFY(!shownByResize);
    label->setVisible(true);
    QVERIFY(label->isEnabled());
}

void TestLabels::smallTurnsOfTheAnchorLeaveTheLabel()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("T"));
    QSignalSpy height(label, &Label::heightChanged);
    const QMatrix4x4 before = label->transform()->matrix();
    // A turn of 1 degree: a dot product of cos(0.5 degree), above 0.9999.
    m_anchor->setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 1), 0);
    QCOMPARE(label->transform()->matrix(), before);
    // 5 degrees re-place it: the world pose stays facing the camera.
    m_anchor->setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 5), 0);
    QVERIFY(label->transform()->matrix() != before);
    const QQuaternion pose = m_anchor->rotation() * label->rotation();
    const QVector3D normal = pose.rotatedVector(QVector3D(0, 1, 0));
    QVERIFY(qAbs(qAbs(QVector3D::dotProduct(normal, m_camera->viewVector().normalized())) - 1)
            < 1e-4f);
    // A move of the anchor carries the label along on the screen.
    m_anchor->setPosition(QVector3D(4, 1, 3), 0);
    const QPointF anchor = anchorOnScreen(m_anchor);
    const QPointF centre = Utils3d::instance()->pointWorldToScreen(m_camera, worldCentre(label),
                                                                   kLabelsWidth, kLabelsHeight);
    QVERIFY(qAbs(centre.x() - anchor.x()) < 1.0);
    QVERIFY(height.isEmpty());
}

void TestLabels::multilineLabel()
{
    ImageLabel *single = ImageLabel::create(m_anchor, m_root, QStringLiteral("M1\nDepth 2.5 m"));
    ImageLabel *multi = ImageLabel::create(m_anchor, m_root, QStringLiteral("M1\nDepth 2.5 m"));
    multi->setMultiline(true);
    multi->adjustSizeToText();
    const QFontMetrics metrics(multi->font());
    QCOMPARE(multi->fontMetricsRect(),
             metrics.boundingRect(QRect(), 0, QStringLiteral(" M1\nDepth 2.5 m ")));
    QVERIFY(multi->fontMetricsRect().width() > single->fontMetricsRect().width());
    single->onSceneHeightChanged();
    multi->onSceneHeightChanged();
    QVERIFY(qAbs(multi->height() - 3 * single->height()) < 1e-5f);
    const float lineHeight = NodeInformationToggle::m_labelLineHeight;
    QVERIFY(qAbs(multi->pointerTransform()->scale3D().x()
                 - 0.056f * multi->height() / (3 * lineHeight))
            < 1e-6f);
    // The text is painted in two rows.
    QCOMPARE(multi->fontMetricsRect().height(), 2 * metrics.lineSpacing() - metrics.leading());
}

// The operator's character size: kept in the settings as a whole number, the labels' factor is
// that divided by 10, and the labels are placed again at the new size without a camera move.
void TestLabels::lineHeightIsStoredAndResizesTheLabels()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    GlobalNav::instance()->setLabelLineHeight(10);
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("M7"));
    label->onSceneHeightChanged();
    const float normal = label->height();
    QVERIFY(normal > 0);

    GlobalNav::instance()->setLabelLineHeight(15);
    QCOMPARE(NodeInformationToggle::m_labelLineHeight, 1.5f);
    QCOMPARE(settings->getCustomSetting(QStringLiteral("DefaultLabelLineHeight"), 0), 15);
    // Placed again at one and a half times the height, without a camera move.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(label->height() - 1.5f * normal) < normal * 1e-4f, 2000);
    QVERIFY(label->isEnabled());

    // A fraction stays in memory, the stored size is the whole number below it.
    GlobalNav::instance()->setLabelLineHeight(12.7f);
    QVERIFY(qAbs(NodeInformationToggle::m_labelLineHeight - 1.27f) < 1e-6f);
    QCOMPARE(settings->getCustomSetting(QStringLiteral("DefaultLabelLineHeight"), 0), 12);

    GlobalNav::instance()->setLabelLineHeight(10);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(label->height() - normal) < normal * 1e-4f, 2000);
}

void TestLabels::emptyTextRemovesTheMeshes()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("X"));
    label->addMesh();
    QSignalSpy visibility(label, &Renderable::visibilityChanged);
    label->setText(QString());
    QCOMPARE(label->textureImage()->size(), QSize(1, 1));
    QVERIFY(!label->hasMesh());
    QCOMPARE(visibility.size(), 1);
    // A text again does not bring them back; the anchor's next report does.
    label->setText(QStringLiteral("Y"));
    QVERIFY(!label->hasMesh());
    QVERIFY(label->textureImage()->size().width() > 1);
    emit m_anchor->visibilityChanged(true);
    QVERIFY(label->hasMesh());
}

void TestLabels::textIsPaintedOnItsBackground()
{
    ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("MMM"));
    const QSize size = label->textureImage()->size();
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    PaintableText text(*label);
    {
        QPainter painter(&picture);
        text.paint(&painter);
    }
    int background = 0;
    int white = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            background += c == QColor(64, 135, 249) ? 1 : 0;
            white += c.red() > 240 && c.green() > 240 && c.blue() > 240 ? 1 : 0;
        }
    }
    QVERIFY(background > picture.width() * picture.height() / 3);
    QVERIFY(white > 20);
    QCOMPARE(picture.pixelColor(0, 0), QColor(64, 135, 249));
}

void TestLabels::textureMaterialTakesTheOnTopEffect()
{
    OnTopUnlitTextureMaterial material;
    Qt3DRender::QEffect *plain = material.effect();
    QVERIFY(plain != material.onTopEffect());
    auto *texture = new Qt3DRender::QTexture2D(&material);
    material.setTexture(texture);
    QCOMPARE(material.effect(), material.onTopEffect());
    material.setTexture(new Qt3DRender::QTexture2D(&material));
    const QVector<Qt3DRender::QParameter *> parameters = material.onTopEffect()->parameters();
    QCOMPARE(parameters.size(), 4);
    QCOMPARE(parameters.at(0)->name(), QStringLiteral("diffuseTexture"));
    QCOMPARE(parameters.at(0)->value().value<Qt3DRender::QAbstractTexture *>(),
             static_cast<Qt3DRender::QAbstractTexture *>(texture));
    QCOMPARE(parameters.at(1)->name(), QStringLiteral("texCoordOffset"));
    QCOMPARE(parameters.at(1)->value().value<QVector2D>(), QVector2D(0, 0));
    // Both techniques draw over everything with the forward renderer.
    const auto techniques = material.onTopEffect()->techniques();
    QCOMPARE(techniques.size(), 2);
    for (Qt3DRender::QTechnique *technique : techniques) {
        QCOMPARE(technique->filterKeys().size(), 1);
        QCOMPARE(technique->filterKeys().at(0)->name(), QStringLiteral("renderingStyle"));
        QCOMPARE(technique->filterKeys().at(0)->value().toString(), QStringLiteral("forward"));
    }
}

void TestLabels::labelsOfASceneShareTheirEffectAndPointer()
{
    auto *second = new LabelAnchor(m_root);
    ImageLabel *first = ImageLabel::create(m_anchor, m_root, QStringLiteral("MH 1"));
    ImageLabel *other = ImageLabel::create(second, m_root, QStringLiteral("MH 2"));
    QVERIFY(first->material() != other->material());
    QVERIFY(first->material()->effect());
    QCOMPARE(first->material()->effect(), other->material()->effect());
    QCOMPARE(first->pointerMaterial(), other->pointerMaterial());
    // A label is dragged across the screen, never turned: its control carries no disc.
    for (ImageLabel *label : {first, other}) {
        auto *control = qobject_cast<TouchControl *>(label->touchControl());
        QVERIFY(control);
        QCOMPARE(control->mode(), TouchControlBase::ScreenTranslation);
        QVERIFY(!control->rotationDisc());
    }
    // Each of the two texts draws its own texture, which is its material's parameter.
    QVERIFY(first->material()->texture() != other->material()->texture());
    for (ImageLabel *label : {first, other}) {
        auto *texture = qobject_cast<Qt3DRender::QTexture2D *>(label->material()->texture());
        QVERIFY(texture);
        QVERIFY(texture->textureImages().contains(label->textureImage()));
        QVERIFY(label->components().contains(label->material()));
        QVERIFY(label->material()->effect()->parameters().isEmpty());
        QStringList names;
        for (Qt3DRender::QParameter *parameter : label->material()->parameters())
            names << parameter->name();
        QCOMPARE(names, (QStringList{"diffuseTexture", "texCoordOffset"}));
    }
    // The shared parts outlive any one label.
    QPointer<Qt3DRender::QMaterial> pointer = first->pointerMaterial();
    QPointer<Qt3DRender::QEffect> effect = first->material()->effect();
    delete second;
    QVERIFY(pointer && effect);
    QCOMPARE(first->material()->effect(), effect.data());
    const auto entities = pointer->entities();
    QVERIFY(std::any_of(entities.cbegin(), entities.cend(),
                        [first](Qt3DCore::QEntity *entity) { return entity->parent() == first; }));
}

void TestLabels::labelsOfOneSizeShareTheirPlane()
{
    auto *second = new LabelAnchor(m_root);
    auto *third = new LabelAnchor(m_root);
    ImageLabel *first = ImageLabel::create(m_anchor, m_root, QStringLiteral("MH 1"));
    ImageLabel *same = ImageLabel::create(second, m_root, QStringLiteral("MH 2"));
    ImageLabel *longer = ImageLabel::create(third, m_root, QStringLiteral("MH 100"));
    first->addMesh();
    same->addMesh();
    longer->addMesh();
    QCOMPARE(first->planeMesh(), same->planeMesh());
    QVERIFY(longer->planeMesh() != first->planeMesh());
    for (ImageLabel *label : {first, same, longer}) {
        QVERIFY(label->hasMesh());
        QCOMPARE(label->planeMesh()->width(), label->width());
        QCOMPARE(label->planeMesh()->height(), label->height());
    }
    // A new text takes the plane of its size and leaves the others as they were.
    QPointer<Qt3DExtras::QPlaneMesh> shortPlane = first->planeMesh();
    same->setText(QStringLiteral("MH 200"));
    QCOMPARE(same->planeMesh(), longer->planeMesh());
    QVERIFY(same->hasMesh());
    QCOMPARE(first->planeMesh(), shortPlane.data());
    QCOMPARE(shortPlane->width(), first->width());
    // A hidden label keeps its plane across a change and shows the right one again.
    longer->removeMesh();
    longer->setText(QStringLiteral("MH 1000"));
    QVERIFY(!longer->hasMesh());
    QCOMPARE(longer->planeMesh()->width(), longer->width());
    QVERIFY(longer->planeMesh() != same->planeMesh());
    longer->addMesh();
    QVERIFY(longer->hasMesh());
    QVERIFY(!longer->components().contains(same->planeMesh()));
    // A new line height moves a label to a plane of that height.
    same->setHeight(2 * first->height());
    QCOMPARE(same->planeMesh()->height(), same->height());
    QCOMPARE(first->planeMesh()->height(), first->height());
    // The plane goes a while after the last label of its size has left it; a label of that
    // size made meanwhile takes it again.
    delete m_anchor;
    m_anchor = new LabelAnchor(m_root);
    QVERIFY(shortPlane);
    auto *fourth = new LabelAnchor(m_root);
    ImageLabel *again = ImageLabel::create(fourth, m_root, QStringLiteral("MH 3"));
    QCOMPARE(again->planeMesh(), shortPlane.data());
    delete fourth;
    QTRY_VERIFY_WITH_TIMEOUT(!shortPlane, 5000);
    delete second;
    delete third;
}

void TestLabels::paintedImageIsPaintedOnce()
{
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(Qt::red);
    PaintableImage image(source);
    QVERIFY(image.holdsImage());
    QImage target(4, 4, QImage::Format_ARGB32);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        image.paint(&painter);
    }
    QCOMPARE(target.pixelColor(2, 2), QColor(Qt::red));
    // The picture is let go after its first paint: a repaint draws nothing.
    QVERIFY(!image.holdsImage());
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        image.paint(&painter);
    }
    QCOMPARE(target.pixelColor(2, 2), QColor(Qt::black));
    PaintableImage empty{QImage()};
    {
        QPainter painter(&target);
        empty.paint(&painter);
    }
    QCOMPARE(target.pixelColor(2, 2), QColor(Qt::black));
}

// The pointer ends on its anchor, where the operator taps the object: a press on it selects the
// anchor, unless the anchor takes no picks (while it turns).
void TestLabels::pointerPressSelectsTheAnchor()
{
    auto *node = new Node(m_root, QStringLiteral("n-pointer"));
    // Only placed nodes can be selected.
    node->setTransformFlags(8);
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    auto *control = new TouchControl(node, false);
    node->setTouchControl(control);
    ImageLabel *label = ImageLabel::create(node, m_root, QStringLiteral("P1"));
    QVERIFY(label->pointerPicker());
    QVERIFY(node->findChildren<Qt3DRender::QObjectPicker *>().contains(label->pointerPicker()));
    Qt3DRender::QPickEvent pick;
    QVERIFY(!m_root->isSelected(node->guid()));
    emit label->pointerPicker()->pressed(&pick);
    QVERIFY(m_root->isSelected(node->guid()));
    m_root->deselectAll();
    control->disablePick();
    emit label->pointerPicker()->pressed(&pick);
    QVERIFY(!m_root->isSelected(node->guid()));
    SceneEntities::instance()->getNodes()->remove(node->guid());
    delete node;
}

// Observation codes repeat over a network: their labels show one painted texture and material,
// and a label whose look changes takes the picture of its new look, leaving the others theirs.
void TestLabels::labelsThatLookAlikeShareTheirPicture()
{
    QList<ImageLabel *> labels;
    for (int i = 0; i < 3; ++i) {
        ImageLabel *label = ImageLabel::create(m_anchor, m_root, QStringLiteral("BAB"));
        label->setBackgroundColor(QColor(63, 175, 249));
        label->adjustSizeToText();
        labels << label;
    }
    ImageLabel *plain = ImageLabel::create(m_anchor, m_root, QStringLiteral("BAB"));
    QCOMPARE(labels.at(1)->material(), labels.at(0)->material());
    QCOMPARE(labels.at(2)->textureImage(), labels.at(0)->textureImage());
    // Another colour is another picture.
    QVERIFY(plain->material() != labels.at(0)->material());

    QCOMPARE(labels.at(0)->textureImage()->size(), QSize(labels.at(0)->fontMetricsRect().width(),
                                                         labels.at(0)->fontMetricsRect().height()));

    // A new text: a picture of its own, the others keep theirs.
    OnTopTextureMaterial *shared = labels.at(0)->material();
    labels.at(2)->setText(QStringLiteral("BCA"));
    QVERIFY(labels.at(2)->material() != shared);
    QVERIFY(labels.at(2)->components().contains(labels.at(2)->material()));
    QVERIFY(!labels.at(2)->components().contains(shared));
    QCOMPARE(labels.at(1)->material(), shared);
    QVERIFY(labels.at(2)->textureImage()->size().width() > 0);

    // A picture stays a while after its last label, then goes.
    QPointer<OnTopTextureMaterial> gone = labels.at(2)->material();
    delete labels.at(2);
    QVERIFY(gone);
    QTRY_VERIFY_WITH_TIMEOUT(!gone, 5000);
    QVERIFY(labels.at(1)->material());
}

Node *TestLabels::node(const QString &name)
{
    auto *made = new Node(m_anchor, QStringLiteral("guid-") + name);
    made->setPosition(QVector3D(-3, 1, 4), 0);
    made->setName(name);
    settle();
    return made;
}

Section *TestLabels::section(const QString &name)
{
    Section *made = createdFixtureSection(
            m_anchor, new FixtureSectionAdapter(QStringLiteral("i-") + name, name));
    made->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 8)});
    made->setName(name);
    emit made->visibilityChanged(true);
    settle();
    return made;
}

void TestLabels::settle()
{
    QTRY_VERIFY_WITH_TIMEOUT(LabelsOnDemand::instance()->isSettled(), 10000);
}

// What a label is made of under its anchor: the label entity and anything it paints with.
static int labelParts(QObject *under)
{
    return under->findChildren<ImageLabel *>().size()
           + under->findChildren<Qt3DRender::QPaintedTextureImage *>().size()
           + under->findChildren<Qt3DRender::QTexture2D *>().size()
           + under->findChildren<OnTopTextureMaterial *>().size();
}

void TestLabels::labelsAreMadeOnlyWhileShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("node") << "node"
                          << "MH 12";
    QTest::newRow("section") << "section"
                             << "MH 12 - MH 13";
    QTest::newRow("observation") << "observation"
                                 << "OBS";
}

// A label hidden by the switch is nothing but its text: no entity, no texture, no material;
// switching labels on makes it with its text above its anchor, switching off releases it.
void TestLabels::labelsAreMadeOnlyWhileShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    GlobalNav *nav = GlobalNav::instance();
    nav->setObsVisible(true);
    nav->setLabelsVisible(false);
    Renderable *anchor = nullptr;
    std::function<Label *()> labelOf;
    if (kind == QLatin1String("node")) {
        Node *made = node(text);
        anchor = made;
        labelOf = [made] {
            return made->getLabel();
        };
        QCOMPARE(made->name(), text);
    } else if (kind == QLatin1String("section")) {
        Section *made = section(text);
        anchor = made;
        labelOf = [made] {
            return made->label();
        };
        QCOMPARE(made->name(), text);
    } else {
        Section *owner = section(QStringLiteral("S"));
        Observation *made = Observation::create(owner, nullptr, true);
        anchor = made;
        labelOf = [made]() -> Label * {
            return made->label();
        };
    }
    settle();
    QVERIFY(!labelOf());
    QCOMPARE(labelParts(anchor), 0);

    nav->setLabelsVisible(true);
    settle();
    auto *label = qobject_cast<ImageLabel *>(labelOf());
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->parent(), anchor);
    QVERIFY(label->isEnabled());
    QVERIFY(label->hasMesh());
    QVERIFY(labelParts(anchor) > 0);
    QPointer<OnTopTextureMaterial> material = label->material();
    QVERIFY(material && material->texture());
    QVERIFY(label->components().contains(material.data()));
    // Centred over its anchor's point, 2.12 rows above it (a section's at its middle).
    if (kind == QLatin1String("section"))
        QVERIFY(label->offset().length() > 1);
    const QVector3D point = anchor->position() + label->offset();
    const QPointF onScreen =
            Utils3d::instance()->pointWorldToScreen(m_camera, point, kLabelsWidth, kLabelsHeight);
    const QFontMetrics metrics(label->font());
    const double rows = double(metrics.horizontalAdvance(text)) / metrics.height();
    const QPointF expected(onScreen.x() - 0.5 * rows * 24, onScreen.y() - 24 * 2.12);
    QVERIFY2(std::hypot(label->screenPosition().x() - expected.x(),
                        label->screenPosition().y() - expected.y())
                     < 1.0,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                .arg(label->screenPosition().x())
                                .arg(label->screenPosition().y())
                                .arg(expected.x())
                                .arg(expected.y())));

    // Off: hidden at once, released once it stayed off.
    nav->setLabelsVisible(false);
    QVERIFY(!label->isEnabled());
    settle();
    QVERIFY(!labelOf());
    QCOMPARE(labelParts(anchor), 0);
    // Its picture goes with it.
    QTRY_VERIFY_WITH_TIMEOUT(!material, 5000);
    // An off and on in between keeps the label that was made.
    nav->setLabelsVisible(true);
    settle();
    label = qobject_cast<ImageLabel *>(labelOf());
    QVERIFY(label);
    nav->setLabelsVisible(false);
    nav->setLabelsVisible(true);
    settle();
    QCOMPARE(qobject_cast<ImageLabel *>(labelOf()), label);
}

void TestLabels::observationLabelsFollowTheirOwnSwitch()
{
    GlobalNav *nav = GlobalNav::instance();
    Section *owner = section(QStringLiteral("S2"));
    nav->setObsVisible(false);
    Observation *observation = Observation::create(owner, nullptr, true);
    Node *other = node(QStringLiteral("MH 3"));
    settle();
    QVERIFY(!observation->label());
    QCOMPARE(labelParts(observation), 0);
    QVERIFY(owner->label() && other->getLabel());

    nav->setObsVisible(true);
    settle();
    QVERIFY(observation->label());
    QCOMPARE(observation->label()->text(), QStringLiteral("OBS"));
    QCOMPARE(observation->label()->backgroundColor(), QColor(63, 175, 249, 255));
    QVERIFY(observation->label()->hasMesh());

    // Off again: only the observation's label goes.
    nav->setObsVisible(false);
    settle();
    QVERIFY(!observation->label());
    QVERIFY(owner->label() && other->getLabel());
    nav->setObsVisible(true);
}

// A label made after the operator changed the size or dragged and reset the places takes them.
void TestLabels::labelsMadeLaterTakeTheSizeAndPlaces()
{
    GlobalNav *nav = GlobalNav::instance();
    nav->setLabelLineHeight(10);
    Node *made = node(QStringLiteral("MH 9"));
    auto *label = qobject_cast<ImageLabel *>(made->getLabel());
    QVERIFY(label);
    label->onSceneHeightChanged();
    const float normal = label->height();

    // Dragged: the place comes back with the label made again.
    label->move(QVector3D(50, 20, 0), 0);
    const QVector3D placement = label->placementVector();
    nav->setLabelsVisible(false);
    settle();
    QVERIFY(!made->getLabel());
    nav->setLabelLineHeight(20);
    nav->setLabelsVisible(true);
    settle();
    label = qobject_cast<ImageLabel *>(made->getLabel());
    QVERIFY(label);
    QVERIFY(label->isUserPlaced());
    QVERIFY((label->placementVector() - placement).length() < 1e-4f);
    QVERIFY2(qAbs(label->height() - 2 * normal) < normal * 1e-3f,
             qPrintable(QStringLiteral("%1 vs %2").arg(label->height()).arg(2 * normal)));

    // Reset while hidden: made again above its anchor.
    nav->setLabelsVisible(false);
    settle();
    nav->resetLabelsPositions();
    nav->setLabelsVisible(true);
    settle();
    label = qobject_cast<ImageLabel *>(made->getLabel());
    QVERIFY(label);
    QVERIFY(!label->isUserPlaced());
    const QPointF anchor = anchorOnScreen(made);
    QVERIFY(qAbs(label->screenPosition().y() - (anchor.y() - 24 * 2.12)) < 1.0);
    nav->setLabelLineHeight(10);
}

void TestLabels::nodeLabelMadeLaterShowsTheFullInformation()
{
    GlobalNav *nav = GlobalNav::instance();
    Node *made = node(QStringLiteral("MH 4"));
    SceneEntities::instance()->getNodes()->insert(made->guid(), made);
    nav->setManholeFullInfoVisible(true);
    const QString full = made->getLabel()->text();
    QVERIFY(made->getLabel()->multiline());
    nav->setLabelsVisible(false);
    settle();
    QVERIFY(!made->getLabel());
    nav->setLabelsVisible(true);
    settle();
    QVERIFY(made->getLabel());
    QVERIFY(made->getLabel()->multiline());
    QCOMPARE(made->getLabel()->text(), full);
    nav->setManholeFullInfoVisible(false);
    QCOMPARE(made->getLabel()->text(), QStringLiteral("MH 4"));
}

// Only the labels the camera can show are made: one far outside the view comes when the camera
// turns to it and goes once the camera has turned away, unless the operator placed it.
void TestLabels::labelsAreMadeWhereTheCameraLooks()
{
    Node *near = node(QStringLiteral("MH 20"));
    auto *far = new Node(m_anchor, QStringLiteral("guid-far"));
    far->setPosition(QVector3D(400, 0, 300), 0);
    far->setName(QStringLiteral("MH 21"));
    Section *pipe = createdFixtureSection(m_anchor, new FixtureSectionAdapter("i-far", "S far"));
    // A pipe whose start is out of the view and whose middle is in it.
    pipe->setPoints({QVector3D(-300, 0, 200), QVector3D(300, 0, -200)});
    pipe->setName(QStringLiteral("S far"));
    settle();
    QVERIFY(near->getLabel());
    QVERIFY(!far->getLabel());
    QCOMPARE(labelParts(far), 0);
    QVERIFY(!LabelsOnDemand::instance()->isInView(pipe->position()));
    QVERIFY(pipe->label());

    aim(m_camera, QVector3D(400, 10, 280), QVector3D(400, 0, 300));
    emit LabelsSignalRouter::instance()->showLabels();
    settle();
    auto *label = qobject_cast<ImageLabel *>(far->getLabel());
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("MH 21"));
    QVERIFY(!near->getLabel());

    // Dragged, it stays however the camera turns.
    label->move(QVector3D(30, 0, 0), 0);
    aim(m_camera, QVector3D(0, 10, -20), QVector3D(0, 0, 0));
    emit LabelsSignalRouter::instance()->showLabels();
    settle();
    QVERIFY(near->getLabel());
    QCOMPARE(qobject_cast<ImageLabel *>(far->getLabel()), label);
    label->doubleTapped();
    emit LabelsSignalRouter::instance()->showLabels();
    settle();
    QVERIFY(!far->getLabel());
}

// A label sits rows above its anchor: one whose anchor is just below the screen still reaches in
// and is made; a third of a screen further down it is not, as each one made costs memory.
void TestLabels::labelsNearTheScreensEdgeAreMadeOnlyWhenTheyReachIn_data()
{
    QTest::addColumn<float>("belowTheEdge");
    QTest::addColumn<bool>("made");
    QTest::newRow("on the screen") << -40.0f << true;
    QTest::newRow("anchor below, label reaching in") << 20.0f << true;
    QTest::newRow("a third of a screen below") << 200.0f << false;
    QTest::newRow("a screen below") << 600.0f << false;
}

void TestLabels::labelsNearTheScreensEdgeAreMadeOnlyWhenTheyReachIn()
{
    QFETCH(float, belowTheEdge);
    QFETCH(bool, made);
    // Rows of 24 pixels: the label's top 51 pixels above its anchor.
    GlobalNav::instance()->setLabelLineHeight(20);
    const auto normalSize = qScopeGuard([] { GlobalNav::instance()->setLabelLineHeight(10); });
    // The point under the screen's bottom edge at the depth of the view's centre.
    const QMatrix4x4 toClip = m_camera->projectionMatrix() * m_camera->viewMatrix();
    const QVector3D centre = toClip.map(QVector3D(0, 0, 0));
    const float ndcY = 1.0f - 2.0f * (kLabelsHeight + belowTheEdge) / kLabelsHeight;
    const QVector3D world = toClip.inverted().map(QVector3D(0.0f, ndcY, centre.z()));
    // Under the anchor, it goes with it after the case.
    auto *edge = new Node(m_anchor, QStringLiteral("guid-edge"));
    edge->setPosition(world, 0);
    edge->setName(QStringLiteral("MH edge"));
    settle();
    const QPointF onScreen = anchorOnScreen(edge);
    QVERIFY2(qAbs(onScreen.y() - (kLabelsHeight + belowTheEdge)) < 2.0,
             qPrintable(QString::number(onScreen.y())));
    auto *label = qobject_cast<ImageLabel *>(edge->getLabel());
    QCOMPARE(label != nullptr, made);
    if (label)
        QVERIFY(label->screenPosition().y() < kLabelsHeight);
}

// A node keeps no connection to the labels on demand: its moves into and out of the view, its
// visibility and its end reach them all the same.
void TestLabels::nodeTellsItsLabelOfItsMovesVisibilityAndEnd()
{
    const QVector3D inView(-3, 1, 4);
    const QVector3D outOfView(400, 0, 300);
    auto *made = new Node(m_anchor, QStringLiteral("guid-walker"));
    made->setPosition(outOfView, 0);
    made->setName(QStringLiteral("MH 40"));
    settle();
    QVERIFY(LabelsOnDemand::instance()->isRequested(made));
    QVERIFY(!made->getLabel());
    made->setPosition(inView, 0);
    settle();
    QVERIFY(made->getLabel());
    made->setPosition(outOfView, 0);
    settle();
    QVERIFY(!made->getLabel());
    // Hidden while out of view: the label made on its way back shows nothing.
    made->setVisible(false);
    made->setPosition(inView, 0);
    settle();
    auto *label = qobject_cast<ImageLabel *>(made->getLabel());
    QVERIFY(label);
    QVERIFY(!label->hasMesh());
    made->setVisible(true);
    QVERIFY(label->hasMesh());
    delete made;
    QVERIFY(!LabelsOnDemand::instance()->isRequested(made));
    settle();
}

// Hundreds of labels switched on are made a few at a time: the event loop keeps turning.
void TestLabels::switchingOnMakesManyLabelsWithoutHoldingTheScreen()
{
    GlobalNav *nav = GlobalNav::instance();
    nav->setLabelsVisible(false);
    QList<Node *> nodes;
    for (int i = 0; i < 600; ++i) {
        auto *made = new Node(m_anchor, QStringLiteral("guid-many-%1").arg(i));
        made->setPosition(QVector3D(float(i % 30) * 0.3f - 4.5f, 0, float(i / 30) * 0.3f - 3), 0);
        made->setName(QStringLiteral("MH %1").arg(i));
        nodes << made;
    }
    settle();
    QVERIFY(std::none_of(nodes.cbegin(), nodes.cend(), [](Node *n) { return n->getLabel(); }));

    QElapsedTimer made;
    made.start();
    nav->setLabelsVisible(true);
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        longest = std::max(longest, made.elapsed() - last);
        last = made.elapsed();
    });
    tick.start();
    settle();
    tick.stop();
    QVERIFY(std::all_of(nodes.cbegin(), nodes.cend(), [](Node *n) { return n->getLabel(); }));
    qInfo("600 labels made in %lld ms, longest wait of the event loop %lld ms", made.elapsed(),
          longest);
    // Under a sanitizer the same labels take several times as long, each slice with them.
    constexpr qint64 kLongestWait = TestSupport::kSanitized ? 400 : 80;
    QVERIFY2(longest < kLongestWait, qPrintable(QString::number(longest)));
}

QTEST_MAIN(TestLabels)
void TestLabels::labelsCloseTogetherAreKeptApart_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("shown");
    QTest::newRow("two") << 2 << 2;
    // One place over the anchors and the rows above it: the rest are left out.
    QTest::newRow("crowded") << LabelSpacing::kMaxRowsUp + 3 << LabelSpacing::kMaxRowsUp + 1;
}

// Nodes a few centimetres apart, as at the overview's zoom: their labels would lie over each
// other. Each label shown lies clear of the others; the label of a node that moves away comes
// back over its node.
void TestLabels::labelsCloseTogetherAreKeptApart()
{
    QFETCH(int, nodes);
    QFETCH(int, shown);
    QList<Node *> made;
    for (int i = 0; i < nodes; ++i) {
        Node *one = node(QStringLiteral("N%1").arg(i + 1));
        one->setPosition(QVector3D(0.05f * float(i), 1, 3), 0);
        made.append(one);
    }
    settle();
    const auto shownRects = [&made] {
        QList<QRectF> rects;
        for (Node *one : qAsConst(made)) {
            auto *label = qobject_cast<ImageLabel *>(one->getLabel());
            if (label && label->isEnabled() && label->hasMesh())
                rects.append(label->screenRect());
        }
        return rects;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownRects().size(), shown, 5000);
    const QList<QRectF> rects = shownRects();
    for (int i = 0; i < rects.size(); ++i) {
        QVERIFY(!rects.at(i).isEmpty());
        for (int j = i + 1; j < rects.size(); ++j)
            QVERIFY2(!rects.at(i).intersects(rects.at(j)),
                     qPrintable(QStringLiteral("labels %1 and %2").arg(i).arg(j)));
    }
    // The first node keeps its label over it.
    auto *first = qobject_cast<ImageLabel *>(made.first()->getLabel());
    QVERIFY(first);
    const QPointF anchor = anchorOnScreen(made.first());
    QVERIFY(qAbs(first->screenRect().bottom() - (anchor.y() - 24 * 2.12 + 24)) < 1.0);

    // The last one moves far away: its label is shown over it again, in its own place.
    Node *last = made.last();
    last->setPosition(QVector3D(-6, 1, 3), 0);
    settle();
    auto *moved = qobject_cast<ImageLabel *>(last->getLabel());
    QVERIFY(moved);
    QTRY_VERIFY_WITH_TIMEOUT(moved->isEnabled() && !moved->isThinned(), 5000);
    const QPointF away = anchorOnScreen(last);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(moved->screenRect().bottom() - (away.y() - 24 * 2.12 + 24)) < 1.0,
                             5000);
    qDeleteAll(made);
    settle();
}

#include "tst_labels.moc"
