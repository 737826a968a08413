#include "libcloudclient/cresponse.h"

#include <QNetworkReply>

namespace Tavrin::Web {

CResponseData::~CResponseData() = default;
CResponse::~CResponse() = default;

void CResponse::handleErrorCodes(int networkError)
{
    CResponseData *record = data();
    record->successfulRequest = false;
    switch (networkError) {
    case QNetworkReply::NoError:
        record->errorCode = ErrorNone;
        record->successfulRequest = true;
        break;
    case QNetworkReply::TimeoutError:
        record->errorCode = ErrorTimeOut;
        break;
    case QNetworkReply::OperationCanceledError:
        record->errorCode = ErrorCancelled;
        record->cancelled = true;
        break;
    case QNetworkReply::AuthenticationRequiredError:
        record->errorCode = ErrorAuthentication;
        break;
    case QNetworkReply::InternalServerError:
        record->errorCode = ErrorServer;
        break;
    default:
        record->errorCode = ErrorUnknown;
        break;
    }
}

} // namespace Tavrin::Web
