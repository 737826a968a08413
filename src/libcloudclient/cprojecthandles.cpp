#include "libcloudclient/cprojecthandles.h"

namespace Tavrin::Web {

void PrepareProjectToDownloadRequestHandle::processRequestFinished(const QString &,
                                                                   int networkError)
{
    const auto response = makeResponse<PrepareProjectToDownloadResponse>(QString(), networkError);
    if (response.successfulRequest())
        emit requestFinished(response);
    else
        emit errorOccurred(response.errorCode());
    deleteLater();
}

void ProjectPreparationToDownloadStatusRequestHandle::processRequestFinished(const QString &text,
                                                                             int networkError)
{
    auto response = makeResponse<ProjectPreparationToDownloadStatusResponse>(text, networkError);
    if (response.successfulRequest()) {
        response.fromXml(text);
        emit requestFinished(response);
    } else {
        emit errorOccurred(response.errorCode());
    }
    deleteLater();
}

void ProjectReadyToDownloadRequestHandle::processRequestFinished(const QString &text,
                                                                 int networkError)
{
    auto response = makeResponse<ProjectReadyToDownloadResponse>(text, networkError);
    if (response.successfulRequest()) {
        response.fromJson(text);
        emit requestFinished(response);
    } else {
        emit errorOccurred(response.errorCode());
    }
    deleteLater();
}

void CUserProjectsRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CUserProjectsResponse::fromXML));
}

void CCreateProjectLinkRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    auto response = makeResponse<CLinkProjectResponse>(text, networkError);
    if (!response.successfulRequest()) {
        emit errorOccurred(response.errorCode());
        return;
    }
    response.fromJSON(text);
    if (response.errorCode() != ErrorNone)
        emit errorOccurred(response.errorCode());
    else
        emit requestFinished(response);
}

void CSendProjectLinkRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    auto response = makeResponse<CSendLinkProjectResponse>(text, networkError);
    if (!response.successfulRequest()) {
        emit errorOccurred(response.errorCode());
        return;
    }
    response.fromJSON(text);
    if (response.errorCode() != ErrorNone)
        emit errorOccurred(response.errorCode());
    else
        emit requestFinished(response);
}

} // namespace Tavrin::Web
