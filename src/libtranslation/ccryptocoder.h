#pragma once

#include "libtranslation/libtranslation_export.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Tavrin::Translation {

class CCryptoCoderPrivate;

// Deciphers (and, for preparing files, enciphers) the text cells of the translation file.
// The key and IV are derived once at construction; an object is used by one thread at a time.
class LIBTRANSLATION_EXPORT CCryptoCoder
{
public:
    // Uses the default key material: the pass phrase and salt the build was configured with,
    // unless replaced (tests and tools that prepare files use their own pair).
    CCryptoCoder();
    CCryptoCoder(const QByteArray &passPhrase, const QByteArray &salt);
    ~CCryptoCoder();
    CCryptoCoder(const CCryptoCoder &) = delete;
    CCryptoCoder &operator=(const CCryptoCoder &) = delete;

    static void setDefaultKeyMaterial(const QByteArray &passPhrase, const QByteArray &salt);

    QString decrypt(const QByteArray &cipherText) const;
    QByteArray encrypt(const QString &text) const;

private:
    std::unique_ptr<CCryptoCoderPrivate> d;
};

} // namespace Tavrin::Translation
