/*
 * Keeps the last cloud login as three separate text values in the application settings. Each call
 * goes straight to the CApplicationSettings instance, so nothing is cached here. Only the password
 * passes through SettingsSecret, on the way in and on the way out.
 */
#include "libcloudclient/cwebaccountsettings.h"

#include "libsettings/capplicationsettings.h"
#include "libsettings/settingssecret.h"

namespace Tavrin::Web {

namespace {

const QString userKey = QStringLiteral("LastWebUser");
const QString passwordKey = QStringLiteral("LastWebPass");
const QString statusKey = QStringLiteral("LastWebLoginStatus");

} // namespace

QString CWebAccountSettings::lastUser()
{
    return CApplicationSettings::instance()->getCustomSetting(userKey, QString());
}

void CWebAccountSettings::setLastUser(const QString &user)
{
    CApplicationSettings::instance()->setCustomSetting(userKey, user);
}

QString CWebAccountSettings::rememberedPassword()
{
    const QString stored =
            CApplicationSettings::instance()->getCustomSetting(passwordKey, QString());
    // The check comes first, so reveal() is not handed the empty default of an unset key.
    return SettingsSecret::isProtected(stored) ? SettingsSecret::reveal(stored) : QString();
}

void CWebAccountSettings::setRememberedPassword(const QString &password)
{
    CApplicationSettings::instance()->setCustomSetting(passwordKey,
                                                       SettingsSecret::protect(password));
}

QString CWebAccountSettings::lastLoginStatus()
{
    // A login that was never recorded reads as "0", the text a failed one writes, so callers
    // cannot tell the two apart.
    return CApplicationSettings::instance()->getCustomSetting(statusKey, QStringLiteral("0"));
}

void CWebAccountSettings::setLastLoginStatus(bool success)
{
    CApplicationSettings::instance()->setCustomSetting(statusKey, success ? QStringLiteral("1")
                                                                          : QStringLiteral("0"));
}

} // namespace Tavrin::Web
