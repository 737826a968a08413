#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QString>

namespace Tavrin::Web {

// The cloud account last used, in the settings store: "LastWebUser", "LastWebPass" (only ever
// in the protected form of the settings store, the one "TavrinWebUserPass" uses) and
// "LastWebLoginStatus". Callable from any thread.
class LIBCLOUDCLIENT_EXPORT CWebAccountSettings
{
public:
    CWebAccountSettings() = delete;

    static QString lastUser();
    static void setLastUser(const QString &user);
    // The remembered password; empty when none is, or when the stored text cannot be opened
    // (a value in clear text included).
    static QString rememberedPassword();
    // An empty password forgets the remembered one.
    static void setRememberedPassword(const QString &password);
    static QString lastLoginStatus();
    static void setLastLoginStatus(bool success);
};

} // namespace Tavrin::Web
