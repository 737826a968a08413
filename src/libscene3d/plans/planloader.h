#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/plans/plansettings.h"
#include "libscene3d/plans/sizeinfo.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

namespace Qt3DCore {
class QEntity;
}
namespace Qt3DRender {
class QCamera;
}
namespace Tavrin::Database {
class CProjectObject;
}

namespace Tavrin::View3d {

class IBackgroundPlan;
class Renderable;

// Turns a plan file into a background plan entity: a new file chosen by the operator, or the
// project's own plan named by its plan.xml.
class LIBSCENE3D_EXPORT PlanLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool planLoading READ planLoading NOTIFY planLoadingChanged)
public:
    PlanLoader(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);

    virtual IBackgroundPlan *createNewPlan(const QString &path) = 0;
    virtual void applyTranslationFromPlanFile(IBackgroundPlan *plan,
                                              const PlanSettings &settings) = 0;
    virtual void initGeoProjector(const PlanSettings &settings) = 0;

    Q_INVOKABLE bool swapPlan(Tavrin::View3d::IBackgroundPlan *newPlan);
    // Once plan.xml names the swapped-in plan, the file it replaced goes.
    Q_INVOKABLE void removeReplacedPlanFile();
    Q_INVOKABLE void loadPlan(QString fullPath);
    Q_INVOKABLE void loadPlanFromProject(QSharedPointer<Tavrin::Database::CProjectObject> project);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE qlonglong getPlanFileSizeLimit(QString extension);

    void forceCancel();
    bool validFile(const QString &path);
    bool planLoading() const { return !m_loadingPlan.isNull(); }
    void processAfterLoaded(IBackgroundPlan *plan);
    void processsAfterCorrupted(Tavrin::Base::CErrorCode errorCode);
    virtual void processAfterLoadedAndSetTranslation(IBackgroundPlan *plan,
                                                     const PlanSettings &settings);
    QString getProjectPathOrEmptyString() const;

    // Plans made after this call follow the given camera.
    void setCamera(Qt3DRender::QCamera *camera);

signals:
    void planLoaded(Tavrin::View3d::Renderable *loadedPlan);
    void planLoadingChanged();
    void cancelFinished();
    void fileTooLarge(Tavrin::View3d::SizeInfo sizeInfo);
    void corruptedPlanFile(Tavrin::Base::CErrorCode errorCode);
    void progressPlanLoadChanged(int progress);
    void pdfConverterProblem(Tavrin::Base::CErrorCode errorCode);

protected:
    // DWG and files of no plan kind are refused before anything is read or started.
    IBackgroundPlan *startPlan(const QString &path, bool uploaded);
    void connectPlan(IBackgroundPlan *plan, bool fromProject);
    bool isLoading(const IBackgroundPlan *plan) const;
    virtual void onPlanTooLarge(const SizeInfo &info);
    virtual void onPlanFinished(IBackgroundPlan *plan) { processAfterLoaded(plan); }

    Qt3DCore::QEntity *m_sceneRoot;
    QPointer<Qt3DRender::QCamera> m_camera;
    QPointer<IBackgroundPlan> m_loadingPlan;
    bool m_uploaded = false;
    // The old plan file a swap left for after the save, and the project it lies in.
    QString m_replacedPlanFile;
    QString m_replacedInProject;
};

// The loader of the scene's one background plan.
class LIBSCENE3D_EXPORT BackgroundLoader : public PlanLoader
{
    Q_OBJECT
public:
    BackgroundLoader(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);

    IBackgroundPlan *createNewPlan(const QString &path) override;
    void applyTranslationFromPlanFile(IBackgroundPlan *plan, const PlanSettings &settings) override;
    void initGeoProjector(const PlanSettings &settings) override;
    bool pathEndsWithExtention(const QString &path, const QStringList &endings) const;

signals:
    void planLoadedChanged();
};

// Loads one plan per floor and hands it to the floor navigation.
class LIBSCENE3D_EXPORT FloorPlanLoader : public BackgroundLoader
{
    Q_OBJECT
public:
    FloorPlanLoader(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera);

    Q_INVOKABLE void loadPlan(QString fullPath, int index);
    void processAfterLoadedAndSetTranslation(IBackgroundPlan *plan,
                                             const PlanSettings &settings) override;
    void initGeoProjector(const PlanSettings &) override { }

protected:
    void onPlanTooLarge(const SizeInfo &info) override;
    void onPlanFinished(IBackgroundPlan *plan) override;

private:
    int m_floorIndex = -1;
};

} // namespace Tavrin::View3d
