#pragma once

#include "libcloudclient/libcloudclient_export.h"
#include "libcloudclient/weberror.h"

#include <QSharedData>
#include <QSharedDataPointer>

namespace Tavrin::Web {

// Outcome of one request, shared by every response record.
class LIBCLOUDCLIENT_EXPORT CResponseData : public QSharedData
{
public:
    virtual ~CResponseData();

    Error errorCode = ErrorNone;
    bool cancelled = false;
    bool successfulRequest = true;
};

// Base of every response: a small value that carries the mapped network outcome. Responses
// are created, read and destroyed on the cloud worker thread and travel in queued signals.
class LIBCLOUDCLIENT_EXPORT CResponse
{
public:
    virtual ~CResponse();

    virtual const CResponseData *data() const = 0;
    virtual CResponseData *data() = 0;

    bool successfulRequest() const { return data()->successfulRequest; }
    bool cancelled() const { return data()->cancelled; }
    Error errorCode() const { return data()->errorCode; }

    // Maps a QNetworkReply::NetworkError number; never clears the cancelled flag.
    void handleErrorCodes(int networkError);
};

// The implicitly shared record of a response type (copies share until one writes).
template<class Data>
class CSharedResponse : public CResponse
{
public:
    CSharedResponse() : d(new Data) { }
    const CResponseData *data() const override { return d.constData(); }
    CResponseData *data() override { return d.data(); }

protected:
    QSharedDataPointer<Data> d;
};

} // namespace Tavrin::Web
