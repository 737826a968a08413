#pragma once

#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/units/distanceunit.h"

#include <QLocale>
#include <QMutex>
#include <QObject>

namespace Tavrin::Shared {

// The device locale and the locale in force (the project locale while one is set).
// One object per process, created on first use; changed and signalling only in the GUI
// thread; locale and distanceUnitType may be read from any thread.
class LIBSHAREDBASE_EXPORT GlobalLocaleData : public QObject
{
    Q_OBJECT
public:
    static GlobalLocaleData *instance();
    ~GlobalLocaleData() override;

    QLocale locale() const;
    Tavrin::Base::DistanceUnit distanceUnitType() const;
    QString catalogTemplateColumnUnit(const QString &boundColumn) const;
    void setDefaultLocale(QLocale locale);
    void setDeviceLocale(QLocale locale);

signals:
    void localeChanged();

private slots:
    void projectLocaleChanged();

private:
    GlobalLocaleData();
    QLocale deviceLocale() const;

    static GlobalLocaleData *m_pInstance;

    QLocale m_deviceLocale;
    mutable QMutex m_mutex;
};

} // namespace Tavrin::Shared
