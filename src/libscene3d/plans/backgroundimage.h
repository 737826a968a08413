#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/plans/ibackgroundplan.h"
#include "libscene3d/plans/planimage.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>

namespace Qt3DCore {
class QTransform;
}

namespace Tavrin::View3d {

// A background plan from a raster picture: a textured rectangle on the ground, its longer side
// 100 m times the projector's scale.
class LIBSCENE3D_EXPORT BackgroundImage : public IBackgroundPlan
{
    Q_OBJECT
public:
    enum Error { FileCorrupted = 1, PdfConverterFailed = 2 };

    BackgroundImage(const QString &path, Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);
    ~BackgroundImage() override;

    QString renderableType() const override { return QStringLiteral("imagebackground"); }
    QVector3D getAdditionalTranslationCorrect() const override { return m_referencePoint; }
    void cancelFileLoading() override;
    QMatrix4x4 fullTransformMatrix() const override;
    void load() override;

    QImage loadImageForExport() const;
    static Base::CErrorCode createErrorCode(Error error);
    static float get3dOneMeter() { return 1.0f; }
    QSizeF planeSize() const { return m_planeSize; }

protected:
    // Decodes path off the GUI thread; the completion runs on the GUI thread.
    void startDecoding(const QString &path, const QString &logSource, int failureLevel);
    virtual void decodingSucceeded();
    // A picture is being decoded: started and neither handed to the completion nor failed.
    bool isDecoding() const { return !m_watcher.isNull(); }
    void waitForDecoding() { m_loadFuture.waitForFinished(); }
    void createBackgroundFromImage();

    QImage m_image;
    QString m_imagePath;
    QString m_loadedPath;

private:
    const float m_sizeFactor = 100.0f;
    QVector3D m_referencePoint;
    QSizeF m_planeSize;
    Qt3DCore::QTransform *m_imageTransform = nullptr;
    QFuture<QImage> m_loadFuture;
    QPointer<QFutureWatcher<QImage>> m_watcher;
};

} // namespace Tavrin::View3d
