/*
 * Builds the process-wide tree of record scopes from a static table, collects what is set up for
 * each scope and runs its rules over rows of data. Setup comes first: each field asked for gets a
 * fixed index in m_fields, and rows are later read by these indexes. During a run a row's
 * variables are calculated before its rules are run, and addFailure enters a failure into the
 * current results of the reader. Those results are keyed by what recordKey makes of columns 0 and
 * 1, so the key columns registered while the tree is built have to stay first.
 */
#include "libvalidator/scope.h"

#include "liblogging/clogger.h"
#include "libvalidator/rule.h"
#include "libvalidator/validatorxmlreader.h"
#include "libvalidator/variable.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

const QString SCOPE_SOURCE = QStringLiteral("Validator::Scope");

// Holds the map that owns the built-in scopes. It is built on the first call; later calls return
// the same map by reference, which lets reinitializeAllNamedScopes assign a new set to it.
Scope::NamedScopeMap &allNamedScopes()
{
    static Scope::NamedScopeMap scopes = Scope::initializeAllNamedScopes();
    return scopes;
}

// One row of the built-in table. The texts are raw SQL pieces for FROM, WHERE and ORDER BY; a null
// pointer in keys marks an unused slot.
struct BaseScope
{
    Scope::NamedScopes scope;
    Scope::NamedScopes parent;
    const char *join;
    const char *condition;
    const char *order;
    const char *keys[3];
};

// These are inner joins, so a section without an inspection gives no row and one with two
// inspections gives two.
const char SECTION_JOIN[] =
        R"(SECTION JOIN SECINSP ON "SECTION"."OBJ_PK" = "SECINSP"."INS_Section_FK")";
const char SECOBS_JOIN[] =
        R"(SECOBS JOIN SECINSP ON "SECOBS"."OBS_Inspection_FK" = "SECINSP"."INS_PK" JOIN SECTION ON "SECINSP"."INS_Section_FK" = "SECTION"."OBJ_PK")";
const char SECOBSMM_JOIN[] =
        R"(SECOBSMM JOIN SECOBS ON "SECOBSMM"."OMM_Observation_FK" = "SECOBS"."OBS_PK" JOIN SECINSP ON "SECOBS"."OBS_Inspection_FK" = "SECINSP"."INS_PK" JOIN SECTION ON "SECINSP"."INS_Section_FK" = "SECTION"."OBJ_PK")";

// In the order the base set is built: parents before their sub scopes.
const BaseScope BASE_SCOPES[] = {
        {Scope::Sections,
         Scope::NoNamedScope,
         SECTION_JOIN,
         R"(NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECTION"."OBJ_Deleted" IS NULL AND "SECINSP"."INS_Deleted" IS NULL)",
         R"("SECTION"."OBJ_SortOrder")",
         {"OBJ_PK", "INS_PK", nullptr}},
        {Scope::SectionObservations,
         Scope::Sections,
         SECOBS_JOIN,
         R"(NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "SECOBS"."OBS_Deleted" IS NULL)",
         R"("SECOBS"."OBS_SortOrder")",
         {"OBS_PK", "OBS_Inspection_FK", nullptr}},
        {Scope::SectionObservationMedia,
         Scope::SectionObservations,
         SECOBSMM_JOIN,
         R"(NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "SECOBS"."OBS_Deleted" IS NULL AND "SECOBSMM"."OMM_Deleted" IS NULL)",
         R"("SECOBSMM"."OMM_SortOrder")",
         {"OMM_PK", "OMM_Observation_FK", nullptr}},
        {Scope::SectionJobPositions,
         Scope::Sections,
         R"(JOBPOS JOIN SECINSP ON "JOBPOS"."POS_Inspection_REF" = "SECINSP"."INS_PK" JOIN SECTION ON "SECINSP"."INS_Section_FK" = "SECTION"."OBJ_PK")",
         R"(NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "JOBPOS"."POS_Deleted" IS NULL)",
         R"("JOBPOS"."POS_Distance")",
         {"POS_PK", "INS_PK", nullptr}},
        {Scope::Laterals,
         Scope::NoNamedScope,
         SECTION_JOIN,
         R"("SECTION"."OBJ_Type" = 'LAT' AND "SECTION"."OBJ_Deleted" IS NULL AND "SECINSP"."INS_Deleted" IS NULL)",
         R"("SECTION"."OBJ_SortOrder")",
         {"OBJ_PK", "INS_PK", nullptr}},
        {Scope::LateralObservations,
         Scope::Laterals,
         SECOBS_JOIN,
         R"("SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "SECOBS"."OBS_Deleted" IS NULL)",
         R"("SECOBS"."OBS_SortOrder")",
         {"OBS_PK", "OBS_Inspection_FK", nullptr}},
        {Scope::LateralObservationMedia,
         Scope::LateralObservations,
         SECOBSMM_JOIN,
         R"("SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "SECOBS"."OBS_Deleted" IS NULL AND "SECOBSMM"."OMM_Deleted" IS NULL)",
         R"("SECOBSMM"."OMM_SortOrder")",
         {"OMM_PK", "OMM_Observation_FK", nullptr}},
        {Scope::Nodes,
         Scope::NoNamedScope,
         R"(NODE JOIN NODINSP ON "NODE"."OBJ_PK" = "NODINSP"."INS_Node_FK")",
         R"("NODE"."OBJ_Deleted" IS NULL AND "NODINSP"."INS_Deleted" IS NULL)",
         R"("NODE"."OBJ_SortOrder")",
         {"OBJ_PK", "INS_PK", nullptr}},
        {Scope::NodeParts,
         Scope::Nodes,
         R"(NODE JOIN NODINSP ON "NODE"."OBJ_PK" = "NODINSP"."INS_Node_FK" JOIN NODPART ON "NODE"."OBJ_PK" = "NODPART"."NOP_Node_FK")",
         R"("NODE"."OBJ_Deleted" IS NULL AND "NODPART"."NOP_Deleted" IS NULL)",
         R"("NODPART"."NOP_SortOrder")",
         {"NOP_PK", "INS_PK", "NOP_Node_FK"}},
        {Scope::NodeEntries,
         Scope::Nodes,
         R"(NODE JOIN NODINSP ON "NODE"."OBJ_PK" = "NODINSP"."INS_Node_FK" JOIN NODENTRY ON "NODE"."OBJ_PK" = "NODENTRY"."NOE_Node_FK")",
         R"("NODE"."OBJ_Deleted" IS NULL AND "NODENTRY"."NOE_Deleted" IS NULL)",
         R"("NODENTRY"."NOE_SortOrder")",
         {"NOE_PK", "INS_PK", "NOE_Node_FK"}},
        {Scope::NodeObservations,
         Scope::Nodes,
         R"(NODOBS JOIN NODINSP ON "NODOBS"."OBS_Inspection_FK" = "NODINSP"."INS_PK" JOIN NODE ON "NODINSP"."INS_Node_FK" = "NODE"."OBJ_PK")",
         R"("NODINSP"."INS_Deleted" IS NULL AND "NODOBS"."OBS_Deleted" IS NULL)",
         R"("NODOBS"."OBS_SortOrder")",
         {"OBS_PK", "OBS_Inspection_FK", nullptr}},
        {Scope::NodeObservationMedia,
         Scope::NodeObservations,
         R"(NODOBSMM JOIN NODOBS ON "NODOBSMM"."OMM_Observation_FK" = "NODOBS"."OBS_PK" JOIN NODINSP ON "NODOBS"."OBS_Inspection_FK" = "NODINSP"."INS_PK" JOIN NODE ON "NODINSP"."INS_Node_FK" = "NODE"."OBJ_PK")",
         R"("NODINSP"."INS_Deleted" IS NULL AND "NODOBS"."OBS_Deleted" IS NULL AND "NODOBSMM"."OMM_Deleted" IS NULL)",
         R"("NODOBSMM"."OMM_SortOrder")",
         {"OMM_PK", "OMM_Observation_FK", nullptr}},
};

// A namespace of its own for the keys derived from texts that are not UUIDs: such keys stay
// apart instead of all falling on the null key, which would merge their inspections.
const QUuid TEXT_KEY_NAMESPACE(0x6f1d2c3a, 0x4b5e, 0x4c7d, 0x9a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60,
                               0x71);

} // namespace

// The cases go from exact to derived: a QUuid is returned as it is, empty text gives the null key,
// UUID text is parsed, and what is left is hashed.
QUuid recordKey(const QVariant &value)
{
    if (value.userType() == QMetaType::QUuid)
        return value.toUuid();
    const QString text = value.toString();
    if (text.isEmpty())
        return QUuid();
    const QUuid key(text);
    if (!key.isNull())
        return key;
    // A version 5 UUID depends only on the namespace and the text, so equal texts get equal keys
    // in each run and texts that differ only in case get different ones. Changing the namespace
    // would change all these keys.
    return QUuid::createUuidV5(TEXT_KEY_NAMESPACE, text);
}

Scope::Scope(NamedScopes namedScope) : m_namedScope(namedScope) { }

Scope::Scope() = default;

Scope::~Scope() = default;

Scope::NamedScopeMap Scope::initializeAllNamedScopes()
{
    NamedScopeMap scopes;
    for (const BaseScope &base : BASE_SCOPES) {
        auto scope = QSharedPointer<Scope>::create(base.scope);
        scope->m_join = QLatin1String(base.join);
        scope->m_condition = QLatin1String(base.condition);
        scope->m_order = QLatin1String(base.order);
        // The field list is still empty here, so the keys take columns 0, 1 and, if given, 2. For
        // SectionObservations OBS_PK gets 0 and OBS_Inspection_FK gets 1, which addFailure reads
        // as sub key and main key.
        for (const char *key : base.keys) {
            if (key)
                scope->addRecordKey(QLatin1String(key));
        }
        // The parent is looked up in the map built so far. If it came later in the table, value()
        // would return a null pointer and the call would go through it.
        if (base.parent != NoNamedScope)
            scopes.value(base.parent)->addSubScope(scope.data());
        scopes.insert(base.scope, scope);
    }
    return scopes;
}

// Drops the rules, variables, fields and restrictions gathered so far by putting a fresh set in
// place. Plain pointers from earlier getNamedScope calls must not be used afterwards, because the
// map held the owning references to the old scopes.
void Scope::reinitializeAllNamedScopes()
{
    allNamedScopes() = initializeAllNamedScopes();
}

// Gives null for values the table does not hold: NoNamedScope, LateralJobPositions and
// NodeJobPositions. Ownership stays with the map.
Scope *Scope::getNamedScope(NamedScopes namedScope)
{
    return allNamedScopes().value(namedScope).data();
}

// Looks at direct children only: from Sections it finds SectionObservations but not
// SectionObservationMedia.
Scope *Scope::getFirstSubScopeOrNull(NamedScopes namedScope) const
{
    for (Scope *scope : m_subScopes) {
        if (scope->m_namedScope == namedScope)
            return scope;
    }
    return nullptr;
}

// Links both ways with plain pointers and takes no ownership, so parent and child must live
// equally long. For the built-in scopes the shared map sees to that.
void Scope::addSubScope(Scope *scope)
{
    scope->m_parent = this;
    m_subScopes.append(scope);
}

// Rules run in the order in which they are added.
void Scope::addXmlRule(const QDomElement &element)
{
    m_rules.append(QSharedPointer<Rule>::create(this, element));
}

// The map is keyed by name: a second variable of the same name replaces the first, and variables
// are calculated in name order, not in the order they were added.
void Scope::addXmlVariable(const QDomElement &element)
{
    auto variable = QSharedPointer<Variable>::create(this, element);
    m_variables.insert(variable->m_name, variable);
}

// Constructing the record already adds its scope key to this scope's field list, so it has to
// happen before the scope's statement is built. A later record of the same name replaces the
// earlier one, but the field that one added stays.
void Scope::addXmlDataRecord(const QDomElement &element)
{
    auto record = QSharedPointer<DataRecord>::create(this, element);
    m_dataRecords.insert(record->m_name, record);
}

// Narrows the condition and never replaces it, so repeated calls add up. With the condition A, the
// restriction [OBJ_PK] = 1 gives (A) AND ("OBJ_PK" = 1); the parentheses keep an OR on either side
// from reaching across the AND.
void Scope::setRestriction(const QString &restriction)
{
    if (restriction.isEmpty())
        return;
    QString condition = restriction;
    condition.replace(QLatin1Char('['), QLatin1Char('"'))
            .replace(QLatin1Char(']'), QLatin1Char('"'));
    if (m_condition.isEmpty())
        m_condition = condition;
    else
        m_condition = QLatin1Char('(') + m_condition + QStringLiteral(") AND (") + condition
                      + QLatin1Char(')');
}

// Turns field names into numbered placeholders and notes the column of each in m_infoFieldIndexes.
// "{OBJ_PK} at {INS_Date:yyyy}" becomes "{0} at {1:yyyy}", and the list holds the two field
// indexes in that order. A field named twice gets two placeholders with the same index.
void Scope::setInfoExpression(const QString &expression)
{
    QString output;
    QString rest = expression;
    m_infoFieldIndexes.clear();
    int placeholders = 0;
    while (rest.contains(QLatin1Char('{'))) {
        const int open = rest.indexOf(QLatin1Char('{'));
        output += rest.left(open + 1);
        rest = rest.mid(open + 1);
        const int close = rest.indexOf(QLatin1Char('}'));
        const QString body = close < 0 ? rest : rest.left(close);
        QString field;
        // Only the text inside the braces is searched, so a colon further along the expression is
        // not taken for the start of a format.
        const int colon = body.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            field = body.left(colon);
            rest = rest.mid(colon);
        } else {
            field = body;
            // Without a closing brace the whole remainder counts as the field name; emptying the
            // rest is what ends the loop then.
            rest = close < 0 ? QString() : rest.mid(close);
        }
        m_infoFieldIndexes.append(getOrCreateField(field, QString()));
        output += QString::number(placeholders++);
    }
    m_infoExpression = output + rest;
}

// Names are compared without regard to case, and new ones are only appended, so an index once
// handed out stays valid. With a data record name the index counts within that record's own list,
// and an unknown record gives -1.
int Scope::getOrCreateField(const QString &field, const QString &dataRecordName)
{
    if (!dataRecordName.isEmpty()) {
        DataRecord *record = getDataRecordOrNull(dataRecordName);
        return record ? record->getOrCreateField(field) : -1;
    }
    const QString upper = field.toUpper();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).toUpper() == upper)
            return i;
    }
    m_fields.append(field);
    const int index = m_fields.size() - 1;
    // A name with a leading dollar sign is computed, not a plain column. Its index is kept so that
    // the statement builder and proceedWithRules can find it.
    if (field.startsWith(QLatin1Char('$')))
        m_specialFieldIndex = index;
    return index;
}

int Scope::addRecordKey(const QString &field)
{
    const int index = getOrCreateField(field, QString());
    m_recordKeys.append(index);
    return index;
}

Scope::DataRecord *Scope::getDataRecordOrNull(const QString &name) const
{
    return m_dataRecords.value(name).data();
}

// An unknown name gives an invalid QVariant, the same as a variable holding no value; hasVariable
// tells the two apart.
QVariant Scope::getVariableValue(const QString &name) const
{
    const QSharedPointer<Variable> variable = m_variables.value(name);
    return variable ? variable->m_value : QVariant();
}

// Does not create variables: a value for an unknown name is dropped silently.
void Scope::setVariableValue(const QString &name, const QVariant &value)
{
    const QSharedPointer<Variable> variable = m_variables.value(name);
    if (variable)
        variable->m_value = value;
}

bool Scope::isVariableWithoutData(const QString &name) const
{
    const QSharedPointer<Variable> variable = m_variables.value(name);
    return variable && variable->m_noData;
}

// Looks one level up at most, so a scope needs a reader of its own or one on its direct parent.
ValidatorXmlReader *Scope::reader() const
{
    if (m_reader)
        return m_reader;
    return m_parent ? m_parent->m_reader : nullptr;
}

// Besides logging, this sets the flag that getIsValidationErrorOccured reports for this scope and
// for the scopes above it.
void Scope::logError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, SCOPE_SOURCE, text);
    m_errorOccurred = true;
}

// Registers the inspection behind a row of a top-level scope, even if no rule fails for it. Column
// 1 supplies the key and column 0 the key text; sub scopes and rows with fewer than two columns
// are left out.
void Scope::createMainObjectRecord(const Record &record)
{
    if (m_parent || record.size() < 2 || !m_reader)
        return;
    ValidationResults *results = m_reader->getCurrentResults();
    if (!results)
        return;
    const QUuid key = recordKey(*record.at(1));
    // An inspection is registered once, so its first row decides the info text.
    if (results->findMainObject(key))
        return;
    MainObjects object;
    object.key = key;
    object.infoText = getRecordInfoText(record);
    object.keyText = record.at(0)->toString();
    results->appendMainObject(object);
}

// Handles a single row without neighbours. With registerOnly the row only leaves its main object
// in the results.
void Scope::proceedWithRules(Record &record, bool registerOnly)
{
    createMainObjectRecord(record);
    if (registerOnly)
        return;
    // Outside SQL Server the statement selects the inspection key in this column. Here it is
    // exchanged for the code sequence found under that key, or for empty text if there is none.
    // The write goes through the pointer into the provider's row and must come before variables
    // and rules read it.
    if (m_specialFieldIndex != -1 && m_reader && !m_reader->m_codeSequences.isEmpty()) {
        const bool inside = m_specialFieldIndex < record.size();
        const QUuid key = inside ? recordKey(*record.at(m_specialFieldIndex)) : QUuid();
        const QString sequence = m_reader->m_codeSequences.value(key);
        if (inside)
            *record[m_specialFieldIndex] = sequence;
    }
    for (const QSharedPointer<Variable> &variable : qAsConst(m_variables))
        variable->calculate(&record, false);
    for (const QSharedPointer<Rule> &rule : qAsConst(m_rules))
        rule->proceed(record, false, false, nullptr, nullptr);
}

// Walks rows that belong together, so that rules and variables can look at the neighbours. Of
// three rows the first has no previous, the last has no next, and the middle one has both. Main
// objects are not registered here.
void Scope::proceedWithRules(QList<Record> &records)
{
    const int count = records.size();
    for (int i = 0; i < count; ++i) {
        // These pointers lead into the list itself, so it must not grow or shrink while the loop
        // runs.
        Record *previous = i > 0 ? &records[i - 1] : nullptr;
        Record *next = i + 1 < count ? &records[i + 1] : nullptr;
        const bool first = i == 0;
        const bool last = i == count - 1;
        for (const QSharedPointer<Variable> &variable : qAsConst(m_variables)) {
            // A variable set to "prev" or "next" is calculated from the neighbour, and at the ends
            // of the list it is given a null record.
            Record *chosen = &records[i];
            if (variable->m_record == QLatin1String("prev"))
                chosen = previous;
            else if (variable->m_record == QLatin1String("next"))
                chosen = next;
            variable->calculate(chosen, first);
        }
        proceedWithRules(records[i], first, last, next, previous);
    }
}

// Runs the rules only; the variables must already be calculated for this row, as the list overload
// does.
void Scope::proceedWithRules(Record &record, bool first, bool last, Record *next, Record *previous)
{
    for (const QSharedPointer<Rule> &rule : qAsConst(m_rules))
        rule->proceed(record, first, last, next, previous);
}

// Fills placeholder n with the column noted at position n. An index outside the row gives an
// invalid value, which appears as empty text.
QString Scope::getRecordInfoText(const Record &record) const
{
    QString text = m_infoExpression;
    for (int n = 0; n < m_infoFieldIndexes.size(); ++n) {
        const int index = m_infoFieldIndexes.at(n);
        const QVariant value = index >= 0 && index < record.size() ? *record.at(index) : QVariant();
        text = putArgumentInQuery(text, value, n);
    }
    return text;
}

QString Scope::putArgumentInQuery(const QString &text, const QVariant &value, int number)
{
    // A search for {1 would also match {10. Placeholders therefore have to be numbered from left
    // to right and filled in ascending order, as setInfoExpression and getRecordInfoText do.
    const int open = text.indexOf(QLatin1Char('{') + QString::number(number));
    if (open < 0)
        return text;
    const int close = text.indexOf(QLatin1Char('}'), open);
    if (close < 0)
        return text;
    const QString placeholder = text.mid(open, close - open + 1);
    const QString valueText = value.toString();
    QString replacement = valueText;
    const int colon = placeholder.indexOf(QLatin1Char(':'));
    // A format matters only if there is a value; an empty one simply removes the placeholder.
    if (colon >= 0 && !valueText.isEmpty()) {
        // Cuts out what lies between colon and brace: in {1:yyyy} the colon is at 2 and the size
        // is 8, so four characters from position 3 are taken.
        const QString format = placeholder.mid(colon + 1, placeholder.size() - colon - 2);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        // Dates and times are tried before numbers and use the format. A number ignores it and
        // gets two decimals, so 3.14159 becomes 3.14.
        if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
            replacement = value.toDateTime().toString(format);
        else if (value.canConvert<QDate>() && value.toDate().isValid())
            replacement = value.toDate().toString(format);
        else if (value.canConvert<QTime>() && value.toTime().isValid())
            replacement = value.toTime().toString(format);
        else if (isNumber && number != 0.0)
            replacement = QString::number(number, 'f', 2);
        else
            replacement = QStringLiteral("(INVALID FORMAT)");
    }
    return text.left(open) + replacement + text.mid(close + 1);
}

// Picks the keys by position: column 1 is the main key, and in a sub scope column 0 is the sub key
// as well.
void Scope::addFailure(Rule *rule, Record &record)
{
    if (!rule || record.size() < 2) {
        logError(QStringLiteral("INTERNAL ERROR: Incorrect parameters passed to addFailure "
                                "function."));
        if (record.size() < 2)
            return;
    }
    if (m_parent)
        addFailure(rule, record, record[1], nullptr, record[0]);
    else
        addFailure(rule, record, record[1], nullptr, nullptr);
}

// Counts the failure at the rule, the main object and, if given, the sub object, creating each
// entry on its first failure. The third value is ignored. Without a rule or results nothing is
// entered and the error is logged.
void Scope::addFailure(Rule *rule, Record &record, QVariant *mainValue, QVariant *,
                       QVariant *subValue)
{
    if (!rule) {
        logError(QStringLiteral("INTERNAL ERROR: Validation rule is null in addFailure "
                                "function."));
        return;
    }
    ValidatorXmlReader *owner = reader();
    ValidationResults *results = owner ? owner->getCurrentResults() : nullptr;
    if (!results) {
        logError(QStringLiteral("INTERNAL ERROR: ValidatorXmlReader is null in addFailure "
                                "function."));
        return;
    }
    if (Rules *entry = results->findRule(rule->m_id)) {
        ++entry->failureCount;
    } else {
        Rules added;
        added.id = rule->m_id;
        added.description = rule->m_description;
        added.failureCount = 1;
        added.failText = rule->m_failText;
        added.isError = rule->m_isError;
        added.isWarning = !rule->m_isError;
        added.validatePropertyName = rule->m_validatePropertyName;
        results->appendRule(added);
    }
    // A failure without a main value is filed under the null key, together with others of that
    // kind.
    const QUuid mainKey = mainValue ? recordKey(*mainValue) : QUuid();
    if (MainObjects *object = results->findMainObject(mainKey)) {
        ++object->failureCount;
    } else {
        // Reached if the main object was not registered before. The key text is then that of the
        // null UUID, whereas createMainObjectRecord takes it from column 0.
        MainObjects added;
        added.key = mainKey;
        added.infoText = getRecordInfoText(record);
        added.keyText = QUuid().toString();
        added.failureCount = 1;
        results->appendMainObject(added);
    }
    // Stays null in the failure entry if the call names no sub object.
    QUuid subKey;
    if (subValue) {
        subKey = recordKey(*subValue);
        if (SubObjects *object = results->findSubObject(subKey)) {
            ++object->failureCount;
        } else {
            SubObjects added;
            added.key = subKey;
            added.mainKey = mainKey;
            added.infoText = getRecordInfoText(record);
            added.failureCount = 1;
            results->appendSubObject(added);
        }
    }
    // Failures are not merged: a rule that fails for three rows gets a count of 3 and three
    // entries here.
    results->m_failures.append(Failures{rule->m_id, mainKey, subKey});
}

// Searches this scope, its rules, its variables and then the sub scopes recursively, so asking a
// top-level scope covers its whole branch.
bool Scope::getIsValidationErrorOccured() const
{
    if (m_errorOccurred)
        return true;
    for (const QSharedPointer<Rule> &rule : m_rules) {
        if (rule->getIsValidationErrorOccured())
            return true;
    }
    for (const QSharedPointer<Variable> &variable : m_variables) {
        if (variable->m_isValidationErrorOccured)
            return true;
    }
    for (const Scope *scope : m_subScopes) {
        if (scope->getIsValidationErrorOccured())
            return true;
    }
    return false;
}

} // namespace Tavrin::Validator
