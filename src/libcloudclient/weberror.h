#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QMetaType>

namespace Tavrin::Web {

// The cloud client's own error values; they leave the client only as a CErrorCode.
enum Error {
    ErrorNone = 0,
    ErrorTimeOut = 1,
    ErrorServer = 2,
    ErrorAuthentication = 3,
    ErrorCancelled = 4,
    ErrorInvalidResponse = 5,
    ErrorFileAccess = 6,
    ErrorInvalidProjectData = 7,
    ErrorCreatePath = 8,
    ErrorFileWrite = 10,
    ErrorInvalidParameter = 11,
    ErrorUnknown = 13,
    ErrorPreparationFailed = 14,
    ErrorBrevantProject = 15,
};

// Registers Error under "Tavrin::Web::Error", once per process.
LIBCLOUDCLIENT_EXPORT void registerErrorMetaType();

} // namespace Tavrin::Web

Q_DECLARE_METATYPE(Tavrin::Web::Error)
