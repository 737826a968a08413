#pragma once

#include "libsharedbase/locale/globallocaledata.h"

#include <QLocale>
#include <QObject>
#include <QQmlContext>

// The unit's locale, changed as the settings change it while the program runs: its number
// format and its units of length.
class DeviceLocaleFixture : public QObject
{
    Q_OBJECT

public:
    void publish(QQmlContext *context)
    {
        context->setContextProperty(QStringLiteral("deviceLocale"), this);
    }

    Q_INVOKABLE void set(const QString &code)
    {
        Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(QLocale(code));
    }
};
