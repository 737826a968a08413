/*
 * Declares a plan whose drawing arrives some time after load returns. Until onLoadingFinished has
 * accepted an entity, isReady is false and the drawing and its transform are null.
 */
#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/plans/ibackgroundplan.h"

#include <QMatrix4x4>
#include <QPointer>

class QThread;

namespace Qt3DCore {
class QTransform;
}

namespace Tavrin::DXF {
class DXFWorker;
}

namespace Tavrin::View3d {

// A background plan from a DXF drawing, read by the drawing reader on a thread of its own.
class LIBSCENE3D_EXPORT BackgroundDxf : public IBackgroundPlan
{
    Q_OBJECT
public:
    // UnsupportedFormat: a DWG drawing, which has no reader here.
    enum Error { FileCorrupted = 1, UnsupportedFormat = 2 };

    BackgroundDxf(const QString &path, Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);
    ~BackgroundDxf() override;

    QString renderableType() const override { return QStringLiteral("dxfbackground"); }
    QVector3D getAdditionalTranslationCorrect() const override { return QVector3D(); }
    void cancelFileLoading() override;
    bool isReady() override { return m_drawing != nullptr; }
    void load() override;

    void loadFile(const QString &path);
    void onLoadingFinished(Qt3DCore::QEntity *entity);
    void onLoadingCancelled();
    void rayToDxfInCameraUpdate();
    void dxfTransformUpdate();
    static Base::CErrorCode createErrorCode(Error error);

    Qt3DCore::QEntity *drawing() const { return m_drawing; }
    Qt3DCore::QTransform *drawingTransform() const { return m_drawingTransform; }

private:
    void endWorker();

    // Child of m_drawing and deleted with it.
    Qt3DCore::QTransform *m_drawingTransform = nullptr;
    // Plan matrix in camera space, written by rayToDxfInCameraUpdate.
    QMatrix4x4 m_drawingInCamera;
    // Owned as a Qt child; the next successful load replaces it.
    Qt3DCore::QEntity *m_drawing = nullptr;
    // Has no parent; endWorker deletes it once its thread has stopped.
    DXF::DXFWorker *m_worker = nullptr;
    QThread *m_workerThread = nullptr;
    QString m_filePath;
    // Reset by loadFile; makes onLoadingFinished delete a drawing that arrives after a cancel.
    bool m_cancelled = false;
};

} // namespace Tavrin::View3d
