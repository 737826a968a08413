/*
 * Builds a validation rule from its XML element and applies it to one record at a time.
 * Construction reads the relation operators first, because they decide whether a repeated element
 * becomes an alternative value of an earlier one. During the run proceed walks the conditions,
 * then the checks, then the variables, and an unmet condition ends the call before the other two.
 * Failures and variable values go to the parent scope, so a value set at one record can be read at
 * the next.
 */
#include "libvalidator/rule.h"

#include "liblogging/clogger.h"

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

const QString RULE_SOURCE = QStringLiteral("Validator::Rule");

// Flag names of the bit-set columns, numbered from 1 in their order; 0 leaves a bit unnamed.
struct BitFlagColumn
{
    const char *column;
    const char *flags; // blank-separated; "-" skips a number
};

// The position of a name is its bit number, so a new name may only be appended or take the place
// of a "-"; an insertion would shift the names behind it. In POS_CONTROL the two dashes hold the
// numbers 6 and 7, which makes PICTURE3 number 8.
const BitFlagColumn BIT_FLAG_COLUMNS[] = {
        {"PRJ_CONTROL", "GROUP"},
        {"JOB_CONDITION", "CLEAN FLUSH SUCTION REHAB VERIFY COMPLETE"},
        {"JOB_INVOICE", "ISSUBSCRIPTION FIXATION SEPARATEINVOICE"},
        {"JV_CONTROL",
         "KATE_EDS SHORTLINER SATROBO QUICKLOCK ATMOSPHERE DRAINAGE CLEANINGBEFORE CLEANINGAFTER "
         "GWENTRY TVINSPECTION CALIBARATION WASTEWATERLIBERTY DOMILLCUT PRESEALING TVACCEPTANCE "
         "DOLEAKTEST PUTBACKPROBE"},
        {"POS_CONTROL",
         "PICTURE1 PICTURE2 CLIP CLIP2 CLIP3 - - PICTURE3 PICTURE4 PICTURE5 PICTURE6 "
         "INSTALLPROTOCOL"},
        {"COST_CONTROL",
         "DOMILLCUT GWENTRY PACKINGOK PREPARESOIL MANUFACTURERRESIN DOUVCHECK CALIBRATION "
         "DISPOSECONDENSATE VISUALINSPECTION FIXPOINTS PACKAGEINTACT REPAIRDEFECTS REPAIRCORROSION "
         "WATERSATURATION BONDINGBRIDGE LIGHTBACKGND DOAFTERCARE TENSILESTRENGTH DOGRINDING"},
        {"JR_CONTROL",
         "KATE_EDS SHORTLINER SATROBO QUICKLOCK ATMOSPHERE DRAINAGE CLEANINGBEFORE CLEANINGAFTER "
         "GWENTRY TVINSPECTION CALIBARATION WASTEWATERLIBERTY DOMILLCUT PRESEALING TVACCEPTANCE "
         "DOLEAKTEST PUTBACKPROBE"},
        {"OBJ_CONTROL",
         "HASSCANS HASVIDEO HASMEASUREMENT HASSAT HASMHPROTOCOL HASCOMBINEDORABANDONED "
         "HASMULTIINSPECTIONS"},
        {"INS_CONTROL",
         "ABANDONED COMPLETED COMBINED UNKNOWNLENGTH CCTV LASER SONAR SIDEWALL ZOOM OTHER"},
        {"OBS_CONTROL",
         "PICTURE1 PICTURE2 CLIP OPENCONTDEFECT SCAN LASERSCAN ELECTROSCAN PICTURE3 PICTURE4 "
         "PICTURE5 PICTURE6 SONARSCAN CLIP2 CLIP3"},
        {"MES_CONTROL", "INITIALIZED EXECUTED CANCELLED"},
        {"OBJ_SURFACETYPE",
         "SURFACETYPEASPHALT SURFACETYPECPAVEMENT SURFACETYPECCOLLAR SURFACETYPEGRASSDIRT "
         "SURFACETYPEGRAVEL SURFACETYPEOTHER"},
        {"NOP_CONDITION",
         "CONDITION HASCONE HASPLATE HASLANDING HASMUDFLAP SCREWED - - COVERTYPESOLID "
         "COVERTYPEVENTED COVERTYPEGASKETED COVERTYPEBOLTED COVERTYPEINNERCOVER COVERTYPELOCKING "
         "COVERTYPEHATCHSINGLE COVERTYPEHATCHDOUBLE COVERTYPELAMPHOLE COVERCONDITIONSOUND "
         "COVERCONDITIONCRACKED COVERCONDITIONBROKEN COVERCONDITIONCORRODED "
         "COVERCONDITIONBOLTSMISSING COVERCONDITIONMISSING COVERCONDITIONRESTRAINTMISSING "
         "COVERCONDITIONRESTRAINTDEFECTIVE INSERTCONDITIONSOUND INSERTCONDITIONPOORLYFITTING "
         "INSERTCONDITIONCRACKED INSERTCONDITIONLEAKING INSERTCONDITIONINSERTFELL "
         "INSERTCONDITIONCORRODED RINGCONDITIONSOUND RINGCONDITIONCRACKED RINGCONDITIONBROKEN "
         "RINGCONDITIONCORRODED RINGCONDITIONLEAKING RINGCONDITIONPOORINSTALL FRAMECONDITIONSOUND "
         "FRAMECONDITIONCRACKED FRAMECONDITIONBROKEN FRAMECONDITIONMISSING FRAMECONDITIONCORRODED "
         "FRAMECONDITIONCOATED SEALCONDITIONSOUND SEALCONDITIONCRACKED SEALCONDITIONLOOSE "
         "SEALCONDITIONOFFSET SEALCONDITIONMISSING COVERTYPEREMOVABLECENTER"},
};

} // namespace

// Keys have the form COLUMN.~FLAG in upper case, so OBS_CONTROL.~CLIP gives 3. The tilde belongs
// to the key because the rule text carries it too.
const QHash<QString, int> &Rule::m_bitFlagConstants()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> result;
        for (const BitFlagColumn &column : BIT_FLAG_COLUMNS) {
            const QStringList flags = QString::fromLatin1(column.flags).split(QLatin1Char(' '));
            for (int i = 0; i < flags.size(); ++i) {
                if (flags.at(i) != QLatin1String("-"))
                    result.insert(QLatin1String(column.column) + QStringLiteral(".~") + flags.at(i),
                                  i + 1);
            }
        }
        return result;
    }();
    return table;
}

// The fields built here keep a raw pointer to this rule, and a copied rule would carry fields that
// still point at the original. The rule therefore has to stay at its address as long as its fields
// are evaluated.
Rule::Rule(Scope *parent, const QDomElement &element) : m_parent(parent)
{
    if (!m_parent) {
        CLogger::logMessage(CLogger::Error, RULE_SOURCE,
                            QStringLiteral("INTERNAL ERROR: Rule with null parent is created."));
        m_isValidationErrorOccured = true;
        return;
    }
    const QString id = element.attribute(QStringLiteral("id"));
    m_id = canConvertToInt(id) ? id.toInt(nullptr, 10) : -1;
    m_description = element.attribute(QStringLiteral("description"));
    // Both operators must be known before conditions and checks are read, since repeated elements
    // merge only while the operator is None.
    m_checkOperator = convertStringToRuleRelationOperator(
            element.attribute(QStringLiteral("checkoperator")).toLower().trimmed());
    m_conditionOperator = convertStringToRuleRelationOperator(
            element.attribute(QStringLiteral("conditionoperator")).toLower().trimmed());

    const QDomNodeList fails = element.elementsByTagName(QStringLiteral("fail"));
    // Only the first fail element counts. Without one m_isError keeps its default of true; with
    // one, a level other than ERROR, or none at all, makes it false.
    if (!fails.isEmpty()) {
        const QDomElement fail = fails.at(0).toElement();
        m_failText = fail.text();
        m_isError = fail.attribute(QStringLiteral("level")).toUpper().trimmed()
                    == QLatin1String("ERROR");
    }
    const QDomNodeList conditions = element.elementsByTagName(QStringLiteral("condition"));
    for (int i = 0; i < conditions.size(); ++i) {
        const QDomElement condition = conditions.at(i).toElement();
        if (!condition.attribute(QStringLiteral("field")).isEmpty()
            || !condition.attribute(QStringLiteral("datarecord")).isEmpty())
            updateOrCreateCheckField(condition);
    }
    const QDomNodeList variables = element.elementsByTagName(QStringLiteral("variable"));
    for (int i = 0; i < variables.size(); ++i)
        m_variables.append(Variable(m_parent, variables.at(i).toElement()));
    QStringList names;
    const QDomNodeList checks = element.elementsByTagName(QStringLiteral("check"));
    for (int i = 0; i < checks.size(); ++i) {
        // A field is listed once, whatever its case. A rule whose checks all use $CODESEQUENCE
        // thus joins to exactly that name, which setValidatePropertyName looks for.
        const QString name = updateOrCreateExtraCheckFieldAndGetField(checks.at(i).toElement());
        if (name.isEmpty() || !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    setValidatePropertyName(names.join(QLatin1Char(',')));
}

void Rule::updateOrCreateCheckField(const QDomElement &element)
{
    CheckField added(this, element);
    // Without an operator, repeated conditions become alternatives: the same field with EQUALS A
    // and EQUALS B is met by either value. With one, each element stays an entry of its own.
    if (m_conditionOperator == None) {
        for (CheckField &condition : m_conditions) {
            if (condition.m_field == added.m_field
                && condition.m_compareText == added.m_compareText) {
                condition.addOrValue(added.m_valueText);
                return;
            }
        }
    }
    m_conditions.append(added);
}

QString Rule::updateOrCreateExtraCheckFieldAndGetField(const QDomElement &element)
{
    CheckField added(this, element);
    if (m_checkOperator == None) {
        for (CheckField &check : m_checks) {
            if (check.m_field == added.m_field) {
                check.addOrValue(added.m_valueText);
                return added.m_field;
            }
        }
    }
    m_checks.append(added);
    return added.m_field;
}

void Rule::setValidatePropertyName(const QString &name)
{
    m_validatePropertyName = name;
    // A list such as $CODESEQUENCE,A does not set the flag. While it is set, fields take a literal
    // value whole instead of splitting it at commas.
    m_isCodeSequence = !name.isEmpty() && name.toUpper() == QLatin1String("$CODESEQUENCE");
}

Rule::RuleRelationOperator Rule::convertStringToRuleRelationOperator(const QString &text)
{
    if (text == QLatin1String("or"))
        return Or;
    if (text == QLatin1String("and"))
        return And;
    return None;
}

qint32 Rule::getBitFlagNumber(const QString &field, const QString &flag)
{
    // One or two digits are taken as the number itself, so "12" gives 12 without a lookup. Longer
    // texts are looked up by name first, and one that is neither name nor number gives 0, which
    // bitOn counts as set.
    if (flag.size() < 3 && canConvertToInt(flag))
        return flag.toInt(nullptr, 10);
    const auto found = m_bitFlagConstants().constFind((field + QLatin1Char('.') + flag).toUpper());
    if (found != m_bitFlagConstants().constEnd())
        return found.value();
    return canConvertToInt(flag) ? flag.toInt(nullptr, 10) : 0;
}

// Accepts decimal whole numbers within the range of int; an empty text, "2.5" and "3000000000" are
// refused.
bool Rule::canConvertToInt(const QString &text)
{
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

bool Rule::canConvertToFloat(const QString &text)
{
    bool ok = false;
    text.toFloat(&ok);
    return ok;
}

bool Rule::getIsValidationErrorOccured() const
{
    if (m_isValidationErrorOccured)
        return true;
    for (const CheckField &field : m_conditions) {
        if (field.m_isValidationErrorOccured)
            return true;
    }
    for (const CheckField &field : m_checks) {
        if (field.m_isValidationErrorOccured)
            return true;
    }
    return false;
}

QVariant *Rule::chosenValue(Record *record, int id, bool *beyond)
{
    *beyond = record && id >= record->size();
    if (!record || id < 0 || *beyond)
        return nullptr;
    return record->at(id);
}

void Rule::proceed(Record &record, bool first, bool last, Record *next, Record *previous)
{
    // Every entry has to hold. The first that does not ends the call, which leaves the checks
    // unread and the rule's variables unchanged for this record.
    for (CheckField &condition : m_conditions) {
        Record *chosen = nullptr;
        if (condition.m_record == QLatin1String("current"))
            chosen = &record;
        else if (condition.m_record == QLatin1String("next"))
            chosen = next;
        else if (condition.m_record == QLatin1String("prev"))
            chosen = previous;
        else if (condition.m_record == QLatin1String("first"))
            chosen = first ? &record : nullptr;
        else if (condition.m_record == QLatin1String("last"))
            chosen = last ? &record : nullptr;
        // No record means the rule does not apply: a "next" condition without a following record,
        // or a "first" condition on a later one, ends here.
        if (!chosen)
            return;
        bool beyond = false;
        if (condition.m_valueFieldIndex >= 0) {
            if (QVariant *value = chosenValue(chosen, condition.getValueFieldId(), &beyond))
                condition.setValueToTest(*value);
        }
        const int id = condition.getFieldId();
        QVariant tested;
        // A negative id marks a variable of the scope. A column beyond the record's end makes the
        // rule not apply, whereas in a check below it is a failure.
        if (id < 0)
            tested = m_parent->getVariableValue(condition.m_field);
        else if (id >= chosen->size())
            return;
        else
            tested = *chosen->at(id);
        if (!condition.evaluate(tested))
            return;
    }

    bool failed = false;
    bool anyPassed = false;
    const auto fail = [&] {
        failed = true;
        // A disabled rule still runs in full, so its variables are kept up to date; only the
        // report is left out.
        if (!m_disabled)
            m_parent->addFailure(this, record);
    };
    for (CheckField &check : m_checks) {
        Record *chosen = &record;
        if (check.m_record == QLatin1String("next") && next)
            chosen = next;
        else if (check.m_record == QLatin1String("prev") && previous)
            chosen = previous;
        bool beyond = false;
        if (check.m_isPrevValue || check.m_isNextValue) {
            Record *neighbour = check.m_isPrevValue ? previous : next;
            // $prevvalue and $nextvalue have nothing to compare with when there is no such
            // neighbour, so the check is passed over.
            if (!neighbour)
                continue;
            const int id = check.getFieldId();
            if (id < 0)
                check.setValueToTest(m_parent->getVariableValue(check.m_field));
            else if (QVariant *value = chosenValue(neighbour, id, &beyond))
                check.setValueToTest(*value);
        }
        // This comes after the neighbour's value, so a value field wins when an element has both.
        if (check.m_valueFieldIndex >= 0) {
            if (QVariant *value = chosenValue(chosen, check.getValueFieldId(), &beyond))
                check.setValueToTest(*value);
        }
        const int id = check.getFieldId();
        QVariant tested;
        if (id < 0) {
            tested = m_parent->getVariableValue(check.m_field);
        } else if (id >= chosen->size()) {
            fail();
            break;
        } else {
            tested = *chosen->at(id);
        }
        const bool passed = check.evaluate(tested);
        // With "or" the first passing check settles the matter and a failing one decides nothing
        // yet; otherwise the first failing check does. Either way the loop ends there, which keeps
        // it to one failure per record.
        if (m_checkOperator == Or) {
            if (passed) {
                anyPassed = true;
                break;
            }
        } else if (!passed) {
            fail();
            break;
        }
    }
    if (m_checkOperator == Or && !failed && !anyPassed && !m_checks.isEmpty())
        fail();

    // The scope holds the shared value: it is copied in, recalculated and written back, even after
    // a failed check. As this follows the checks, they do not yet see this rule's own contribution
    // for the record.
    for (Variable &variable : m_variables) {
        if (m_parent->hasVariable(variable.m_name))
            variable.m_value = m_parent->getVariableValue(variable.m_name);
        variable.calculate(&record, false);
        m_parent->setVariableValue(variable.m_name, variable.m_value);
    }
}

} // namespace Tavrin::Validator
