#pragma once

#include "libvalidator/libvalidator_export.h"

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace Tavrin::Validator {

class Rule;
class Variable;
class ValidatorXmlReader;

// One combined row of a scope: its own fields in the order of the field list, then the columns
// of its data records. The values live in the data provider's row.
using Record = QList<QVariant *>;

// One kind of record the validator walks: sections, laterals or nodes with their inspections,
// their observations, media rows, job positions, node parts and entries. The twelve built-in
// scopes are process-wide; the rule file reader fills them and a run walks them, on one thread,
// one rule file at a time.
class LIBVALIDATOR_EXPORT Scope
{
public:
    enum NamedScopes {
        NoNamedScope = 0,
        Sections = 1,
        Laterals = 2,
        Nodes = 3,
        SectionObservations = 4,
        LateralObservations = 5,
        NodeObservations = 6,
        SectionObservationMedia = 7,
        LateralObservationMedia = 8,
        NodeObservationMedia = 9,
        NodeParts = 10,
        NodeEntries = 11,
        SectionJobPositions = 12,
        LateralJobPositions = 13,
        NodeJobPositions = 14
    };

    // A further statement over another table whose rows join the scope's rows by a key.
    class LIBVALIDATOR_EXPORT DataRecord
    {
    public:
        DataRecord(Scope *scope, const QDomElement &element);

        int getOrCreateField(const QString &column);
        static QString createSelectSqlQuery(const QStringList &columns, const QString &table);
        QString createSql() const;
        QString createSqlCd() const;
        bool isContinuousDefect() const { return m_table.endsWith(m_cdSuffix); }

        QString m_cdSuffix = QStringLiteral("~CD");
        Scope *m_scope = nullptr;
        QString m_name;
        QString m_table;
        QString m_keyConnect;
        qint32 m_keyConnectIndex = 0;
        QString m_scopeKey;
        qint32 m_scopeKeyIndex = -1;
        QString m_restriction;
        QString m_parameters;
        QString m_aggregate;
        QStringList m_fields;
        qint32 m_firstColumn = -1;
    };

    using NamedScopeMap = QMap<NamedScopes, QSharedPointer<Scope>>;

    // With its length: clang takes no strlen() in a constant expression.
    static constexpr QLatin1String MS_SQL_CONNECTION_NAME{"SqlConnection",
                                                          sizeof("SqlConnection") - 1};

    explicit Scope(NamedScopes namedScope);
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    static NamedScopeMap initializeAllNamedScopes();
    static void reinitializeAllNamedScopes();
    static Scope *getNamedScope(NamedScopes namedScope);

    Scope *getFirstSubScopeOrNull(NamedScopes namedScope) const;
    const QList<Scope *> &getSubScopes() const { return m_subScopes; }
    void addSubScope(Scope *scope);

    void addXmlRule(const QDomElement &element);
    void addXmlVariable(const QDomElement &element);
    void addXmlDataRecord(const QDomElement &element);
    void setRestriction(const QString &restriction);
    void setInfoExpression(const QString &expression);
    int getOrCreateField(const QString &field, const QString &dataRecordName);
    int addRecordKey(const QString &field);
    DataRecord *getDataRecordOrNull(const QString &name) const;

    QVariant getVariableValue(const QString &name) const;
    void setVariableValue(const QString &name, const QVariant &value);
    bool isVariableWithoutData(const QString &name) const;
    bool hasVariable(const QString &name) const { return m_variables.contains(name); }

    void proceedWithRules(Record &record, bool registerOnly);
    void proceedWithRules(QList<Record> &records);
    void proceedWithRules(Record &record, bool first, bool last, Record *next, Record *previous);
    void createMainObjectRecord(const Record &record);
    QString getRecordInfoText(const Record &record) const;
    static QString putArgumentInQuery(const QString &text, const QVariant &value, int number);
    void addFailure(Rule *rule, Record &record);
    void addFailure(Rule *rule, Record &record, QVariant *mainValue, QVariant *unused,
                    QVariant *subValue);
    bool getIsValidationErrorOccured() const;

    // The placeholder columns of meta fields with their descriptors, and the main statement.
    QPair<QMap<QString, QString>, QString> getSqlCommandWithKtmetaTranslation(
            const QString &connectionName, const QUuid &inspection);
    static QString getFieldTableToJoin(const QString &column, bool sectionSide);
    QString formatJoinQuery(int number, const QString &table, const QString &referenceColumn,
                            const QString &referencedColumn, const QString &owningTable) const;
    QString getSqlSpecialField(const QString &field) const;

    // Value functions of variables and conversions; stateless, they never fail.
    static QVariant calculateDateOf(const QVariant &value);
    static QVariant calculateTimeOf(const QVariant &value);
    static QVariant calculateHourOf(const QVariant &value);
    static QVariant calculateMinuteOf(const QVariant &value);
    static QVariant calculateYearOf(const QVariant &value);
    static QVariant calculateMonthOf(const QVariant &value);
    static QVariant calculateDayOf(const QVariant &value);
    static QVariant calculateNumericValueOf(const QVariant &value);
    static QVariant calculateAddSubtract(const QVariant &value, bool add, const QString &operand);
    static QVariant calculateMultiplyDivide(const QVariant &value, bool multiply,
                                            const QString &operand);
    static QString calculateTextValue(int method, const QString &text, const QString &parameters);
    static QVariant calculateWktValue(const QVariant &value, const QString &expression);

    qint32 m_specialFieldIndex = -1;
    NamedScopes m_namedScope = NoNamedScope;
    QString m_join;
    QString m_condition;
    QString m_order;
    QStringList m_fields;
    QList<QSharedPointer<Rule>> m_rules;
    QList<qint32> m_recordKeys;
    QList<Scope *> m_subScopes;
    Scope *m_parent = nullptr;
    ValidatorXmlReader *m_reader = nullptr;
    QString m_parentLinkField;
    QString m_infoExpression;
    QList<qint32> m_infoFieldIndexes;
    QMap<QString, QSharedPointer<DataRecord>> m_dataRecords;
    QMap<QString, QSharedPointer<Variable>> m_variables;
    bool m_caseSensitive = false;
    bool m_errorOccurred = false;

private:
    ValidatorXmlReader *reader() const;
    void logError(const QString &text);
};

// A key column's value as the 128-bit key the results compare. A text that is not a UUID still
// gets a key of its own (derived from the text), so rows with such keys are not all taken for
// one; an empty value gives the null key.
LIBVALIDATOR_EXPORT QUuid recordKey(const QVariant &value);

} // namespace Tavrin::Validator
