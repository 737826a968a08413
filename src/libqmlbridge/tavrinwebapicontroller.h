#pragma once

#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/projectlistmodel.h"
#include "libqmlbridge/ilocalprojectsource.h"
#include "libqmlbridge/libqmlbridge_export.h"
#include "libsharedbase/files/cdirectorysizefinder.h"

#include <QHash>
#include <QPointer>

namespace Tavrin::Web {
class ProjectListItem;
}

// The cloud client as the cloud screens see it: the facade plus three project lists (only on
// the unit, only in the cloud, in both places), transfers of the ticked projects, share links
// and cancellation. A transfer's row is tracked by a guarded pointer, so a row that a rebuild
// removed is simply no longer touched. The local projects are those of the application's
// project enumerator, with the data of their project files. A download whose name is no
// folder name, or whose folder another project or another running download holds, is refused
// alone: the operator is told through errorOccurred, its row stays ticked, the others start.
// GUI thread only.
class LIBQMLBRIDGE_EXPORT TavrinWebApiController : public Tavrin::Web::CTavrinWebApi
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::Web::ProjectListModel *localProjects READ localProjects NOTIFY
                       localProjectsChanged)
    Q_PROPERTY(
            Tavrin::Web::ProjectListModel *webProjects READ webProjects NOTIFY webProjectsChanged)
    Q_PROPERTY(Tavrin::Web::ProjectListModel *localAndWebProjects READ localAndWebProjects NOTIFY
                       localAndWebProjectsChanged)
    Q_PROPERTY(bool downloadInProgress READ downloadInProgress NOTIFY downloadInProgressChanged)
    Q_PROPERTY(bool uploadInProgress READ uploadInProgress NOTIFY uploadInProgressChanged)
    Q_PROPERTY(bool shareInProgress READ shareInProgress NOTIFY shareInProgressChanged)
    Q_PROPERTY(QStringList pendingUploadProjects READ pendingUploadProjects NOTIFY
                       pendingUploadProjectsChanged)
    // The unit's project list (a "ProjectListModel") that the local lists come from, for QML.
    Q_PROPERTY(QObject *localProjectList READ localProjectList WRITE setLocalProjectList NOTIFY
                       localProjectListChanged)

public:
    enum class DisplayMode { Local = 0, Web = 1, LocalAndWeb = 2 };
    Q_ENUM(DisplayMode)

    explicit TavrinWebApiController(QObject *parent = nullptr);
    ~TavrinWebApiController() override;

    // Where the local projects come from; not owned. Null: the application's project enumerator.
    void setLocalProjectSource(ILocalProjectSource *source);
    QObject *localProjectList() const;
    // An object that is no local project source leaves the lists without one.
    void setLocalProjectList(QObject *list);

    using CTavrinWebApi::downloadProject;
    using CTavrinWebApi::uploadProject;

    void cancelShare() override;
    unsigned int downloadProject(const QString &projectId, const QString &webProjectId,
                                 const QString &webProjectFolderName, const QString &downloadPath,
                                 int maxSimultaneousDownloads = 1) override;
    unsigned int uploadProject(const QString &projectId, const QString &projectName,
                               const QString &projectPath, const QDateTime &projectCreationDate,
                               int maxSimultaneousUploads = 1) override;

    Q_INVOKABLE virtual int downloadProject(TavrinWebApiController::DisplayMode displayMode,
                                            int maxSimultaneousDownloads = 1);
    Q_INVOKABLE virtual int uploadProject(TavrinWebApiController::DisplayMode displayMode,
                                          int maxSimultaneousUploads = 1);
    Q_INVOKABLE void cancelDownloads();
    Q_INVOKABLE QStringList
    uploadedProjectPaths(TavrinWebApiController::DisplayMode displayMode) const;
    Q_INVOKABLE void createLinkToProject(TavrinWebApiController::DisplayMode displayMode,
                                         bool downloadable, const QDate &endDate);
    Q_INVOKABLE void cancelUploads();
    Q_INVOKABLE void refreshProjectsList();
    Q_INVOKABLE void queryClientLogos();
    // The stored account's password for the screens, kept only in protected form.
    Q_INVOKABLE QString rememberedPassword() const;
    Q_INVOKABLE void storeRememberedPassword(const QString &password);

    Tavrin::Web::ProjectListModel *localProjects() { return &m_localProjects; }
    Tavrin::Web::ProjectListModel *webProjects() { return &m_webProjects; }
    Tavrin::Web::ProjectListModel *localAndWebProjects() { return &m_localAndWebProjects; }
    bool downloadInProgress() const { return m_downloadInProgress; }
    bool uploadInProgress() const { return m_uploadInProgress; }
    bool shareInProgress() const { return m_shareInProgress; }
    QStringList pendingUploadProjects() const;

    // A project name that can be a folder of the projects root.
    static bool isUsableFolderName(const QString &name);
    // A download replaces what stands at its target; only the same project may stand there.
    bool targetHoldsAnotherProject(const QString &target, const QString &projectId) const;

signals:
    void projectsChanged();
    void localProjectsChanged();
    void webProjectsChanged();
    void localAndWebProjectsChanged();
    void displayModeChanged();
    void downloadInProgressChanged();
    void uploadInProgressChanged();
    void shareInProgressChanged();
    void pendingUploadProjectsChanged();
    void localProjectListChanged();

private slots:
    void onProjectInfoReceived(const QList<Tavrin::Web::CProjectInfo> &projectInfoList);
    void onLoginStatusChanged();
    void onDownloadFinished(unsigned int downloadId);
    void onUploadFinished(unsigned int uploadId);
    void onDownloadTotalProgressChanged(unsigned int downloadId, int value);
    void onUploadTotalProgressChanged(unsigned int uploadId, int value);
    void onErrorOccured(Tavrin::Base::CErrorCode error);

private:
    QList<Tavrin::Web::ProjectListItem *> selectedProjects(DisplayMode displayMode) const;
    Tavrin::Web::ProjectListItem *itemFromRemote(const Tavrin::Web::CProjectInfo &info);
    void setDownloadInProgress(bool value);
    void setUploadInProgress(bool value);
    void setShareInProgress(bool value, bool notify);
    // Tells of a refused start after the call, as the facade's own errors; it cancels nothing.
    void reportErrorLater(Tavrin::Base::CErrorCode error);

    Tavrin::Web::ProjectListModel m_localProjects;
    Tavrin::Web::ProjectListModel m_webProjects;
    Tavrin::Web::ProjectListModel m_localAndWebProjects;
    Tavrin::Shared::CDirectorySizeFinder m_directorySizeFinder;
    QHash<unsigned int, QPointer<Tavrin::Web::ProjectListItem>> m_activeDownloads;
    QHash<unsigned int, QPointer<Tavrin::Web::ProjectListItem>> m_activeUploads;
    CEnumeratedProjectSource m_enumeratedProjects;
    ILocalProjectSource *m_localProjectSource = &m_enumeratedProjects;
    // The folder each running download fills, by download id.
    QHash<unsigned int, QString> m_downloadTargets;
    bool m_reportingRefusal = false;
    QObject *m_localProjectList = nullptr;
    bool m_uploadInProgress = false;
    bool m_downloadInProgress = false;
    bool m_shareInProgress = false;
};
