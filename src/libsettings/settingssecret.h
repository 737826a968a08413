#pragma once

#include "libsettings/libsettings_export.h"

#include <QString>

// Keeps a secret setting out of the settings file in clear text. The protected form is
// "enc1:" + Base64(nonce, cipher text, HMAC-SHA-256 tag), keyed by a random key kept in a
// file of its own beside the user settings file, readable by its owner only.
class LIBSETTINGS_EXPORT SettingsSecret
{
public:
    SettingsSecret() = delete;

    static QString protect(const QString &secret);
    // The clear text of a protected value; a value stored in clear text by an earlier version
    // comes back as it is. An empty text when the value cannot be opened.
    static QString reveal(const QString &stored);
    static bool isProtected(const QString &stored);
    static QString keyFilePath();
};
