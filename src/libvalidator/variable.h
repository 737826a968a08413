#pragma once

#include "libvalidator/libvalidator_export.h"
#include "libvalidator/scope.h"

#include <QDomElement>
#include <QHash>
#include <QString>
#include <QVariant>

namespace Tavrin::Validator {

// A value the validation computes from record to record: a text part, a date part, a running
// sum or count, today's date, a value carried over from a neighbouring record. A scope variable
// is calculated for every record before the rules; a rule variable after the rule's checks.
class LIBVALIDATOR_EXPORT Variable
{
public:
    enum MethodNames : qint8 {
        TextSubstr = 0,
        TextLeft,
        TextRight,
        Wkt,
        Value,
        ValueOf,
        YearOf,
        MonthOf,
        DayOf,
        DateOf,
        TimeOf,
        HourOf,
        MinuteOf,
        NumericValueOf,
        CalculateAdd,
        CalculateSubtract,
        CalculateMultiply,
        CalculateDivide,
        CurrentDate,
        CurrentYear,
        CurrentMonth,
        CurrentDay
    };

    Variable(Scope *parent, const QDomElement &element);

    void calculate(Record *record, bool initial);
    // -1 for a text that is not a method name; exact comparison.
    static int getMethodNameFromString(const QString &text);
    double convertToDoubleOrNan(const QString &text) const;
    static QVariant fieldOrEmptyValue(const QVariant &value);
    // The method table: each method text with its number.
    static QHash<QString, int> initializeMapStringMethodNamesToEnum();

    Scope *m_parent = nullptr;
    QString m_name;
    QString m_method;
    QString m_field;
    QString m_record;
    qint32 m_fieldIndex = -1;
    QString m_parameters;
    double m_emptyValue;
    QVariant m_value;
    bool m_noData = false;
    bool m_isValidationErrorOccured = false;

private:
    static const QHash<QString, int> &m_mapStringMethodNamesToEnum();
};

} // namespace Tavrin::Validator
