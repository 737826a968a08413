#pragma once

#include "libsettings/libsettings_export.h"

#include <QString>

// Keeps a secret setting out of the settings file in clear text. The protected form is
// "enc1:" + Base64(nonce, cipher text, HMAC-SHA-256 tag), keyed by a random key kept in a
// file of its own, readable by its owner only, in the unit's data folder and never in the
// settings folder: a copy of the settings (a backup on a stick included) reveals nothing.
// A key that an earlier version kept beside the settings file moves to its new place the
// first time it is needed. Callable from any thread.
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
    // Where the key lives; by default under the user's data folder (XDG data home).
    static void setKeyFilePath(const QString &path);
    // Where an earlier version kept the key: beside the user settings file.
    static QString legacyKeyFilePath();
};
