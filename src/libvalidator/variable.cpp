/*
 * Computes one value from record to record for the validation rules. The constructor reads the
 * settings from an XML element and binds the field to an index in the parent scope; calculate then
 * strips prefixes from the method name, fetches the field value and the parameter, and dispatches
 * on the method number. m_value persists between calls, so a variable can build on its own last
 * result, and the order in which records are supplied affects what it holds.
 */
#include "libvalidator/variable.h"

#include "liblogging/clogger.h"

#include <QDate>

#include <cmath>
#include <limits>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

const QString VARIABLE_SOURCE = QStringLiteral("Validator::Variable");

} // namespace

// Keys are in upper case because the constructor converts the method text before lookup. Names
// with the INITIAL prefix, and NUMERICTEXT forms, are not listed: calculate strips those prefixes
// first.
QHash<QString, int> Variable::initializeMapStringMethodNamesToEnum()
{
    return {{QStringLiteral("TEXTSUBSTR"), TextSubstr},
            {QStringLiteral("TEXTLEFT"), TextLeft},
            {QStringLiteral("TEXTRIGHT"), TextRight},
            {QStringLiteral("WKT"), Wkt},
            {QStringLiteral("VALUE"), Value},
            {QStringLiteral("VALUEOF"), ValueOf},
            {QStringLiteral("YEAROF"), YearOf},
            {QStringLiteral("MONTHOF"), MonthOf},
            {QStringLiteral("DAYOF"), DayOf},
            {QStringLiteral("DATEOF"), DateOf},
            {QStringLiteral("TIMEOF"), TimeOf},
            {QStringLiteral("HOUROF"), HourOf},
            {QStringLiteral("MINUTEOF"), MinuteOf},
            {QStringLiteral("NUMERICVALUEOF"), NumericValueOf},
            {QStringLiteral("CALCULATEADD"), CalculateAdd},
            {QStringLiteral("CALCULATESUBTRACT"), CalculateSubtract},
            {QStringLiteral("CALCULATEMULTIPLY"), CalculateMultiply},
            {QStringLiteral("CALCULATEDIVIDE"), CalculateDivide},
            {QStringLiteral("CURRENTDATE"), CurrentDate},
            {QStringLiteral("CURRENTYEAR"), CurrentYear},
            {QStringLiteral("CURRENTMONTH"), CurrentMonth},
            {QStringLiteral("CURRENTDAY"), CurrentDay}};
}

const QHash<QString, int> &Variable::m_mapStringMethodNamesToEnum()
{
    // Built on first use rather than at load: no order of static initialisers to depend on.
    static const QHash<QString, int> table = initializeMapStringMethodNamesToEnum();
    return table;
}

// NaN in m_emptyValue stands for "no substitute set".
Variable::Variable(Scope *parent, const QDomElement &element)
    : m_parent(parent), m_emptyValue(std::numeric_limits<double>::quiet_NaN())
{
    if (!m_parent) {
        CLogger::logMessage(
                CLogger::Error, VARIABLE_SOURCE,
                QStringLiteral("INTERNAL ERROR: Variable with null parent is created."));
        m_isValidationErrorOccured = true;
        // Leaves m_parameters empty, and calculate touches m_parent only when there are
        // parameters, so the null parent is not dereferenced as long as they stay empty.
        return;
    }
    m_name = element.attribute(QStringLiteral("name"));
    m_method = element.attribute(QStringLiteral("method")).toUpper();
    m_field = element.attribute(QStringLiteral("field"));
    m_record = element.attribute(QStringLiteral("record")).trimmed().toLower();
    m_parameters = element.attribute(QStringLiteral("parameters"));
    // "0" is a real substitute, while a missing or unreadable attribute gives NaN and switches the
    // substitution off.
    m_emptyValue = convertToDoubleOrNan(element.attribute(QStringLiteral("emptyvalue")));
    // Without a field the index stays at -1, which calculate takes as the sign to work on its own
    // previous value.
    if (!m_field.isEmpty())
        m_fieldIndex = m_parent->getOrCreateField(m_field, QString());
}

int Variable::getMethodNameFromString(const QString &text)
{
    return m_mapStringMethodNamesToEnum().value(text, -1);
}

double Variable::convertToDoubleOrNan(const QString &text) const
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

// Tests validity, not null: a typed null variant is valid and passes through as a value.
QVariant Variable::fieldOrEmptyValue(const QVariant &value)
{
    return value.isValid() ? value : QVariant();
}

// With a null or empty record, m_value keeps its last content and only m_noData tells that nothing
// was computed.
void Variable::calculate(Record *record, bool initial)
{
    if (!record || record->isEmpty()) {
        m_noData = true;
        return;
    }
    m_noData = false;
    QString method = m_method;
    if (method.startsWith(QLatin1String("INITIAL"))) {
        // An INITIAL method is computed on the initial call only; later calls return here and keep
        // the value. INITIALVALUEOF becomes VALUEOF after its seven-letter prefix is cut.
        if (!initial)
            return;
        method = method.mid(7);
    }
    bool numericText = false;
    // Tests for NUMERICTEXT but cuts only the seven letters of NUMERIC, so NUMERICTEXTLEFT becomes
    // TEXTLEFT. NUMERICVALUEOF does not match and is looked up whole.
    if (method.startsWith(QLatin1String("NUMERICTEXT"))) {
        numericText = true;
        method = method.mid(7);
    }

    QVariant fieldValue;
    if (m_fieldIndex < 0) {
        // Feeds the last result back in, which is how a running sum works: with m_value 4 and
        // parameters "1", CALCULATEADD is handed 4 and "1". On the initial call the input stays
        // invalid, so an older result does not leak into a new run.
        if (!initial)
            fieldValue = m_value;
    } else if (m_fieldIndex >= record->size()) {
        CLogger::logMessage(CLogger::Error, VARIABLE_SOURCE,
                            QStringLiteral("INTERNAL ERROR: Cannot calculate Variable because "
                                           "currentValues is too small."));
        m_isValidationErrorOccured = true;
        return;
    } else {
        fieldValue = fieldOrEmptyValue(*record->at(m_fieldIndex));
    }

    QVariant parameter;
    double parameterNumber = std::numeric_limits<double>::quiet_NaN();
    if (!m_parameters.isEmpty()) {
        // A variable with this name in the parent scope takes precedence; the text is read as a
        // number only if that gives no valid value. parameterNumber is set in the second case
        // alone.
        parameter = m_parent->getVariableValue(m_parameters);
        if (!parameter.isValid()) {
            const double number = convertToDoubleOrNan(m_parameters);
            if (!std::isnan(number)) {
                parameter = number;
                parameterNumber = number;
            }
        }
    }

    const int methodNumber = getMethodNameFromString(method);
    switch (methodNumber) {
    case TextSubstr:
    case TextLeft:
    case TextRight: {
        // The text methods receive the raw parameter text, not the value resolved above.
        const QString text =
                Scope::calculateTextValue(methodNumber, fieldValue.toString(), m_parameters);
        if (!numericText) {
            m_value = text;
        } else {
            const double number = convertToDoubleOrNan(text);
            // Text that is not a number leaves m_value as it was before this call.
            if (!std::isnan(number))
                m_value = number;
        }
        break;
    }
    case Wkt:
        m_value = Scope::calculateWktValue(fieldValue, m_parameters);
        break;
    case Value:
        m_value = parameter;
        break;
    case ValueOf:
        // The parameter acts as a default for a field without a valid value.
        m_value = fieldValue.isValid() ? fieldValue : parameter;
        break;
    case YearOf:
        m_value = Scope::calculateYearOf(fieldValue);
        break;
    case MonthOf:
        m_value = Scope::calculateMonthOf(fieldValue);
        break;
    case DayOf:
        m_value = Scope::calculateDayOf(fieldValue);
        break;
    case DateOf:
        m_value = Scope::calculateDateOf(fieldValue);
        break;
    case TimeOf:
        m_value = Scope::calculateTimeOf(fieldValue);
        break;
    case HourOf:
        m_value = Scope::calculateHourOf(fieldValue);
        break;
    case MinuteOf:
        m_value = Scope::calculateMinuteOf(fieldValue);
        break;
    case NumericValueOf:
        m_value = Scope::calculateNumericValueOf(fieldValue);
        break;
    case CalculateAdd:
    case CalculateSubtract:
        m_value = Scope::calculateAddSubtract(fieldValue, methodNumber == CalculateAdd,
                                              parameter.toString());
        break;
    case CalculateMultiply:
    case CalculateDivide:
        m_value = Scope::calculateMultiplyDivide(fieldValue, methodNumber == CalculateMultiply,
                                                 parameter.toString());
        break;
    case CurrentDate:
        // The clock is read on every call, so the value can change if a run passes midnight; with
        // the INITIAL prefix it is fixed at the initial call.
        m_value = QDate::currentDate();
        break;
    case CurrentYear:
        m_value = QDate::currentDate().year();
        break;
    case CurrentMonth:
        m_value = QDate::currentDate().month();
        break;
    case CurrentDay:
        m_value = QDate::currentDate().day();
        break;
    default:
        // An unknown or empty method acts as a constant when the parameter is a plain number:
        // parameters "5" sets 5. Otherwise m_value is kept.
        if (!m_parameters.isEmpty() && !std::isnan(parameterNumber))
            m_value = parameterNumber;
        break;
    }
    // Comes after the switch so that it covers all methods. The substitute is stored in m_value
    // itself, so a variable without a field takes it as input on the next call.
    if (!m_value.isValid() && !std::isnan(m_emptyValue))
        m_value = m_emptyValue;
}

} // namespace Tavrin::Validator
