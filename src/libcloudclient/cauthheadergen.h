#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QByteArray>

namespace Tavrin::Web {

class LIBCLOUDCLIENT_EXPORT CAuthHeaderGen
{
public:
    CAuthHeaderGen() = delete;

    // Base64 of HMAC-SHA256 (RFC 2104); the key is used as given, not decoded.
    static QByteArray generateHmacSha256(const QByteArray &key, const QByteArray &message);
};

} // namespace Tavrin::Web
