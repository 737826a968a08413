/*
 * Computes a keyed SHA-256 digest as 44 Base64 characters; Qt's hash() takes the message before
 * the key.
 */
#include "libcloudclient/cauthheadergen.h"

#include <QMessageAuthenticationCode>

namespace Tavrin::Web {

QByteArray CAuthHeaderGen::generateHmacSha256(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toBase64();
}

} // namespace Tavrin::Web
