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
    readOrReportError(text, networkError, &ProjectPreparationToDownloadStatusResponse::fromXml,
                      [this](const auto &response) { emit requestFinished(response); });
    deleteLater();
}

// A reply that is no JSON still finishes, carrying its error.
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
    readOrReportError(text, networkError, &CLinkProjectResponse::fromJSON,
                      [this](const auto &response) { emit requestFinished(response); });
}

void CSendProjectLinkRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    readOrReportError(text, networkError, &CSendLinkProjectResponse::fromJSON,
                      [this](const auto &response) { emit requestFinished(response); });
}

} // namespace Tavrin::Web
