/*
 * Decodes a picture on a pool thread and shows it as a textured plane. startDecoding runs the task
 * and watches its future; a good picture goes through the watcher's finished signal to
 * decodingSucceeded, while a failure is reported by the task itself and ends in cancelFileLoading.
 * m_watcher is set while a decoding runs and is changed in this object's thread alone, which is
 * why the task posts its clean-up there.
 */
#include "libscene3d/plans/backgroundimage.h"

#include "liblogging/clogger.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/geotiff.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/selectionawareness.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPlaneMesh>
#include <Qt3DExtras/QTextureMaterial>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QTexture>

#include <QtConcurrent/QtConcurrentRun>

namespace Tavrin::View3d {

BackgroundImage::BackgroundImage(const QString &path, Qt3DCore::QEntity *sceneRoot,
                                 Qt3DRender::QCamera *camera)
    : IBackgroundPlan(sceneRoot, camera), m_imagePath(path)
{
    setEnabled(false);
    setObjectName(QStringLiteral("Background Plan - Image"));
    setFullPath(QString());
}

BackgroundImage::~BackgroundImage()
{
    if (m_watcher)
        m_watcher->disconnect(this);
    // The task uses this object, so it has to end before the members go.
    m_loadFuture.waitForFinished();
}

Base::CErrorCode BackgroundImage::createErrorCode(Error error)
{
    return makeErrorCode(0x02, error);
}

void BackgroundImage::cancelFileLoading()
{
    // Tells the listeners and nothing more: a running task goes on to its end.
    emit backgroundLoadingWasCancelled();
}

QMatrix4x4 BackgroundImage::fullTransformMatrix() const
{
    QMatrix4x4 m = transformMatrix();
    // Multiplied from the right, the half turn acts before the plan's transform, like the rotation
    // of the child entity that carries the picture.
    m.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    return m;
}

void BackgroundImage::load()
{
    setFullPath(QString());
    startDecoding(m_imagePath, QStringLiteral("Tavrin::BackgroundImage"), 1);
}

void BackgroundImage::startDecoding(const QString &path, const QString &logSource, int failureLevel)
{
    m_loadedPath = path;
    m_watcher = new QFutureWatcher<QImage>();
    const QPointer<QFutureWatcher<QImage>> watcher = m_watcher;
    // The task reports failures itself and hands only a decoded picture to the completion.
    m_loadFuture = QtConcurrent::run([this, path, logSource, failureLevel, watcher]() -> QImage {
        const PlanImage::Result result = PlanImage::decode(path);
        if (result.status == PlanImage::Decoded)
            return result.image;
        // Runs in the pool thread, so the watcher is released by a queued call. The comparison
        // keeps a watcher that a newer load has put in place.
        QMetaObject::invokeMethod(
                this,
                [this, watcher] {
                    // The decoding has ended: a cancel from now on finds none running.
                    if (m_watcher == watcher)
                        m_watcher = nullptr;
                    if (watcher) {
                        watcher->disconnect();
                        watcher->deleteLater();
                    }
                },
                Qt::QueuedConnection);
        if (result.status == PlanImage::TooLarge) {
            emit fileTooLarge(result.sizeInfo);
        } else {
            Logging::CLogger::logMessage(Logging::CLogger::LogLevel(failureLevel), logSource,
                                         QStringLiteral("Failed to load image from path: ") + path);
            emit fileCorrupted(createErrorCode(FileCorrupted));
        }
        // Queued after the clean-up above, so m_watcher is already cleared when the cancellation
        // is told.
        QMetaObject::invokeMethod(
                this, [this] { cancelFileLoading(); }, Qt::QueuedConnection);
        // The null picture makes the finished handler below return without touching the plan.
        return QImage();
    });
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this] {
        if (!m_watcher || m_loadFuture.result().isNull())
            return;
        m_image = m_loadFuture.result();
        m_watcher->deleteLater();
        m_watcher = nullptr;
        decodingSucceeded();
    });
    // Comes after the connect, so a task that has already ended still gets its finished signal
    // handled.
    m_watcher->setFuture(m_loadFuture);
}

void BackgroundImage::decodingSucceeded()
{
    setFullPath(m_loadedPath);
    createBackgroundFromImage();
    setEnabled(true);
    // Has to follow createBackgroundFromImage, which sets an elevation of its own, and precede the
    // saving, which should see the final position.
    if (camera())
        setPosition(camera()->viewCenter(), 0);
    savePlanTransformationInCamera();
    emit backgroundLoadingFinished(this);
}

void BackgroundImage::createBackgroundFromImage()
{
    if (m_image.isNull())
        return;
    const float lowest = LowestManholeTracker::instance()->getCurrentLowestY();
    // Gets its parent in the last step, so the entity joins the scene complete.
    auto *child = new Qt3DCore::QEntity();
    // Created without a parent; addComponent below makes the child entity its owner.
    m_imageTransform = new Qt3DCore::QTransform();
    m_imageTransform->setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 180));
    auto *material = new Qt3DExtras::QTextureMaterial(child);
    auto *texture = new Qt3DRender::QTexture2D(material);
    // A deep copy, so the texture keeps its own pixels when m_image is released below.
    auto *image = new PaintedTextureImage(m_image.copy(), texture);
    image->setSize(m_image.size());
    // Qt paints only on a change of size: a picture of the texture's first size (256 x 256)
    // would leave the plan blank.
    if (image->holdsImage())
        image->update();
    texture->addTextureImage(image);
    material->setTexture(texture);
    auto *mesh = new Qt3DExtras::QPlaneMesh(child);

    const GdalGeoProjector *projector = GdalGeoProjector::instance();
    const float l = float(projector->initialized() ? projector->scale() : 1.0) * m_sizeFactor;
    const float w = float(m_image.width());
    const float h = float(m_image.height());
    // The longer side gets length l and the other follows the aspect ratio: with l = 500, a 2000 x
    // 1000 picture becomes 500 x 250 and a 1000 x 2000 one 250 x 500.
    const QSizeF plane = w > h ? QSizeF(l, h * l / w) : QSizeF(w * l / h, l);
    mesh->setWidth(float(plane.width()));
    mesh->setHeight(float(plane.height()));
    m_planeSize = plane;
    // A corner of the plane, measured from its centre: (250, 0, -125) for a plane of 500 x 250.
    m_referencePoint = QVector3D(float(plane.width() * 0.5), 0.0f, -float(plane.height() * 0.5));
    child->addComponent(mesh);
    child->addComponent(material);
    child->addComponent(m_imageTransform);
    // The future holds the decoded picture too, so both have to be cleared to free its memory.
    m_loadFuture = QFuture<QImage>();
    m_image = QImage();
    // Under the lowest manhole: a plan loaded without a camera lies there, not at 0.
    setElevation(lowest * get3dOneMeter());
    child->setParent(this);
}

QImage BackgroundImage::loadImageForExport() const
{
    // Read from the file again, because the decoded picture is not kept once the texture is made.
    return GeoTiff::loadImageForExport(fullPath());
}

} // namespace Tavrin::View3d
