/*
 * Supplies the cloud addresses, the certificate file and the request timeout, taking each from the
 * settings where usable and from built-in defaults otherwise. The constructor sets the defaults
 * alone; fromSettings() then overlays what the settings hold. Addresses have to pass
 * isHttpsBase(), so a mistyped one is logged and replaced.
 */
#include "libcloudclient/ccloudendpoints.h"

#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"

#include <QUrl>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace {

// Plain character constants need no run-time construction, so they are ready even for an object
// built during static initialization.
const char *const defaultServiceUrl = "https://service.tavrin.cloud/tavrinservice/";
const char *const defaultWebUrl = "https://web.tavrin.cloud/";
const char *const defaultServiceUrlUat = "https://service-uat.tavrin.cloud/tavrinservice/";
const char *const defaultWebUrlUat = "https://web-uat.tavrin.cloud/";

// Only absolute HTTPS bases are taken; anything else falls back to the built-in address.
QString readBase(const char *key, const char *fallback)
{
    const QString value = CApplicationSettings::instance()->getCustomSetting(
            QLatin1String(key), QLatin1String(fallback));
    if (CCloudEndpoints::isHttpsBase(value))
        return value;
    // The message names the settings key, which tells an administrator which entry to correct.
    CLogger::logMessage(CLogger::Error, QStringLiteral("NetworkRequestBuilder"),
                        QStringLiteral("Ignoring cloud address that is not an absolute HTTPS "
                                       "address ending in \"/\": ")
                                + QLatin1String(key));
    return QLatin1String(fallback);
}

} // namespace

CCloudEndpoints::CCloudEndpoints()
    : serviceUrl(QLatin1String(defaultServiceUrl)),
      webUrl(QLatin1String(defaultWebUrl)),
      serviceUrlUat(QLatin1String(defaultServiceUrlUat)),
      webUrlUat(QLatin1String(defaultWebUrlUat))
{ }

CCloudEndpoints CCloudEndpoints::fromSettings()
{
    CCloudEndpoints endpoints;
    endpoints.serviceUrl = readBase("TavrinServiceUrl", defaultServiceUrl);
    endpoints.webUrl = readBase("TavrinWebUrl", defaultWebUrl);
    endpoints.serviceUrlUat = readBase("TavrinServiceUrlUat", defaultServiceUrlUat);
    endpoints.webUrlUat = readBase("TavrinWebUrlUat", defaultWebUrlUat);
    CApplicationSettings *settings = CApplicationSettings::instance();
    endpoints.uatMarkerDirectory =
            settings->getCustomSetting(QStringLiteral("TavrinCloudUatMarkerDir"), QString());
    endpoints.caCertificatesFile =
            settings->getCustomSetting(QStringLiteral("TavrinCloudCaCertificates"), QString());
    bool ok = false;
    const int timeoutMs = settings->getCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"),
                                                     QString::number(DefaultRequestTimeoutMs))
                                  .toInt(&ok);
    // Text that is not a number, a value too large for int, zero and negatives all leave the
    // default of 60000 in place.
    if (ok && timeoutMs > 0)
        endpoints.requestTimeoutMs = timeoutMs;
    return endpoints;
}

bool CCloudEndpoints::isHttpsBase(const QString &address)
{
    // Strict mode rejects malformed addresses that QUrl would otherwise try to repair.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
           && address.endsWith(QLatin1Char('/'));
}

QList<QSslCertificate> CCloudEndpoints::caCertificates() const
{
    if (caCertificatesFile.isEmpty())
        return {};
    // The file is read again on each call, as nothing is cached; one PEM file may hold several
    // certificates.
    return QSslCertificate::fromPath(caCertificatesFile, QSsl::Pem);
}

} // namespace Tavrin::Web
