#include "libsettings/settingssecret.h"

#include "liblogging/clogger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>

using Tavrin::Logging::CLogger;

namespace {

const QString prefix = QStringLiteral("enc1:");
const int keySize = 32;
const int nonceSize = 16;
const int tagSize = 32;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), count / 4);
    return bytes;
}

QByteArray loadKey(bool create)
{
    QFile file(SettingsSecret::keyFilePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == keySize)
            return key;
    }
    if (!create)
        return QByteArray();
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray key = randomBytes(keySize);
    QSaveFile out(SettingsSecret::keyFilePath());
    if (!out.open(QIODevice::WriteOnly)) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("ApplicationSettings"),
                            QStringLiteral("Cannot create the settings key file"));
        return QByteArray();
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    if (!out.commit())
        return QByteArray();
    return key;
}

// SHA-256 in counter mode as the key stream; XOR is its own inverse.
QByteArray applyKeyStream(const QByteArray &key, const QByteArray &nonce, const QByteArray &data)
{
    QByteArray out = data;
    QByteArray block;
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

QString SettingsSecret::keyFilePath()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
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
    const QByteArray nonce = randomBytes(nonceSize);
    const QByteArray body = nonce + applyKeyStream(key, nonce, secret.toUtf8());
    return prefix + QString::fromLatin1((body + tagFor(key, body)).toBase64());
}

QString SettingsSecret::reveal(const QString &stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(prefix.size()).toLatin1());
    const QByteArray key = loadKey(false);
    if (key.isEmpty() || raw.size() < nonceSize + tagSize)
        return QString();
    const QByteArray body = raw.left(raw.size() - tagSize);
    if (tagFor(key, body) != raw.right(tagSize)) {
        CLogger::logMessage(
                CLogger::Warning, QStringLiteral("ApplicationSettings"),
                QStringLiteral("A protected setting cannot be opened with this unit's key"));
        return QString();
    }
    return QString::fromUtf8(applyKeyStream(key, body.left(nonceSize), body.mid(nonceSize)));
}
