/*
 * Reads the service address and the extra package hosts from the application settings and decides
 * from them whether a package may be fetched from a URL. Nothing is kept here between calls.
 */
#include "libdevicebackend/update/updateservice.h"

#include "libsettings/capplicationsettings.h"

namespace Velk::Backend {

QString UpdateService::baseUrl()
{
    const QString fallback = QStringLiteral("https://update.velk.invalid/api/");
    CApplicationSettings *settings = CApplicationSettings::instance();
    QString url = settings ? settings->getCustomSetting(QStringLiteral("VELK_UPDATE_SERVICE_URL"),
                                                        fallback)
                           : fallback;
    // Relative names are resolved against the last slash: "check" on ".../api/" gives
    // ".../api/check", on ".../api" it would replace "api".
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QStringList UpdateService::packageHosts()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    const QString list = settings ? settings->getCustomSetting(
                                 QStringLiteral("VELK_UPDATE_PACKAGE_HOSTS"), QString())
                                  : QString();
    QStringList hosts;
    for (const QString &host : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // SkipEmptyParts leaves parts made of blanks: "A.example, ,b.example" yields "a.example"
        // and "b.example".
        if (!host.trimmed().isEmpty())
            hosts.append(host.trimmed().toLower());
    }
    return hosts;
}

bool UpdateService::isAllowedPackageUrl(const QUrl &url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    // Hosts are compared whole and in lower case, so a listed "example.com" does not admit
    // "cdn.example.com".
    const QString host = url.host().toLower();
    if (host == QUrl(baseUrl()).host().toLower())
        return true;
    return packageHosts().contains(host);
}

} // namespace Velk::Backend
