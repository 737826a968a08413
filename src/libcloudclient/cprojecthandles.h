#pragma once

#include "libcloudclient/cprojectresponses.h"
#include "libcloudclient/crequesthandle.h"

// Handles of the project list, share links, download preparation and snapshot logs.
namespace Tavrin::Web {

// Releases itself after its reply.
class LIBCLOUDCLIENT_EXPORT PrepareProjectToDownloadRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    PrepareProjectToDownloadRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::PrepareProjectToDownloadResponse response);
};

// Releases itself after its reply.
class LIBCLOUDCLIENT_EXPORT ProjectPreparationToDownloadStatusRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    ProjectPreparationToDownloadStatusRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::ProjectPreparationToDownloadStatusResponse response);
};

// Releases itself after its reply.
class LIBCLOUDCLIENT_EXPORT ProjectReadyToDownloadRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    ProjectReadyToDownloadRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::ProjectReadyToDownloadResponse response);
};

class LIBCLOUDCLIENT_EXPORT CUserProjectsRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CUserProjectsRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CUserProjectsResponse response);
};

class LIBCLOUDCLIENT_EXPORT CCreateProjectLinkRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CCreateProjectLinkRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CLinkProjectResponse response);
};

class LIBCLOUDCLIENT_EXPORT CSendProjectLinkRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CSendProjectLinkRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CSendLinkProjectResponse response);
};

// Only owns the snapshot-log reply and logs its network error.
class LIBCLOUDCLIENT_EXPORT OmbrixLogsRequestHandle : public CRequestHandle
{ };

} // namespace Tavrin::Web
