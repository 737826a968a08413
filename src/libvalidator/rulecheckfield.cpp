/*
 * Evaluates one condition or check of a rule against a tested value. The constructor reads the XML
 * element and registers its columns with the scope; a literal comparison value is worked out only
 * when a value is tested, because the tested type decides whether it is read as number, date-time,
 * UUID, bool or text. A test converts the value once, compares it, applies the negation and tries
 * the alternative values until one accepts. The value of a value field or neighbour has to be
 * handed in through setValueToTest before evaluate is called. Comparison state stays in the object
 * between records.
 */
#include "libvalidator/rule.h"

#include "liblogging/clogger.h"
#include "libvalidator/validatorxmlreader.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

bool isIntegerType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isText(int type)
{
    return type == QMetaType::QString;
}

} // namespace

// Integers keep their exact 64-bit value beside the double. Types that are neither integer nor
// floating point go through their text, and one without a readable number yields 0 with ok set to
// false; callers that pass no ok, as the comparisons do, work with that 0.
Rule::Number Rule::Number::fromVariant(const QVariant &value, bool *ok)
{
    if (isIntegerType(value.userType())) {
        Number number;
        number.isInteger = true;
        number.integer = value.toLongLong();
        number.value = double(number.integer);
        if (ok)
            *ok = true;
        return number;
    }
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        // NaN (a text "NaN" read as a number) orders neither below nor above anything and so
        // compared as equal to every number; it is no number.
        Number number;
        number.value = value.toDouble();
        const bool isNumber = !std::isnan(number.value);
        if (!isNumber)
            number.value = 0.0;
        if (ok)
            *ok = isNumber;
        return number;
    }
    return fromText(value.toString(), ok);
}

Rule::Number Rule::Number::fromText(const QString &text, bool *ok)
{
    Number number;
    bool valid = false;
    // The integer reading comes first to stay exact. "5.0" and whole numbers beyond 64 bits fall
    // through to the double reading, and an overflow such as "1e400" is refused and becomes 0.
    const qint64 integer = text.trimmed().toLongLong(&valid, 10);
    if (valid) {
        number.isInteger = true;
        number.integer = integer;
        number.value = double(integer);
    } else {
        number.value = text.toDouble(&valid);
        if (!valid || !std::isfinite(number.value)) {
            valid = false;
            number.value = 0.0;
        }
    }
    if (ok)
        *ok = valid;
    return number;
}

int Rule::Number::compare(const Number &other) const
{
    // As doubles, 9007199254740993 and 9007199254740992 would be equal; the integer path keeps
    // them apart. When either side is no integer the doubles decide, so 5 equals 5.0.
    if (isInteger && other.isInteger)
        return integer < other.integer ? -1 : integer > other.integer ? 1 : 0;
    return value < other.value ? -1 : value > other.value ? 1 : 0;
}

QHash<QString, Rule::CompareTypes> Rule::CheckField::initializeMapStringCompareTypeToEnum()
{
    // The constructor upper-cases the compare attribute, so the keys must be in upper case. A new
    // comparison needs an entry here and a case in compare, which otherwise returns false.
    return {{QStringLiteral("STARTSWITH"), StartsWith},
            {QStringLiteral("ENDSWITH"), EndsWith},
            {QStringLiteral("CONTAINS"), Contains},
            {QStringLiteral("EMPTY"), Empty},
            {QStringLiteral("NOTEMPTY"), NotEmpty},
            {QStringLiteral("EQUALS"), Equals},
            {QStringLiteral("NOT"), Not},
            {QStringLiteral(">"), Greater},
            {QStringLiteral(">="), GreaterOrEqual},
            {QStringLiteral("<"), Less},
            {QStringLiteral("<="), LessOrEqual},
            {QStringLiteral("RANGE"), Range},
            {QStringLiteral("IN"), In},
            {QStringLiteral("NOTIN"), NotIn},
            {QStringLiteral("LEN"), Len},
            {QStringLiteral("FILEEXISTS"), FileExists},
            {QStringLiteral("BITON"), BitOn}};
}

const QHash<QString, Rule::CompareTypes> &Rule::CheckField::m_mapStringCompareTypeToEnum()
{
    static const QHash<QString, CompareTypes> table = initializeMapStringCompareTypeToEnum();
    return table;
}

Rule::CheckField::CheckField(Rule *parent, const QDomElement &element) : m_parent(parent)
{
    // Both the rule and its scope are needed below. A field that leaves here has no scope, and
    // evaluateConverted answers false for it.
    if (!m_parent || !m_parent->m_parent) {
        CLogger::logMessage(
                CLogger::Error, QStringLiteral("Validator::Rule"),
                QStringLiteral("INTERNAL ERROR: CheckField with null parent is created."));
        m_isValidationErrorOccured = true;
        return;
    }
    Scope *owner = scope();
    m_caseSensitive = owner->m_caseSensitive;
    m_dataRecord = element.attribute(QStringLiteral("datarecord"));
    m_field = element.attribute(QStringLiteral("field"));
    if (m_field.isEmpty()) {
        if (const Scope::DataRecord *record = owner->getDataRecordOrNull(m_dataRecord))
            m_field = record->m_keyConnect;
    }
    m_convert = element.attribute(QStringLiteral("convert")).toUpper().trimmed();
    // A name the scope already knows as a variable keeps the index -1, which proceed reads as a
    // variable when no data record is given. The variable has to be known to the scope before this
    // runs; otherwise the name is registered as a column.
    if (!owner->hasVariable(m_field))
        m_fieldIndex = owner->getOrCreateField(m_field, m_dataRecord);
    m_valueText = element.attribute(QStringLiteral("value"));
    m_isPrevValue = m_valueText == QLatin1String("$prevvalue");
    m_isNextValue = m_valueText == QLatin1String("$nextvalue");
    m_negate = element.attribute(QStringLiteral("negate")).toUpper().trimmed()
               == QLatin1String("TRUE");
    const QString caseSensitive = element.attribute(QStringLiteral("casesensitive"));
    if (!caseSensitive.isEmpty())
        m_caseSensitive = caseSensitive.toUpper().trimmed() == QLatin1String("TRUE");
    m_compareText = element.attribute(QStringLiteral("compare")).toUpper();
    m_valueField = element.attribute(QStringLiteral("valuefield"));
    m_projectSubfolder = element.attribute(QStringLiteral("projectsubfolder"));
    if (!m_valueField.isEmpty())
        m_valueFieldIndex = owner->getOrCreateField(m_valueField, m_dataRecord);
    const QString record = element.attribute(QStringLiteral("record"));
    if (!record.isEmpty())
        m_record = record;
    setCompareType();

    const QString from = element.attribute(QStringLiteral("from"));
    const QString to = element.attribute(QStringLiteral("to"));
    if (owner->hasVariable(from))
        m_rangeFromVariable = from;
    if (owner->hasVariable(to))
        m_rangeToVariable = to;
    if (m_compareType == Range || m_compareType == Len) {
        const bool range = m_compareType == Range;
        // Without usable bounds a RANGE runs from -1000000 to 1000000 and a LEN from 0 to 1000000.
        // A RANGE bound named by a variable is left for setCurrentRange; a LEN bound is read as a
        // number only.
        m_rangeFrom = range ? -1000000.0 : 0.0;
        m_rangeTo = 1000000.0;
        if ((!range || m_rangeFromVariable.isEmpty()) && canConvertToFloat(from))
            m_rangeFrom = from.toDouble();
        if ((!range || m_rangeToVariable.isEmpty()) && canConvertToFloat(to))
            m_rangeTo = to.toDouble();
        const QString steps = element.attribute(QStringLiteral("steps"));
        if (range && canConvertToFloat(steps))
            m_steps = steps.toDouble();
    }
}

Scope *Rule::CheckField::scope() const
{
    return m_parent ? m_parent->m_parent : nullptr;
}

void Rule::CheckField::setCompareType()
{
    // An unknown or absent comparison keeps the default StartsWith; the flag set below carries the
    // error to the rule.
    const auto found = m_mapStringCompareTypeToEnum().constFind(m_compareText);
    if (found != m_mapStringCompareTypeToEnum().constEnd()) {
        m_compareType = found.value();
        return;
    }
    CLogger::logMessage(CLogger::Error, QStringLiteral("Validator::Rule"),
                        QStringLiteral("Unknown compare text, the conversion was ignored."));
    m_isValidationErrorOccured = true;
}

int Rule::CheckField::getFieldId()
{
    if (m_dataRecord.isEmpty())
        return m_fieldIndex;
    // The smallest qint32 marks an offset not looked up yet. The first one found is kept for the
    // run, so the data record's first column must be final by then. With index 2 and first column
    // 10 the result is 12.
    if (m_dataRecordOffset == std::numeric_limits<qint32>::min()) {
        const Scope::DataRecord *record = scope()->getDataRecordOrNull(m_dataRecord);
        if (!record)
            return m_fieldIndex;
        m_dataRecordOffset = record->m_firstColumn;
    }
    return m_fieldIndex + m_dataRecordOffset;
}

int Rule::CheckField::getValueFieldId()
{
    // An index of -1 means no value field and must not be shifted by the offset, or it would look
    // like a real column.
    if (m_dataRecord.isEmpty() || m_valueFieldIndex < 0)
        return m_valueFieldIndex;
    getFieldId(); // looks the data record's first column up
    return m_dataRecordOffset == std::numeric_limits<qint32>::min()
                   ? m_valueFieldIndex
                   : m_valueFieldIndex + m_dataRecordOffset;
}

bool Rule::CheckField::isNumericType(int type) const
{
    return isIntegerType(type) || isFloatOrDoubleType(type);
}

bool Rule::CheckField::isFloatOrDoubleType(int type) const
{
    return type == QMetaType::Double || type == QMetaType::Float;
}

QVariant Rule::CheckField::evaluateConvertValue(const QVariant &value) const
{
    if (m_convert.isEmpty())
        return value;
    switch (Variable::getMethodNameFromString(m_convert)) {
    case Variable::YearOf:
        return Scope::calculateYearOf(value);
    case Variable::MonthOf:
        return Scope::calculateMonthOf(value);
    case Variable::DayOf:
        return Scope::calculateDayOf(value);
    case Variable::DateOf:
        return Scope::calculateDateOf(value);
    case Variable::TimeOf:
        return Scope::calculateTimeOf(value);
    case Variable::HourOf:
        return Scope::calculateHourOf(value);
    case Variable::MinuteOf:
        return Scope::calculateMinuteOf(value);
    case Variable::NumericValueOf:
        return Scope::calculateNumericValueOf(value);
    default:
        return value;
    }
}

void Rule::CheckField::setCurrentRange()
{
    // Runs before each comparison, since the variables may change from record to record. A
    // variable without a readable number gives the bound 0.
    if (m_compareType != Range)
        return;
    if (!m_rangeFromVariable.isEmpty())
        m_rangeFrom = Number::fromVariant(scope()->getVariableValue(m_rangeFromVariable)).value;
    if (!m_rangeToVariable.isEmpty())
        m_rangeTo = Number::fromVariant(scope()->getVariableValue(m_rangeToVariable)).value;
}

void Rule::CheckField::setComparisonFromValue(const QVariant &value)
{
    // Only the form that matches m_valueType is refreshed; texts and bools are compared from
    // m_value itself.
    if (isNumericType(m_valueType)) {
        m_valueNumber = Number::fromVariant(value);
        m_hasValueNumber = true;
    } else if (m_valueType == QMetaType::QDateTime) {
        m_valueDateTime = value.toDateTime();
    } else if (m_valueType == QMetaType::QUuid) {
        m_valueUuid = QUuid(value.toString());
    }
}

void Rule::CheckField::setValueFromValueText(const QVariant &tested)
{
    if (!tested.isValid()) {
        m_value = QVariant();
        m_hasValueNumber = false;
        return;
    }
    // Flag names are replaced by their numbers once: ~PICTURE1,~CLIP on POS_CONTROL becomes 1,3,
    // and later calls find no tilde.
    if (m_compareType == BitOn && m_valueText.startsWith(QLatin1Char('~'))) {
        QStringList items = m_valueText.split(QLatin1Char(','));
        for (QString &item : items)
            item = QString::number(getBitFlagNumber(m_field, item));
        m_valueText = items.join(QLatin1Char(','));
    }
    Scope *owner = scope();
    // A variable is read anew at each call, so this has to precede the exit for a value already
    // worked out.
    if (owner->hasVariable(m_valueText)) {
        if (m_valueType == 0)
            m_valueType = tested.userType();
        QVariant value = owner->getVariableValue(m_valueText);
        if (value.isValid()) {
            // A value that does not convert is no missing value, which would accept every
            // record: as a number it counts as 0, otherwise it stays as it is.
            QVariant converted = value;
            // A failed convert() can clear the object it is called on, so it works on a copy and
            // value stays intact.
            if (converted.convert(m_valueType))
                value = converted;
            else if (isNumericType(m_valueType))
                value = QVariant(qlonglong(0));
            m_value = value;
            setComparisonFromValue(value);
        }
        return;
    }
    // The value text stays whole, commas included. Split, ",BAB," would give an empty item, which
    // any text contains, so CONTAINS would accept every code sequence.
    if (m_parent->m_isCodeSequence) {
        m_value = m_valueText;
        return;
    }
    // A literal is parsed once, and a value handed in by setValueToTest also ends here instead of
    // being overwritten by the value text. The type of the first tested value therefore holds for
    // the following records.
    if (!m_value.isNull())
        return;
    m_valueType = tested.userType();
    // StartsWith counts as a list only when there is a comma; otherwise it uses m_value. Lists
    // leave m_value null, so they are rebuilt at every call for the type just tested.
    const bool list = m_compareType == EndsWith || m_compareType == Contains
                      || m_compareType == BitOn || m_compareType == In || m_compareType == NotIn
                      || (m_compareType == StartsWith && m_valueText.contains(QLatin1Char(',')));
    if (list) {
        const QStringList items = m_valueText.split(QLatin1Char(','));
        if (isNumericType(m_valueType)) {
            m_valueNumbers.clear();
            for (const QString &item : items)
                m_valueNumbers.append(Number::fromText(item));
        } else {
            m_valueTexts = items;
        }
        return;
    }
    // Bools are compared by their text, so the literal "1" has to become true first; left alone it
    // would be compared with "true" and differ.
    if (m_valueType == QMetaType::Bool && canConvertToInt(m_valueText))
        m_value = m_valueText.toInt(nullptr, 10) != 0;
    else
        m_value = m_valueText;
    if (isNumericType(m_valueType)) {
        m_valueNumber = Number::fromText(m_valueText);
        m_hasValueNumber = true;
    } else if (m_valueType == QMetaType::QDateTime) {
        m_valueDateTime = QDateTime::fromString(m_valueText, Qt::TextDate);
    } else if (m_valueType == QMetaType::QUuid) {
        m_valueUuid = QUuid(m_valueText);
    }
}

void Rule::CheckField::setValueToTest(const QVariant &value)
{
    m_value = value;
    if (m_valueType == 0)
        m_valueType = value.userType();
    // Integers of a value field or a neighbour compare as numbers too, exactly.
    setComparisonFromValue(value);
}

void Rule::CheckField::addOrValue(const QString &valueText)
{
    // The copy takes over the comparison settings, and the resets make it read its own value text
    // on first use. Clearing m_orValues keeps the alternatives one level deep.
    CheckField alternative = *this;
    alternative.m_orValues.clear();
    alternative.m_isOrValue = true;
    alternative.m_valueText = valueText;
    alternative.m_value = QVariant();
    alternative.m_valueType = 0;
    alternative.m_hasValueNumber = false;
    alternative.m_valueTexts.clear();
    alternative.m_valueNumbers.clear();
    m_orValues.append(alternative);
}

bool Rule::CheckField::evaluate(const QVariant &value)
{
    // The conversion happens once, here, and the alternatives get the converted value; converting
    // again for each would take the year of a year.
    return evaluateConverted(evaluateConvertValue(value));
}

bool Rule::CheckField::evaluateConverted(const QVariant &converted)
{
    Scope *owner = scope();
    if (!owner)
        return false;
    // This comes before comparison and negation: a variable without data accepts the value, and
    // negate does not turn that into a refusal.
    if (owner->isVariableWithoutData(m_valueText))
        return true;
    setCurrentRange();
    bool match = compare(converted);
    if (m_negate)
        match = !match;
    if (!match && !m_isOrValue) {
        for (CheckField &alternative : m_orValues) {
            if (alternative.evaluateConverted(converted))
                return true;
        }
    }
    return match;
}

bool Rule::CheckField::compare(const QVariant &value)
{
    const bool valid = value.isValid() && !value.isNull();
    const QString text = value.toString();
    const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (m_compareType) {
    case StartsWith:
    case EndsWith:
    case Contains: {
        if (!valid || text.isEmpty())
            return false;
        setValueFromValueText(value);
        const auto test = [&](const QString &item) {
            if (m_compareType == StartsWith)
                return text.startsWith(item, cs);
            if (m_compareType == EndsWith)
                return text.endsWith(item, cs);
            return text.contains(item, cs);
        };
        // The list is empty for a single StartsWith value and for a code sequence; both are held
        // whole in m_value.
        if (m_valueTexts.isEmpty())
            return test(m_value.toString());
        for (const QString &item : qAsConst(m_valueTexts)) {
            if (test(item))
                return true;
        }
        return false;
    }
    case Empty:
        return !valid || text.isEmpty();
    case NotEmpty:
        return valid && !text.isEmpty();
    case Equals:
    case Not: {
        const bool equals = m_compareType == Equals;
        if (equals && !valid)
            return false;
        setValueFromValueText(value);
        // Equals without a comparison value accepts the record, as there is nothing to differ
        // from.
        if (equals && m_value.isNull())
            return true;
        if (isText(m_valueType) || m_valueType == QMetaType::Bool)
            return (text.compare(m_value.toString(), cs) == 0) == equals;
        if (m_hasValueNumber)
            return (Number::fromVariant(value).compare(m_valueNumber) == 0) == equals;
        if (m_valueDateTime.isValid())
            return (value.toDateTime() == m_valueDateTime) == equals;
        if (!m_valueUuid.isNull())
            return (QUuid(value.toString()) == m_valueUuid) == equals;
        return false;
    }
    case Greater:
    case GreaterOrEqual:
    case Less:
    case LessOrEqual: {
        if (!valid)
            return false;
        setValueFromValueText(value);
        int order = 0;
        if (m_hasValueNumber)
            order = Number::fromVariant(value).compare(m_valueNumber);
        else if (m_valueDateTime.isValid())
            order = value.toDateTime() < m_valueDateTime   ? -1
                    : value.toDateTime() > m_valueDateTime ? 1
                                                           : 0;
        else
            return false;
        switch (m_compareType) {
        case Greater:
            return order > 0;
        case GreaterOrEqual:
            return order >= 0;
        case Less:
            return order < 0;
        default:
            return order <= 0;
        }
    }
    case Range: {
        if (!valid || text.isEmpty())
            return false;
        double number = 0.0;
        if (isText(value.userType())) {
            bool ok = false;
            number = text.toDouble(&ok);
            // A decimal comma is tried only after the plain reading fails, so "3,5" gives 3.5.
            if (!ok && text.contains(QLatin1Char(',')))
                number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            // The text "NaN" reads as a number that no bound can refuse; it is no number.
            if (!ok || std::isnan(number))
                number = -9999.99;
        } else {
            number = Number::fromVariant(value).value;
        }
        if (number < m_rangeFrom || number > m_rangeTo)
            return false;
        // A step of 0 switches this test off. With a step of 0.5, 2.5 leaves no remainder and
        // passes, while 2.7 leaves about 0.2 and is refused.
        return m_steps == 0.0 || std::remainder(number, m_steps) == 0.0;
    }
    case In:
    case NotIn: {
        const bool in = m_compareType == In;
        // An absent value is in no list, so IN refuses it and NOTIN accepts it.
        if (!valid || text.isEmpty())
            return !in;
        setValueFromValueText(value);
        bool found = false;
        if (m_valueNumbers.isEmpty()) {
            found = m_valueTexts.contains(text);
        } else {
            // Numbers are matched by value, not by spelling, so a tested 5 is found in "4,5.0".
            const Number number = Number::fromVariant(value);
            for (const Number &item : qAsConst(m_valueNumbers))
                found = found || number.compare(item) == 0;
        }
        return found == in;
    }
    case Len: {
        // A null value has an empty text and so the length 0, which passes unless the lower bound
        // is above 0.
        const int length = text.size();
        return m_rangeFrom <= length && length <= m_rangeTo;
    }
    case FileExists:
        // A null value names no file that could be absent, so it passes.
        if (!valid)
            return true;
        return fileExists(text);
    case BitOn:
        if (!valid || text.isEmpty())
            return false;
        setValueFromValueText(value);
        return bitOn(value);
    }
    return false;
}

bool Rule::CheckField::bitOn(const QVariant &value)
{
    const quint32 bits = quint32(value.toLongLong() & 0xffffffff);
    const auto isSet = [bits](qint32 n) {
        // Flag n is bit n - 1, so flag 3 is set in the value 4, binary 100. A number below 1 comes
        // from a name getBitFlagNumber does not know and counts as set.
        return n < 1 || (bits >> ((n - 1) % 32)) & 1u;
    };
    if (m_valueNumbers.isEmpty())
        return isSet(getBitFlagNumber(m_field, m_valueText));
    for (const Number &number : qAsConst(m_valueNumbers)) {
        if (isSet(getBitFlagNumber(m_field, QString::number(number.value, 'g', 6))))
            return true;
    }
    return false;
}

bool Rule::CheckField::fileExists(const QString &text) const
{
    const ValidatorXmlReader *reader = scope()->m_reader;
    const QString folder = reader ? reader->m_projectPath : QString();
    if (folder.isEmpty())
        return false;
    // Database values write folders with either separator; a value that leaves the project
    // folder after cleaning names no file of the project.
    QString relative = m_projectSubfolder + QLatin1Char('/') + text;
    // QDir::fromNativeSeparators changes backslashes on Windows only, so the value's own are
    // replaced by hand.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // The slash at the end matters: without it /data/proj2 would pass as a part of /data/proj.
    if (!path.startsWith(root + QLatin1Char('/')))
        return false;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    // The comparison above works on the path text alone. Canonical paths resolve symbolic links,
    // so a link inside the folder that leads out of it is refused too.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    return !canonicalRoot.isEmpty()
           && info.canonicalFilePath().startsWith(canonicalRoot + QLatin1Char('/'));
}

} // namespace Tavrin::Validator
