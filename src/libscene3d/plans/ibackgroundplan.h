#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/plans/sizeinfo.h"
#include "libscene3d/scene/renderable.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QMatrix4x4>
#include <QPointer>
#include <QString>
#include <QVector3D>

namespace Qt3DRender {
class QCamera;
}

namespace Tavrin::View3d {

// A drawing of the site under the pipe network: what image, PDF and DXF plans share. The
// camera is the scene's: a locked plan follows it.
class LIBSCENE3D_EXPORT IBackgroundPlan : public Renderable
{
    Q_OBJECT
    Q_PROPERTY(QString planFullPath READ fullPath CONSTANT)
    // The plan screens lock the plan they work on, which need not be the scene's plan (a plan
    // waiting for confirmation, a floor's plan).
    Q_PROPERTY(bool locked READ isLocked WRITE setLock NOTIFY layerLockChanged)
public:
    IBackgroundPlan(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);
    ~IBackgroundPlan() override;

    virtual QVector3D getAdditionalTranslationCorrect() const = 0;
    virtual void cancelFileLoading() = 0;
    virtual void setPosRotScaleFromPlanSettings(QVector3D position, QVector3D rotation,
                                                QVector3D scale);
    virtual QMatrix4x4 fullTransformMatrix() const;
    virtual void savePlanTransformationInCamera();
    virtual bool isLocked() const;
    virtual void setLock(bool lock);
    virtual QString fullPath() const;
    virtual QString fileName() const;
    virtual void setFullPath(QString path);
    // False when its "plan.xml" could not be written whole.
    virtual bool savePlanFile(const QString &projectPath);
    virtual bool isReady();
    virtual void load() = 0;
    virtual void setElevation(float y);

    Q_INVOKABLE void destroyLater();
    QMatrix4x4 planInCamera() const { return m_planInCamera; }
    Qt3DRender::QCamera *camera() const;

signals:
    void layerLockChanged(bool lock);
    void progressChanged(int progress);
    void backgroundLoadingFinished(Tavrin::View3d::IBackgroundPlan *plan);
    void fileCorrupted(Tavrin::Base::CErrorCode errorCode);
    void pdfConverterProblem(Tavrin::Base::CErrorCode errorCode);
    void fileTooLarge(Tavrin::View3d::SizeInfo sizeInfo);
    void backgroundLoadingWasCancelled();

private slots:
    void planTransformUpdate();

protected:
    QMatrix4x4 cameraMatrix() const;
    // Module 0x15, the plan family's component, the error as detail.
    static Base::CErrorCode makeErrorCode(int component, int error);

private:
    QString m_fullPath;
    bool m_locked = false;
    QMatrix4x4 m_planInCamera;
    QPointer<Qt3DRender::QCamera> m_camera;
};

} // namespace Tavrin::View3d
