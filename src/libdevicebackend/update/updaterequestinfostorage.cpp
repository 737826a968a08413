/*
 * Holds the unit's identity, tests its format and turns it into one JSON object. The setters store
 * any text they are given. Test and conversion are independent: toJsonDocument writes whatever is
 * stored, so a caller that needs well-formed values has to ask isDeviceInfoValid first.
 */
#include "libdevicebackend/update/updaterequestinfostorage.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace Velk::Backend {

UpdateRequestInfoStorage &UpdateRequestInfoStorage::operator=(const UpdateRequestInfoStorage &other)
{
    if (this == &other)
        return *this;
    m_deviceSerialnumber = other.m_deviceSerialnumber;
    m_deviceHwFingerprint = other.m_deviceHwFingerprint;
    m_deviceVersion = other.m_deviceVersion;
    m_product = other.m_product;
    return *this;
}

void UpdateRequestInfoStorage::setDeviceSerialnumber(const QString &serialnumber)
{
    if (serialnumber != m_deviceSerialnumber)
        m_deviceSerialnumber = serialnumber;
}

void UpdateRequestInfoStorage::setDeviceHwFingerprint(const QString &fingerprint)
{
    if (fingerprint != m_deviceHwFingerprint)
        m_deviceHwFingerprint = fingerprint;
}

void UpdateRequestInfoStorage::setDeviceVersion(const QString &version)
{
    if (version != m_deviceVersion)
        m_deviceVersion = version;
}

QJsonDocument UpdateRequestInfoStorage::toJsonDocument() const
{
    // The object has the same six keys whatever was set; a text that was not set goes out as an
    // empty string, not as a missing key.
    QJsonObject object;
    object.insert(QStringLiteral("HwFingerprint"), m_deviceHwFingerprint);
    object.insert(QStringLiteral("Product"), QStringLiteral("RT850 Device Software"));
    object.insert(QStringLiteral("ProductId"), m_product);
    object.insert(QStringLiteral("Serialnumber"), m_deviceSerialnumber);
    object.insert(QStringLiteral("TypeId"), 30);
    object.insert(QStringLiteral("Version"), m_deviceVersion);
    return QJsonDocument(object);
}

// Looks at the serial number and the fingerprint only, not at version or product. "5981234" fits
// the serial pattern, "598123" is one digit short.
bool UpdateRequestInfoStorage::isDeviceInfoValid() const
{
    // Anchored on the whole text: "$" alone would also take a trailing line feed.
    static const QRegularExpression serial(
            QRegularExpression::anchoredPattern(QStringLiteral("598[0-9]{4}")));
    static const QRegularExpression fingerprint(
            QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    // \d would also take other scripts' digits; the service knows only ASCII ones.
    for (const QChar c : m_deviceHwFingerprint) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // An empty fingerprint passes the loop above without a single comparison; it fails here,
    // because the pattern wants at least one digit.
    return serial.match(m_deviceSerialnumber).hasMatch()
           && fingerprint.match(m_deviceHwFingerprint).hasMatch();
}

} // namespace Velk::Backend
