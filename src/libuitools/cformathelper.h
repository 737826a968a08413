#pragma once

#include "libuitools/libuitools_export.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QTime>
#include <QVariant>

namespace Tavrin::UiTools {

// Locale-aware texts and unit conversions for QML, in the locale and distance unit in force.
class LIBUITOOLS_EXPORT CFormatHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QLocale currentLocale READ currentLocale NOTIFY currentLocaleChanged)
    Q_PROPERTY(bool APStyle READ APStyle NOTIFY currentLocaleChanged)
    Q_PROPERTY(QString currentLocaleName READ currentLocaleName NOTIFY currentLocaleChanged)
    Q_PROPERTY(QString tempUnits_C MEMBER m_tempUnits_C CONSTANT)
    Q_PROPERTY(QString tempUnits_F MEMBER m_tempUnits_F CONSTANT)
    Q_PROPERTY(QString speedUnits_m_per_sec MEMBER m_speedUnits_m_per_sec CONSTANT)
    Q_PROPERTY(QString speedUnits_ft_per_sec MEMBER m_speedUnits_ft_per_sec CONSTANT)
    Q_PROPERTY(QString speedUnits_inch_per_sec MEMBER m_speedUnits_inch_per_sec CONSTANT)
    Q_PROPERTY(QString speedUnits_m_per_min MEMBER m_speedUnits_m_per_min CONSTANT)
    Q_PROPERTY(QString speedUnits_ft_per_min MEMBER m_speedUnits_ft_per_min CONSTANT)
    Q_PROPERTY(QString speedUnits_inch_per_min MEMBER m_speedUnits_inch_per_min CONSTANT)
    Q_PROPERTY(QString speedUnits_cm_per_sec MEMBER m_speedUnits_cm_per_sec CONSTANT)
    Q_PROPERTY(QString angleUnits_hour MEMBER m_angleUnits_hour CONSTANT)
    Q_PROPERTY(QString angleUnits_degree MEMBER m_angleUnits_degree CONSTANT)
    Q_PROPERTY(QString angleUnits_percent MEMBER m_angleUnits_percent CONSTANT)
    Q_PROPERTY(QString pressureUnits_mbar MEMBER m_pressureUnits_mbar CONSTANT)
    Q_PROPERTY(QString pressureUnits_atm MEMBER m_pressureUnits_atm CONSTANT)
    Q_PROPERTY(QString pressureUnits_pa MEMBER m_pressureUnits_pa CONSTANT)
    Q_PROPERTY(QString distanceUnits_m MEMBER m_distanceUnits_m CONSTANT)
    Q_PROPERTY(QString distanceUnits_ft MEMBER m_distanceUnits_ft CONSTANT)
    Q_PROPERTY(QString distanceUnits_inch MEMBER m_distanceUnits_inch CONSTANT)
    Q_PROPERTY(QString distanceUnits_m_singlePrec MEMBER m_distanceUnits_m_singlePrec CONSTANT)
    Q_PROPERTY(QString distanceUnits_ft_singlePrec MEMBER m_distanceUnits_ft_singlePrec CONSTANT)
    Q_PROPERTY(
            QString distanceUnits_inch_singlePrec MEMBER m_distanceUnits_inch_singlePrec CONSTANT)
    Q_PROPERTY(QString distanceUnits_m_doublePrec MEMBER m_distanceUnits_m_doublePrec CONSTANT)
    Q_PROPERTY(QString distanceUnits_ft_doublePrec MEMBER m_distanceUnits_ft_doublePrec CONSTANT)
    Q_PROPERTY(
            QString distanceUnits_inch_doublePrec MEMBER m_distanceUnits_inch_doublePrec CONSTANT)

public:
    explicit CFormatHelper(QObject *parent = nullptr);

    QLocale currentLocale() const;
    bool APStyle() const;
    QString currentLocaleName() const;

    Q_INVOKABLE QString variantToLocalizedString(const QVariant &value,
                                                 const QString &format = QString()) const;
    Q_INVOKABLE QString distanceValueToLocalizedString(double distanceValue,
                                                       bool bIncludeUnit) const;
    Q_INVOKABLE double distanceValueFromLocalizedString(const QString &value) const;
    Q_INVOKABLE QString distanceUnitString() const;
    Q_INVOKABLE QString distanceUnitStringForOsd() const;
    Q_INVOKABLE QString dateToString(const QDate &date, const QString &format = QString()) const;
    Q_INVOKABLE QString timeToString(const QTime &time, const QString &format = QString()) const;
    Q_INVOKABLE QString getDateFormat() const;
    Q_INVOKABLE QString getTimeFormat() const;
    Q_INVOKABLE QString getDateTimeFormat() const;
    Q_INVOKABLE QString getTempFormat() const;
    Q_INVOKABLE double convertLength(const QString &from, const QString &to,
                                     const QVariant &value) const;
    Q_INVOKABLE QString templateColumnUnit(const QString &columnName) const;
    Q_INVOKABLE QString getSpeedString(const QVariant &value) const;

signals:
    void currentLocaleChanged();

private:
    QString m_tempUnits_C;
    QString m_tempUnits_F;
    QString m_speedUnits_m_per_sec;
    QString m_speedUnits_ft_per_sec;
    QString m_speedUnits_inch_per_sec;
    QString m_speedUnits_m_per_min;
    QString m_speedUnits_ft_per_min;
    QString m_speedUnits_inch_per_min;
    QString m_speedUnits_cm_per_sec;
    QString m_angleUnits_hour;
    QString m_angleUnits_degree;
    QString m_angleUnits_percent;
    QString m_pressureUnits_mbar;
    QString m_pressureUnits_atm;
    QString m_pressureUnits_pa;
    QString m_distanceUnits_m;
    QString m_distanceUnits_ft;
    QString m_distanceUnits_inch;
    QString m_distanceUnits_m_singlePrec;
    QString m_distanceUnits_ft_singlePrec;
    QString m_distanceUnits_inch_singlePrec;
    QString m_distanceUnits_m_doublePrec;
    QString m_distanceUnits_ft_doublePrec;
    QString m_distanceUnits_inch_doublePrec;
};

} // namespace Tavrin::UiTools
