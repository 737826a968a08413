#pragma once

#include "libvalidator/libvalidator_export.h"
#include "libvalidator/scope.h"
#include "libvalidator/variable.h"

#include <QDateTime>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <limits>

namespace Tavrin::Validator {

// One rule of a scope: conditions decide whether it applies to a record, checks whether the
// record breaks it (at most one failure per record), and its variables follow the records it
// applies to. Built and applied on the thread that runs the validation.
class LIBVALIDATOR_EXPORT Rule
{
public:
    enum RuleRelationOperator { None = 0, Or = 1, And = 2 };

    enum CompareTypes {
        StartsWith = 0,
        EndsWith = 1,
        Empty = 2,
        NotEmpty = 3,
        Equals = 4,
        Not = 5,
        Greater = 6,
        GreaterOrEqual = 7,
        Less = 8,
        LessOrEqual = 9,
        Range = 10,
        In = 11,
        NotIn = 12,
        Len = 13,
        FileExists = 14,
        BitOn = 15,
        // A substring test of its own, not a second name of EndsWith: a rule that asks whether
        // an inspection's codes contain ",BAB," must find the code anywhere, not only last.
        Contains = 16
    };

    // A number to compare with: integers stay exact, everything else is a double.
    struct Number
    {
        double value = 0.0;
        bool isInteger = false;
        qint64 integer = 0;

        static Number fromVariant(const QVariant &value, bool *ok = nullptr);
        static Number fromText(const QString &text, bool *ok = nullptr);
        int compare(const Number &other) const;
    };

    // One condition or check of a rule: the value to test, a conversion, a comparison and the
    // comparison values. Its comparison state is worked out lazily and kept for the run.
    class LIBVALIDATOR_EXPORT CheckField
    {
    public:
        CheckField(Rule *parent, const QDomElement &element);

        bool evaluate(const QVariant &value);
        void setValueToTest(const QVariant &value);
        void setValueFromValueText(const QVariant &tested);
        void addOrValue(const QString &valueText);
        void setCurrentRange();
        void setCompareType();
        int getFieldId();
        bool getCaseSensitive() const { return m_caseSensitive; }
        QVariant evaluateConvertValue(const QVariant &value) const;
        bool isNumericType(int type) const;
        bool isFloatOrDoubleType(int type) const;
        static QHash<QString, CompareTypes> initializeMapStringCompareTypeToEnum();
        static const QHash<QString, CompareTypes> &m_mapStringCompareTypeToEnum();

        Rule *m_parent = nullptr;
        QString m_field;
        qint32 m_fieldIndex = -1;
        QString m_compareText;
        QString m_valueText;
        QVariant m_value;
        QString m_convert;
        bool m_hasValueNumber = false;
        Number m_valueNumber;
        QDateTime m_valueDateTime;
        QUuid m_valueUuid;
        QString m_valueField;
        qint32 m_valueFieldIndex = -1;
        int m_valueType = 0;
        bool m_isOrValue = false;
        QString m_projectSubfolder;
        QList<CheckField> m_orValues;
        QStringList m_valueTexts;
        QList<Number> m_valueNumbers;
        QString m_record = QStringLiteral("current");
        CompareTypes m_compareType = StartsWith;
        double m_rangeFrom = 0.0;
        double m_rangeTo = 0.0;
        double m_steps = 0.0;
        QString m_rangeFromVariable;
        QString m_rangeToVariable;
        bool m_negate = false;
        bool m_caseSensitive = false;
        QString m_dataRecord;
        bool m_isPrevValue = false;
        bool m_isNextValue = false;
        qint32 m_dataRecordOffset = std::numeric_limits<qint32>::min();
        bool m_isValidationErrorOccured = false;

        int getValueFieldId();

    private:
        Scope *scope() const;
        bool evaluateConverted(const QVariant &converted);
        bool compare(const QVariant &value);
        bool fileExists(const QString &text) const;
        bool bitOn(const QVariant &value);
        void setComparisonFromValue(const QVariant &value);
    };

    Rule(Scope *parent, const QDomElement &element);

    void proceed(Record &record, bool first, bool last, Record *next, Record *previous);
    bool getIsValidationErrorOccured() const;
    void updateOrCreateCheckField(const QDomElement &element);
    QString updateOrCreateExtraCheckFieldAndGetField(const QDomElement &element);
    void setValidatePropertyName(const QString &name);
    static RuleRelationOperator convertStringToRuleRelationOperator(const QString &text);
    static qint32 getBitFlagNumber(const QString &field, const QString &flag);
    static bool canConvertToInt(const QString &text);
    static bool canConvertToFloat(const QString &text);
    static const QHash<QString, int> &m_bitFlagConstants();

    Scope *m_parent = nullptr;
    bool m_disabled = false;
    qint32 m_id = -1;
    QString m_description;
    RuleRelationOperator m_checkOperator = None;
    RuleRelationOperator m_conditionOperator = None;
    QString m_failText;
    QString m_validatePropertyName;
    bool m_isError = true;
    QList<CheckField> m_conditions;
    QList<CheckField> m_checks;
    bool m_isCodeSequence = false;
    QList<Variable> m_variables;
    bool m_isValidationErrorOccured = false;

private:
    static QVariant *chosenValue(Record *record, int id, bool *beyond);
};

} // namespace Tavrin::Validator
