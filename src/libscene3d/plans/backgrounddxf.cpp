/*
 * Reads a drawing on a worker thread and shows it as a plan around the camera's view centre.
 * loadFile starts the thread, and onLoadingFinished ends it before taking over the entity. A
 * cancel is also kept in m_cancelled, because a finished drawing may already be on its way when it
 * comes.
 */
#include "libscene3d/plans/backgrounddxf.h"

#include "libdxf/dxfworker.h"
#include "liblogging/clogger.h"
#include "libscene3d/geo/gdalgeoprojector.h"

#include <Qt3DCore/QTransform>
#include <Qt3DRender/QCamera>

#include <QThread>

namespace Tavrin::View3d {

BackgroundDxf::BackgroundDxf(const QString &path, Qt3DCore::QEntity *sceneRoot,
                             Qt3DRender::QCamera *camera)
    : IBackgroundPlan(sceneRoot, camera), m_filePath(path)
{
    // Stays disabled and without a path until a drawing has arrived.
    setEnabled(false);
    setObjectName(QStringLiteral("Background Plan - Dxf"));
    setFullPath(QString());
}

BackgroundDxf::~BackgroundDxf()
{
    if (m_worker) {
        // Disconnected first, so that no result reaches a plan being destroyed, then cancelled, so
        // that the wait in endWorker can end sooner.
        m_worker->disconnect(this);
        m_worker->cancelLoading();
    }
    endWorker();
}

Base::CErrorCode BackgroundDxf::createErrorCode(Error error)
{
    return makeErrorCode(0x01, error);
}

void BackgroundDxf::load()
{
    loadFile(m_filePath);
}

void BackgroundDxf::loadFile(const QString &path)
{
    m_cancelled = false;
    m_workerThread = new QThread;
    // Has no parent, since an object with a parent cannot be moved to another thread.
    m_worker = new DXF::DXFWorker(nullptr, QThread::currentThread());
    m_worker->moveToThread(m_workerThread);
    connect(m_workerThread, &QThread::started, m_worker, &DXF::DXFWorker::loadFile);
    connect(m_worker, &DXF::DXFWorker::loadingFinished, this, &BackgroundDxf::onLoadingFinished);
    connect(m_worker, &DXF::DXFWorker::loadingCancelled, this, &BackgroundDxf::onLoadingCancelled);
    // Set before the thread starts, so the worker cannot read the path while it is being written.
    m_worker->setLoadedFilePath(path);
    m_workerThread->start(QThread::InheritPriority);
}

void BackgroundDxf::cancelFileLoading()
{
    m_cancelled = true;
    if (m_worker)
        m_worker->cancelLoading();
}

void BackgroundDxf::onLoadingCancelled()
{
    emit backgroundLoadingWasCancelled();
}

void BackgroundDxf::endWorker()
{
    if (m_workerThread) {
        m_workerThread->quit();
        // Blocks until the worker's current call returns; after that the worker can be deleted
        // from this thread.
        m_workerThread->wait();
    }
    delete m_worker;
    delete m_workerThread;
    m_worker = nullptr;
    m_workerThread = nullptr;
}

void BackgroundDxf::onLoadingFinished(Qt3DCore::QEntity *entity)
{
    endWorker();
    if (m_cancelled) {
        // The cancellation was told already, and the loader has dropped this plan: a drawing
        // that crossed it is not shown.
        delete entity;
        return;
    }
    if (!entity) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("Tavrin::DXF_3d"),
                                     QStringLiteral("Failed to load image from path: ")
                                             + m_filePath);
        emit fileCorrupted(createErrorCode(FileCorrupted));
        return;
    }
    delete m_drawing;
    m_drawing = entity;
    m_drawing->setParent(this);
    m_drawingTransform = new Qt3DCore::QTransform(m_drawing);
    m_drawing->addComponent(m_drawingTransform);
    setFullPath(m_filePath);
    setEnabled(true);

    const QVariant stored = m_drawing->property("dxfCropOffset");
    const QVector3D offset =
            stored.canConvert<QVector3D>() ? stored.value<QVector3D>() : QVector3D();
    const float s = float(GdalGeoProjector::instance()->scale());
    QMatrix4x4 matrix;
    matrix.scale(s, 1.0f, s);
    // Acts on a vertex before the scale does: v becomes s * (v + offset) in x and z.
    matrix.translate(offset);
    m_drawingTransform->setMatrix(matrix);
    const QVector3D centre = camera() ? camera()->viewCenter() : QVector3D();
    // Takes the offset out again: with s = 0.5 and offset x = 100, a vertex at x = 10 lies at 55
    // and the plan at centre - 50, so it shows at centre + 5.
    setPosition(centre - s * offset, 0);
    savePlanTransformationInCamera();
    emit backgroundLoadingFinished(this);
}

void BackgroundDxf::rayToDxfInCameraUpdate()
{
    // Keeps the plan's pose relative to the camera, for dxfTransformUpdate to restore once the
    // camera has moved.
    m_drawingInCamera = cameraMatrix().inverted() * transform()->matrix();
}

void BackgroundDxf::dxfTransformUpdate()
{
    // Needs an earlier rayToDxfInCameraUpdate; if the camera has not moved since, the plan keeps
    // its matrix.
    transform()->setMatrix(cameraMatrix() * m_drawingInCamera, 0);
}

} // namespace Tavrin::View3d
