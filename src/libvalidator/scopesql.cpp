/*
 * Turns the fields, joins and conditions gathered in a scope into its SELECT statement, and does
 * the same for the data records attached to it. The position of a field in m_fields is also its
 * position in the select list, so the builder puts something in for each field and adds new ones
 * only at the end. A dotted field is followed through its reference column: targets in the main
 * database become joins, those in the meta database become NULL columns with a descriptor. Data
 * records must be added before the scope's statement is built, because they register their scope
 * key as a field.
 */
#include "libvalidator/scope.h"

#include <QHash>

namespace Tavrin::Validator {

namespace {

// Reference column to the key it points to; "KTMETA." targets lie in the meta database.
const QHash<QString, QString> &referenceTargets()
{
    // Built once, on the first call, and only read after that.
    static const QHash<QString, QString> targets = [] {
        const char *const pairs[][2] = {
                {"OBJ_Node_REF", "NODE.OBJ_PK"},
                {"OBJ_Project_FK", "PROJECT.PRJ_PK"},
                {"OBJ_Property_REF", "KTMETA.PROPERTY.PROP_PK"},
                {"OBJ_TechAsst_FK", "TECHASST.TEA_PK"},
                {"OBJ_FromNode_REF", "NODE.OBJ_PK"},
                {"OBJ_Section_REF", "SECTION.OBJ_PK"},
                {"OBJ_ToNode_REF", "NODE.OBJ_PK"},
                {"INS_Camera_REF", "KTMETA.EQUIPMENT.EQ_PK"},
                {"INS_Equipment_REF", "KTMETA.EQUIPMENT.EQ_PK"},
                {"INS_Job_FK", "JOB.JOB_PK"},
                {"INS_Node_FK", "NODE.OBJ_PK"},
                {"INS_Operator_REF", "KTMETA.OPERATOR.OP_PK"},
                {"INS_Present_REF", "KTMETA.OPERATOR.OP_PK"},
                {"INS_EndNode_REF", "NODE.OBJ_PK"},
                {"INS_Section_FK", "SECTION.OBJ_PK"},
                {"INS_StartNode_REF", "NODE.OBJ_PK"},
                {"OBS_Entry_REF", "NODENTRY.NOE_PK"},
                {"OBS_Inspection_FK", "NODINSP.INS_PK"},
                {"OBS_Part_REF", "NODPART.NOP_PK"},
                {"OBS_Report_REF", "NODREP.REP_PK"},
                {"OBS_LateralSection_REF", "SECTION.OBJ_PK"},
                {"NOP_MANUFACTURER_REF", "KTMETA.PARTICIPANT.P_PK"},
        };
        QHash<QString, QString> result;
        // The keys are stored in upper case, so each lookup has to convert the reference name
        // first. The targets keep their spelling because they go into the SQL text.
        for (const auto &pair : pairs)
            result.insert(QString::fromLatin1(pair[0]).toUpper(), QString::fromLatin1(pair[1]));
        return result;
    }();
    return targets;
}

// Gives a column with its table, each in double quotes: SECTION and OBJ_PK become
// "SECTION"."OBJ_PK".
QString quoted(const QString &table, const QString &column)
{
    return QLatin1Char('"') + table + QStringLiteral("\".\"") + column + QLatin1Char('"');
}

// The fixed column order of the continuous defect statement. The null slot keeps the third place
// for a column whose name depends on the table.
const char *const CD_COLUMNS[] = {
        "OBS_PK",        "OBS_Inspection_FK", nullptr /* distance or depth */,
        "OBS_CD_Code1",  "OBS_CD_Code2",      "OBS_SortOrder",
        "OBS_ClockPos1", "OBS_ClockPos2",     "OBS_C1_Value",
        "OBS_C2_Value",  "OBS_Q1_Value",      "OBS_Q2_Value",
        "OBS_Q3_Value",  "OBS_O1_Value",      "OBS_O2_Value",
        "OBS_O3_Value",  "OBS_OpCode"};

} // namespace

Scope::DataRecord::DataRecord(Scope *scope, const QDomElement &element)
    : m_scope(scope),
      m_name(element.attribute(QStringLiteral("name"))),
      m_table(element.attribute(QStringLiteral("table"))),
      m_keyConnect(element.attribute(QStringLiteral("keyconnect"))),
      m_scopeKey(element.attribute(QStringLiteral("scopekey"))),
      m_restriction(element.attribute(QStringLiteral("restriction"))),
      m_parameters(element.attribute(QStringLiteral("parameters"))),
      m_aggregate(element.attribute(QStringLiteral("aggregate")))
{
    // The record's list is still empty, so the connecting key becomes its column 0.
    m_keyConnectIndex = getOrCreateField(m_keyConnect);
    // An empty scope key is registered too, as a field with an empty name. The scope's statement
    // selects NULL for it, and further records without a scope key share that column.
    if (m_scope)
        m_scopeKeyIndex = m_scope->getOrCreateField(m_scopeKey, QString());
}

// Works like the scope's own lookup, but the index counts within this record's columns.
int Scope::DataRecord::getOrCreateField(const QString &column)
{
    const QString upper = column.toUpper();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).toUpper() == upper)
            return i;
    }
    m_fields.append(column);
    return m_fields.size() - 1;
}

// Returns the select list only; the callers add FROM and the rest. OBS_PK and OBS_OpCode of SECOBS
// give SELECT "SECOBS"."OBS_PK","SECOBS"."OBS_OpCode".
QString Scope::DataRecord::createSelectSqlQuery(const QStringList &columns, const QString &table)
{
    QStringList quotedColumns;
    quotedColumns.reserve(columns.size());
    for (const QString &column : columns)
        quotedColumns.append(quoted(table, column));
    return QStringLiteral("SELECT ") + quotedColumns.join(QLatin1Char(','));
}

QString Scope::DataRecord::createSql() const
{
    // The suffix is part of the table name held in m_table, so this has to be decided before that
    // name goes into any SQL.
    if (isContinuousDefect())
        return createSqlCd();
    QString sql = createSelectSqlQuery(m_fields, m_table) + QStringLiteral(" FROM ") + m_table;
    if (!m_restriction.isEmpty()) {
        QString restriction = m_restriction;
        // Unlike the scope's restriction, a bracketed name also gets its table here: for SECOBS,
        // [OBS_OpCode] becomes "SECOBS"."OBS_OpCode".
        restriction.replace(QLatin1Char('['), QLatin1Char('"') + m_table + QStringLiteral("\".\""))
                .replace(QLatin1Char(']'), QLatin1Char('"'));
        sql += QStringLiteral(" WHERE ") + restriction;
    }
    return sql;
}

// Uses a fixed column list and filter, not m_fields and m_restriction. From SECOBS~CD the part
// before the tilde is the real table.
QString Scope::DataRecord::createSqlCd() const
{
    const QString table = m_table.section(QLatin1Char('~'), 0, 0);
    QStringList columns;
    for (const char *column : CD_COLUMNS) {
        if (column)
            columns.append(QLatin1String(column));
        else
            columns.append(table == QLatin1String("NODOBS") ? QStringLiteral("OBS_Depth")
                                                            : QStringLiteral("OBS_Distance"));
    }
    // Keeps rows that are not deleted and whose first code is neither null nor empty. Sorting by
    // inspection and then by sort order brings the rows of one inspection together in sequence.
    return createSelectSqlQuery(columns, table) + QStringLiteral(" FROM ") + table
           + QStringLiteral(" WHERE ") + quoted(table, QStringLiteral("OBS_Deleted"))
           + QStringLiteral(" IS NULL AND NOT (") + quoted(table, QStringLiteral("OBS_CD_Code1"))
           + QStringLiteral(" IS NULL OR ") + quoted(table, QStringLiteral("OBS_CD_Code1"))
           + QStringLiteral(" = '') ORDER BY ") + quoted(table, QStringLiteral("OBS_Inspection_FK"))
           + QStringLiteral(", ") + quoted(table, QStringLiteral("OBS_SortOrder"));
}

// Derives the table from the column's prefix, with case mattering. Other prefixes, such as NOP_ or
// POS_, give an empty string, which tells the caller to leave the name unqualified.
QString Scope::getFieldTableToJoin(const QString &column, bool sectionSide)
{
    if (column.startsWith(QLatin1String("OBJ_")))
        return sectionSide ? QStringLiteral("SECTION") : QStringLiteral("NODE");
    if (column.startsWith(QLatin1String("INS_")))
        return sectionSide ? QStringLiteral("SECINSP") : QStringLiteral("NODINSP");
    if (column.startsWith(QLatin1String("OBS_")))
        return sectionSide ? QStringLiteral("SECOBS") : QStringLiteral("NODOBS");
    return QString();
}

// For number 0, OBJ_FromNode_REF in SECTION and OBJ_PK in NODE this gives LEFT JOIN NODE AS J0 ON
// "SECTION"."OBJ_FromNode_REF" = "J0"."OBJ_PK". The left join keeps rows whose reference is empty,
// and the alias lets one table be joined several times, as for the from and to nodes.
QString Scope::formatJoinQuery(int number, const QString &table, const QString &referenceColumn,
                               const QString &referencedColumn, const QString &owningTable) const
{
    const QString alias = QLatin1Char('J') + QString::number(number);
    return QStringLiteral("LEFT JOIN ") + table + QStringLiteral(" AS ") + alias
           + QStringLiteral(" ON ") + quoted(owningTable, referenceColumn) + QStringLiteral(" = ")
           + quoted(alias, referencedColumn);
}

// The subquery uses SQL Server's FOR XML PATH to string the codes of an inspection together in
// sort order. Codes A and B give ,A,B, so that each code has a comma on both sides.
QString Scope::getSqlSpecialField(const QString &field) const
{
    if (field.toUpper() == QLatin1String("$CODESEQUENCE"))
        return QStringLiteral(
                "((SELECT ','+OBS_OpCode FROM SECOBS WHERE SECOBS.OBS_Inspection_FK = "
                "SECINSP.INS_PK AND SECOBS.OBS_Deleted IS NULL ORDER BY SECOBS.OBS_SortOrder FOR "
                "XML PATH(''))+',') AS SP1");
    return QString();
}

// Changes the scope while building: it may add fields and put the link column in front of m_order.
// A second call finds both in place and adds nothing, so indexes stay as they are.
QPair<QMap<QString, QString>, QString> Scope::getSqlCommandWithKtmetaTranslation(
        const QString &connectionName, const QUuid &inspection)
{
    // The first word of the join decides which table family the prefixes refer to: SECOBS JOIN ...
    // gives SECOBS and thus the section side.
    const int blank = m_join.indexOf(QLatin1Char(' '));
    const QString firstTable = (blank < 0 ? m_join : m_join.left(blank)).trimmed();
    const bool sectionSide = firstTable.startsWith(QLatin1String("SEC"));

    // The link column has to be selected and lead the sort order, so that rows with the same
    // parent follow one another. For OBS_Inspection_FK in a SECOBS scope the order becomes
    // "SECOBS"."OBS_Inspection_FK","SECOBS"."OBS_SortOrder".
    if (!m_parentLinkField.isEmpty()) {
        getOrCreateField(m_parentLinkField, QString());
        QString table;
        if (m_parentLinkField.startsWith(QLatin1String("OBJ_")))
            table = firstTable;
        else if (m_parentLinkField.startsWith(QLatin1String("INS_")))
            table = sectionSide ? QStringLiteral("SECINSP") : QStringLiteral("NODINSP");
        else if (m_parentLinkField.startsWith(QLatin1String("OBS_")))
            table = sectionSide ? QStringLiteral("SECOBS") : QStringLiteral("NODOBS");
        else if (m_parentLinkField.startsWith(QLatin1String("OMM_")))
            table = sectionSide ? QStringLiteral("SECOBSMM") : QStringLiteral("NODOBSMM");
        const QString link = table.isEmpty() ? m_parentLinkField : quoted(table, m_parentLinkField);
        if (m_order.isEmpty())
            m_order = link;
        else if (!m_order.contains(link))
            m_order = link + QLatin1Char(',') + m_order;
    }

    // A meta field is looked up by its reference column: the statement selects that column
    // too, after every other field, so that no column moves.
    const QStringList fields = m_fields;
    // The loop runs over a copy because getOrCreateField may append to m_fields on the way.
    for (const QString &field : fields) {
        const QString reference = field.section(QLatin1Char('.'), 0, 0);
        if (field.contains(QLatin1Char('.'))
            && referenceTargets().value(reference.toUpper()).startsWith(QLatin1String("KTMETA.")))
            getOrCreateField(reference, QString());
    }

    QMap<QString, QString> placeholders;
    QMap<QString, QPair<QString, QString>> joins; // alias and clause by upper-case reference
    int metaCounter = 0;
    QString selectList;
    const bool jobPositions = firstTable.toUpper() == QLatin1String("JOBPOS");
    for (const QString &field : qAsConst(m_fields)) {
        QString expression = field;
        if (field.isEmpty()) {
            // A data record without a scope key: a column of its own keeps the later fields in
            // their places.
            expression = QStringLiteral("NULL");
        } else if (field.contains(QLatin1Char('.'))) {
            const QString reference = field.section(QLatin1Char('.'), 0, 0);
            const QString column = field.mid(reference.size() + 1);
            const QString upperReference = reference.toUpper();
            // Fields that go through the same reference share one join and its alias.
            if (joins.contains(upperReference)) {
                expression = joins.value(upperReference).first + QLatin1Char('.') + column;
            } else {
                const QString target = referenceTargets().value(upperReference);
                if (target.startsWith(QLatin1String("KTMETA."))) {
                    // Each meta field gets a number of its own, even if the reference repeats. The
                    // first one is selected as NULL AS KTMETA__01, and for a column X of
                    // INS_Operator_REF its descriptor is
                    // KTMETA__OPERATOR__OP_PK__INS_Operator_REF__X01.
                    const QString digits =
                            QStringLiteral("%1").arg(++metaCounter, 2, 10, QLatin1Char('0'));
                    const QString name = QStringLiteral("KTMETA__") + digits;
                    expression = QStringLiteral("NULL AS ") + name;
                    QString descriptor = target + QLatin1Char('.') + field + digits;
                    descriptor.replace(QLatin1Char('.'), QStringLiteral("__"));
                    placeholders.insert(name, descriptor);
                } else {
                    const QString table = target.section(QLatin1Char('.'), 0, 0);
                    const QString targetColumn = target.section(QLatin1Char('.'), 1);
                    // The number of joins so far serves as the next alias number, so J0 is
                    // followed by J1.
                    const int number = joins.size();
                    const QString alias = QLatin1Char('J') + QString::number(number);
                    expression = alias + QLatin1Char('.') + column;
                    const QString owning = getFieldTableToJoin(reference, sectionSide);
                    if (!owning.isEmpty())
                        joins.insert(upperReference,
                                     qMakePair(alias, formatJoinQuery(number, table, reference,
                                                                      targetColumn, owning)));
                }
            }
        }
        // Plain columns get their table here; aliases and NULL expressions match no prefix and
        // pass unchanged. Job positions are left out because JOBPOS does not count as section
        // side: INS_PK would be given NODINSP, a table their join does not contain.
        if (!jobPositions) {
            const QString owning = getFieldTableToJoin(expression, sectionSide);
            if (!owning.isEmpty())
                expression = quoted(owning, expression);
        }
        if (!expression.isEmpty())
            selectList += expression + QLatin1Char(',');
    }
    // Removes the comma after the last entry; on an empty list it does nothing, and the asterisk
    // is used further down.
    selectList.chop(1);

    // On the SQL Server connection the database builds the code sequence itself. Elsewhere the
    // column carries the inspection key under the name CS, which proceedWithRules uses to look the
    // sequence up.
    if (m_specialFieldIndex != -1) {
        const QString upperFirst = firstTable.toUpper();
        QString replacement;
        if (connectionName == MS_SQL_CONNECTION_NAME)
            replacement = getSqlSpecialField(m_fields.value(m_specialFieldIndex));
        else if (upperFirst == QLatin1String("SECTION"))
            replacement = QStringLiteral("\"SECINSP\".\"INS_PK\" AS CS");
        else if (upperFirst == QLatin1String("NODE"))
            replacement = QStringLiteral("\"NODINSP\".\"INS_PK\" AS CS");
        if (!replacement.isEmpty())
            selectList.replace(QStringLiteral("$CodeSequence"), replacement);
    }
    if (selectList.isEmpty())
        selectList = QStringLiteral("*");

    QString statement = QStringLiteral("SELECT ") + selectList + QStringLiteral(" FROM ") + m_join;
    // The map yields the joins by reference name, not by alias number. That does no harm, since a
    // clause refers only to a base table and its own alias.
    for (const auto &join : qAsConst(joins))
        statement += QLatin1Char(' ') + join.second;

    QString condition = m_condition;
    // With an inspection given, the statement is limited to it through the parameter @INSPK, which
    // the caller has to bind. The key itself is not written into the text.
    if (!inspection.isNull()) {
        static const QHash<QString, QString> prefixes = {
                {QStringLiteral("SECTION"),
                 QStringLiteral("\"SECINSP\".\"INS_PK\" = @INSPK AND (")},
                {QStringLiteral("SECOBS"),
                 QStringLiteral("\"SECOBS\".\"OBS_Inspection_FK\" = @INSPK AND (")},
                {QStringLiteral("NODE"), QStringLiteral("\"NODINSP\".\"INS_PK\" = @INSPK AND (")},
                {QStringLiteral("NODOBS"),
                 QStringLiteral("\"NODOBS\".\"OBS_Inspection_FK\" = @INSPK AND (")},
                {QStringLiteral("JOBPOS"),
                 QStringLiteral("\"JOBPOS\".\"POS_Inspection_REF\" = @INSPK AND (")}};
        const auto prefix = prefixes.constFind(firstTable);
        if (prefix != prefixes.constEnd()) {
            // The prefix opens a parenthesis that is closed here, so an OR within the condition
            // cannot bypass the inspection test. First tables that are not listed, such as
            // SECOBSMM, keep their condition unchanged.
            condition = prefix.value() + m_condition + QLatin1Char(')');
            // With an empty condition the text would end in AND (), which is not valid SQL;
            // removing it leaves the inspection test alone.
            condition.remove(QStringLiteral(" AND ()"));
        }
    }
    if (!condition.isEmpty())
        statement += QStringLiteral(" WHERE ") + condition;
    if (!m_order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + m_order;
    return qMakePair(placeholders, statement);
}

} // namespace Tavrin::Validator
