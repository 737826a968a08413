#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Velk::Backend {

// Where the update service is and where packages may come from. A package address from the
// service's answer is fetched only over https from the service's own host or a host of the
// configured list, so a forged answer cannot point the unit at any server.
class LIBDEVICEBACKEND_EXPORT UpdateService
{
public:
    UpdateService() = delete;

    // Setting "VELK_UPDATE_SERVICE_URL": the base address, path "/api/".
    static QString baseUrl();
    // Setting "VELK_UPDATE_PACKAGE_HOSTS": further package hosts, separated by commas.
    static QStringList packageHosts();
    static bool isAllowedPackageUrl(const QUrl &url);
};

} // namespace Velk::Backend
