/*
 * Handle of a request whose text reply becomes a CBeginUploadProjectResponse, returned by sync()
 * to a waiting caller or emitted with requestFinished when the reply is processed.
 */
#pragma once

#include "libcloudclient/crequesthandle.h"
#include "libcloudclient/ctransferresponses.h"

namespace Tavrin::Web {

class LIBCLOUDCLIENT_EXPORT CBeginUploadProjectRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CBeginUploadProjectRequestHandle() = default;

    CBeginUploadProjectResponse sync(int timeoutMs);
    void processRequestFinished(const QString &text, int networkError) override;

signals:
    void requestFinished(Tavrin::Web::CBeginUploadProjectResponse response);
};

} // namespace Tavrin::Web
