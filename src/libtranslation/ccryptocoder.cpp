#include "libtranslation/ccryptocoder.h"

#include "libtranslation/translationcipherconfig.h"

#include <QMutex>
#include <QMutexLocker>

#include <botan/base64.h>
#include <botan/cipher_mode.h>
#include <botan/pbkdf.h>
#include <botan/secmem.h>

namespace Tavrin::Translation {

class CCryptoCoderPrivate
{
public:
    Botan::secure_vector<uint8_t> key;
    Botan::secure_vector<uint8_t> iv;
};

namespace {

const size_t keyLength = 32;
const size_t ivLength = 16;
const size_t iterations = 1000;

struct KeyMaterial
{
    QByteArray passPhrase = QByteArray(CORVANE_TRANSLATION_PASSPHRASE);
    QByteArray salt = QByteArray(CORVANE_TRANSLATION_SALT);
};

QMutex keyMaterialMutex;

KeyMaterial &defaultKeyMaterial()
{
    static KeyMaterial material;
    return material;
}

KeyMaterial currentKeyMaterial()
{
    QMutexLocker locker(&keyMaterialMutex);
    return defaultKeyMaterial();
}

} // namespace

void CCryptoCoder::setDefaultKeyMaterial(const QByteArray &passPhrase, const QByteArray &salt)
{
    QMutexLocker locker(&keyMaterialMutex);
    defaultKeyMaterial() = KeyMaterial{passPhrase, salt};
}

CCryptoCoder::CCryptoCoder()
    : CCryptoCoder(currentKeyMaterial().passPhrase, currentKeyMaterial().salt)
{ }

CCryptoCoder::CCryptoCoder(const QByteArray &passPhrase, const QByteArray &salt)
    : d(new CCryptoCoderPrivate)
{
    Botan::secure_vector<uint8_t> derived(keyLength + ivLength);
    const std::unique_ptr<Botan::PBKDF> pbkdf = Botan::PBKDF::create_or_throw("PBKDF2(SHA-1)");
    pbkdf->pbkdf_iterations(derived.data(), derived.size(),
                            std::string(passPhrase.constData(), size_t(passPhrase.size())),
                            reinterpret_cast<const uint8_t *>(salt.constData()),
                            size_t(salt.size()), iterations);
    d->key.assign(derived.begin(), derived.begin() + keyLength);
    d->iv.assign(derived.begin() + keyLength, derived.end());
}

CCryptoCoder::~CCryptoCoder() = default;

QString CCryptoCoder::decrypt(const QByteArray &cipherText) const
{
    if (cipherText.isEmpty())
        return QString();
    try {
        // White space between the characters is skipped; anything else outside the alphabet throws.
        Botan::secure_vector<uint8_t> buffer = Botan::base64_decode(
                std::string(cipherText.constData(), size_t(cipherText.size())), true);
        const auto cipher =
                Botan::Cipher_Mode::create_or_throw("AES-256/CBC/PKCS7", Botan::DECRYPTION);
        cipher->set_key(d->key);
        cipher->start(d->iv);
        cipher->finish(buffer);
        const int units = int(buffer.size() / 2); // an odd last byte is dropped
        QString text(units, Qt::Uninitialized);
        for (int i = 0; i < units; ++i)
            text[i] = QChar(ushort(buffer[2 * i] | (buffer[2 * i + 1] << 8)));
        return text;
    } catch (const std::exception &) {
        return QString();
    }
}

QByteArray CCryptoCoder::encrypt(const QString &text) const
{
    if (text.isEmpty())
        return QByteArray();
    try {
        Botan::secure_vector<uint8_t> buffer;
        buffer.reserve(size_t(text.size()) * 2 + ivLength);
        for (const QChar c : text) {
            buffer.push_back(uint8_t(c.unicode() & 0xff));
            buffer.push_back(uint8_t(c.unicode() >> 8));
        }
        const auto cipher =
                Botan::Cipher_Mode::create_or_throw("AES-256/CBC/PKCS7", Botan::ENCRYPTION);
        cipher->set_key(d->key);
        cipher->start(d->iv);
        cipher->finish(buffer);
        return QByteArray::fromStdString(Botan::base64_encode(buffer));
    } catch (const std::exception &) {
        return QByteArray();
    }
}

} // namespace Tavrin::Translation
