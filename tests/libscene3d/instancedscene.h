#pragma once

// A window with the program's lights and node colours, for rendering instanced and entity draws
// side by side with Mesa's software OpenGL, and a real press on it.
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"

#include <Qt3DExtras/QForwardRenderer>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QPickingSettings>
#include <Qt3DRender/QPointLight>
#include <Qt3DRender/QRenderCapture>
#include <Qt3DRender/QRenderSettings>
#include <QtTest>

#include <functional>

namespace InstancedScene {

using namespace Tavrin::View3d;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A window whose camera looks down at the origin from 40 m up and back, lit as the program's
// scene is, with the program's manhole colours, and a capture of its frames.
struct Scene
{
    explicit Scene(const QVector3D &centre = QVector3D())
    {
        // A label would wake its node: these nodes are drawn bare.
        GlobalNav::instance()->setLabelsVisible(false);
        window.resize(kWidth, kHeight);
        root = new SceneRoot;
        Qt3DRender::QCamera *camera = window.camera();
        camera->lens()->setPerspectiveProjection(30.0f, float(kWidth) / kHeight, 1.0f, 10000.0f);
        camera->setPosition(centre + QVector3D(0, 40, -40));
        camera->setViewCenter(centre);
        camera->setUpVector(QVector3D(0, 1, 0));
        root->setCamera(camera);
        root->setSceneWidth(kWidth);
        root->setSceneHeight(kHeight);
        window.renderSettings()->pickingSettings()->setPickMethod(
                Qt3DRender::QPickingSettings::TrianglePicking);
        auto *forward = qobject_cast<Qt3DExtras::QForwardRenderer *>(window.activeFrameGraph());
        forward->setClearColor(Qt::black);
        capture = new Qt3DRender::QRenderCapture;
        forward->setParent(capture);
        window.setActiveFrameGraph(capture);

        auto *light = new Qt3DCore::QEntity(root);
        auto *point = new Qt3DRender::QPointLight(light);
        point->setColor(Qt::white);
        point->setIntensity(1.0f);
        point->setConstantAttenuation(1.0f);
        point->setLinearAttenuation(0.0f);
        point->setQuadraticAttenuation(0.0025f);
        auto *place = new Qt3DCore::QTransform(light);
        place->setTranslation(centre + QVector3D(0, 50, 0));
        light->addComponent(point);
        light->addComponent(place);

        auto *material = new Qt3DExtras::QGoochMaterial(root);
        material->setAlpha(0.12f);
        material->setBeta(1.0f);
        material->setShininess(0.1f);
        material->setCool(QColor(30, 30, 200));
        material->setWarm(QColor(230, 200, 40));
        material->setDiffuse(Qt::black);
        material->setSpecular(Qt::black);
        root->setMaterialNode(material);
        auto *selected = new Qt3DExtras::QGoochMaterial(root);
        selected->setCool(QColor(13, 13, 255));
        selected->setWarm(QColor(64, 64, 255));
        selected->setDiffuse(Qt::black);
        selected->setSpecular(Qt::black);
        root->setMaterialNodeSelected(selected);
    }

    ~Scene()
    {
        // Qt 3D's renderer shuts down holding the lock its render thread takes as it starts:
        // a window closed before that thread got there hangs for good. A frame drawn shows that
        // it did.
        if (!m_drawn)
            drawOnce();
        SceneEntities::instance()->getNodes()->clear();
        GlobalNav::instance()->setLabelsVisible(true);
    }

    // A placed node of the scene, as the scene makes it: its own control, drawn by its geometry.
    Node *node(const QString &id, const QVector3D &at, const QString &type = QString())
    {
        auto *node = new Node(root, id);
        if (!type.isEmpty())
            node->setNodeType(type);
        node->setDiameter(6.0);
        node->setDepth(4.0);
        node->setPosition(at, 8);
        SceneEntities::instance()->getNodes()->insert(node->guid(), node);
        if (auto *control = qobject_cast<TouchControl *>(node->touchControl()))
            control->allow(true);
        return node;
    }

    bool show()
    {
        if (!expose())
            return false;
        QTest::qWait(1500);
        return true;
    }

    QImage frame()
    {
        Qt3DRender::QRenderCaptureReply *reply = capture->requestCapture();
        if (!QTest::qWaitFor([reply] { return reply->isComplete(); }, 20000))
            return QImage();
        m_drawn = true;
        const QImage image = reply->image().convertToFormat(QImage::Format_RGB32);
        delete reply;
        return image;
    }

    QPoint onScreen(const QVector3D &world) const
    {
        return Utils3d::instance()
                ->pointWorldToScreen(root->camera(), world, kWidth, kHeight)
                .toPoint();
    }

    Qt3DExtras::Qt3DWindow window;
    SceneRoot *root = nullptr;
    Qt3DRender::QRenderCapture *capture = nullptr;

private:
    bool expose()
    {
        if (!m_shown) {
            window.setRootEntity(root);
            window.show();
            m_shown = true;
        }
        return QTest::qWaitForWindowExposed(&window, 20000);
    }

    void drawOnce()
    {
        if (expose() && frame().isNull())
            qWarning("the scene's window drew no frame before it closed");
    }

    bool m_shown = false;
    bool m_drawn = false;
};

// The mean colour of the lit pixels in that area, and how many there are.
inline QColor meanLit(const QImage &image, const QRect &area, int *count)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 30)
                continue;
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    *count = n;
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

inline bool press(Scene &scene, const QPoint &at, const std::function<bool()> &done)
{
    // The first frames may still be on their way: pressed again until the press arrives.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QTest::mousePress(&scene.window, Qt::LeftButton, Qt::NoModifier, at);
        if (QTest::qWaitFor(done, 3000))
            return true;
        QTest::mouseRelease(&scene.window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(200);
    }
    return false;
}

} // namespace InstancedScene
