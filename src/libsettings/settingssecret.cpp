/*
 * Encrypts and authenticates short setting texts with one random 32-byte key that loadKey finds,
 * moves or creates on demand. protect() makes a fresh nonce, XORs the text with a hash-based key
 * stream and appends a tag over nonce and cipher text; reveal() checks that tag before it decrypts
 * anything. A mutex covers the key file work in loadKey and changes to the configured path.
 * Failures come back as an empty string, not as an error code.
 */
#include "libsettings/settingssecret.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"
#include "libmisc/wholefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

using Tavrin::Logging::CLogger;

namespace {

const QString prefix = QStringLiteral("enc1:");
const int keySize = 32;
const int nonceSize = 16;
const int tagSize = 32;

// Fills whole 32-bit words: 32 bytes take 8 words, 16 take 4. The count must be a multiple of 4,
// as the buffer starts uninitialized and a remainder would not be filled.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), count / 4);
    return bytes;
}

QString &configuredKeyFilePath()
{
    static QString path;
    return path;
}

QMutex &keyMutex()
{
    static QMutex mutex;
    return mutex;
}

// A file that cannot be opened, or that yields anything but exactly 32 bytes, counts as no key;
// callers test for an empty result.
QByteArray readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray key = Tavrin::Misc::readBounded(file, keySize);
    return key.size() == keySize ? key : QByteArray();
}

bool writeKeyFile(const QString &path, const QByteArray &key)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Noted before mkpath, because only a folder made here gets owner-only permissions; an
    // existing one keeps what it has.
    const bool fresh = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return false;
    if (fresh)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
    return bool(Tavrin::Misc::WholeFile::save(path, [&key](QSaveFile &out) {
        // Narrowed before the key bytes are written, so they do not sit in a file that others can
        // read.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return out.write(key) == qint64(key.size());
    }));
}

// The unit's key; a key still beside the settings file moves to the key's own place first
// (written there before it goes here, so an interruption loses nothing).
QByteArray loadKey(bool create)
{
    // Held from the first read to the last write: two threads that both find no key would
    // otherwise each create one, and values protected with the overwritten key could not be opened
    // again.
    QMutexLocker lock(&keyMutex());
    const QString path = SettingsSecret::keyFilePath();
    const QString legacyPath = SettingsSecret::legacyKeyFilePath();
    const QByteArray key = readKeyFile(path);
    const QByteArray legacyKey = readKeyFile(legacyPath);
    if (!key.isEmpty()) {
        // A differing key beside the settings file is kept, since reveal() may still need it for
        // values from a restored settings file.
        if (legacyKey == key)
            QFile::remove(legacyPath);
        return key;
    }
    if (!legacyKey.isEmpty()) {
        if (writeKeyFile(path, legacyKey)) {
            QFile::remove(legacyPath);
            CLogger::logMessage(CLogger::Info, QStringLiteral("ApplicationSettings"),
                                QStringLiteral("The settings key moved out of the settings "
                                               "folder"));
        }
        // Returned even if the move failed; the old file is then still in place and the next call
        // tries again.
        return legacyKey;
    }
    // Reading passes false: a new key could not open an existing value, so none is made for it.
    if (!create)
        return QByteArray();
    const QByteArray fresh = randomBytes(keySize);
    // A key that could not be stored is not handed out, as nothing protected with it could be
    // opened later.
    if (!writeKeyFile(path, fresh)) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("ApplicationSettings"),
                            QStringLiteral("Cannot create the settings key file"));
        return QByteArray();
    }
    return fresh;
}

// SHA-256 in counter mode as the key stream; XOR is its own inverse.
QByteArray applyKeyStream(const QByteArray &key, const QByteArray &nonce, const QByteArray &data)
{
    QByteArray out = data;
    QByteArray block;
    // Byte i uses block i / 32 at offset i % 32: byte 40 takes offset 8 of the block hashed with
    // counter 1. The counter enters as its raw four bytes in memory, so its type and byte order
    // are part of the stored format.
    for (int i = 0; i < out.size(); ++i) {
        if (i % 32 == 0) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            const quint32 counter = quint32(i / 32);
            hash.addData(key);
            hash.addData(nonce);
            hash.addData(reinterpret_cast<const char *>(&counter), sizeof counter);
            block = hash.result();
        }
        out[i] = char(out.at(i) ^ block.at(i % 32));
    }
    return out;
}

QByteArray tagFor(const QByteArray &key, const QByteArray &nonceAndCipher)
{
    return QMessageAuthenticationCode::hash(nonceAndCipher, key, QCryptographicHash::Sha256);
}

} // namespace

// Takes no lock itself: loadKey calls it with the mutex already held, and locking that
// non-recursive mutex again would deadlock.
QString SettingsSecret::keyFilePath()
{
    const QString &configured = configuredKeyFilePath();
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Ostrel/Tavrin Merivane/keys/settings.key");
}

// An empty path brings back the default location. A key already stored at the previous path is not
// moved along.
void SettingsSecret::setKeyFilePath(const QString &path)
{
    QMutexLocker lock(&keyMutex());
    configuredKeyFilePath() = path;
}

QString SettingsSecret::legacyKeyFilePath()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    // Only the last suffix is exchanged: "a.b.conf" gives "a.b.key" in the same folder.
    const QFileInfo info(settings.fileName());
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
           + QStringLiteral(".key");
}

bool SettingsSecret::isProtected(const QString &stored)
{
    return stored.startsWith(prefix);
}

QString SettingsSecret::protect(const QString &secret)
{
    if (secret.isEmpty())
        return QString();
    const QByteArray key = loadKey(true);
    if (key.isEmpty())
        return QString(); // better lost than stored in clear text
    // Each value needs its own nonce; with a repeated one, two texts would share a key stream and
    // the XOR of their cipher texts would equal that of the texts.
    const QByteArray nonce = randomBytes(nonceSize);
    const QByteArray body = nonce + applyKeyStream(key, nonce, secret.toUtf8());
    // A 5-byte secret gives 16 + 5 + 32 = 53 bytes, which is 72 Base64 characters, or 77 with the
    // prefix.
    return prefix + QString::fromLatin1((body + tagFor(key, body)).toBase64());
}

QString SettingsSecret::reveal(const QString &stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(prefix.size()).toLatin1());
    const QByteArray key = loadKey(false);
    // 48 bytes are the least a nonce and a tag take up; anything shorter cannot be split below.
    if (key.isEmpty() || raw.size() < nonceSize + tagSize)
        return QString();
    const QByteArray body = raw.left(raw.size() - tagSize);
    if (tagFor(key, body) != raw.right(tagSize)) {
        // A settings file restored from an older copy may still hold its key beside it.
        const QByteArray legacyKey = readKeyFile(legacyKeyFilePath());
        if (!legacyKey.isEmpty() && tagFor(legacyKey, body) == raw.right(tagSize)) {
            return QString::fromUtf8(
                    applyKeyStream(legacyKey, body.left(nonceSize), body.mid(nonceSize)));
        }
        CLogger::logMessage(
                CLogger::Warning, QStringLiteral("ApplicationSettings"),
                QStringLiteral("A protected setting cannot be opened with this unit's key"));
        return QString();
    }
    return QString::fromUtf8(applyKeyStream(key, body.left(nonceSize), body.mid(nonceSize)));
}
