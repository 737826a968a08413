/*
 * Turns a catalog field into an input parameter and checks texts against it. fillData copies the
 * field, picks table and column and gives the validator its rules; isValid later runs a text
 * through those rules and keeps the outcome for lastValidationResult. Choice lists take their own
 * path: the field becomes text, gets a "-" entry, and isValid settles the optional ones without
 * the validator. Limits stay texts, so addNumericValidator parses them to decide between an
 * integer check, a decimal check and none.
 */
#include "libcatalogmodels/catalogitemparametermodel.h"

#include "libcatalog/cataloginputfield.h"
#include "liblogging/clogger.h"
#include "libprojectdb/models/catalogparamcolumnnamemapper.h"
#include "libsharedbase/validators/textvalidator.h"

#include <QVariantMap>

#include <cmath>

using Tavrin::Logging::CLogger;
using Tavrin::Shared::ListItem;
using Tavrin::Shared::TextValidator;

namespace Tavrin::CatalogModels {

namespace {

// Limits and decimal steps this close to zero count as zero.
constexpr double zeroLimit = 1e-12;

// A catalog text as a finite number; false for anything else.
bool toFinite(const QString &text, double &value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// False for an empty text and for numbers beyond the int range, such as "5000000000"; callers that
// allow an empty text test for it first.
bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

CatalogItemParameterModel::CatalogItemParameterModel() : m_validator(new TextValidator) { }

CatalogItemParameterModel::~CatalogItemParameterModel() = default;

// Carries the number of the data type over into InputType, which works only while both enums give
// these five kinds the same values. Any other data type becomes InputTypeInvalid.
Tavrin::Shared::CInputType::InputType CatalogItemParameterModel::inputType() const
{
    switch (int(m_dataType)) {
    case InputTypeText:
    case InputTypeInteger:
    case InputTypeDecimal:
    case InputTypeBoolean:
    case InputTypeAutocomplete:
        return InputType(int(m_dataType));
    default:
        return InputTypeInvalid;
    }
}

// The texts keep the order of m_listItems, so a position in the result fits textFromListIndex and
// valueFromListIndex.
QVariantList CatalogItemParameterModel::itemList() const
{
    QVariantList texts;
    texts.reserve(m_listItems.size());
    for (const ListItem &item : m_listItems)
        texts.append(item.text());
    return texts;
}

QString CatalogItemParameterModel::textFromListIndex(int index) const
{
    return index >= 0 && index < m_listItems.size() ? m_listItems.at(index).text() : QString();
}

QVariant CatalogItemParameterModel::valueFromListIndex(int index) const
{
    return index >= 0 && index < m_listItems.size() ? m_listItems.at(index).key() : QVariant();
}

// The value is compared as text, so the number 5 looks for the key "5". The first match wins; -1
// means no entry has the key.
int CatalogItemParameterModel::listIndexFromValue(const QVariant &value) const
{
    const QVariant wanted(value.toString());
    for (int i = 0; i < m_listItems.size(); ++i) {
        if (m_listItems.at(i).key() == wanted)
            return i;
    }
    return -1;
}

QString CatalogItemParameterModel::validatorHint()
{
    return m_validator->hint();
}

void CatalogItemParameterModel::fillData(Tavrin::Catalogs::CatalogInputField field, bool pipe)
{
    using Tavrin::Database::CatalogParamColumnNameMapper;
    // The mapper and the table name must come from the same branch, since the column name belongs
    // to that table.
    if (pipe) {
        m_boundColumn = CatalogParamColumnNameMapper::pipeObservationColumnIdToColumnName(
                field.boundColumn());
        m_tableName = QStringLiteral("SECTION");
    } else {
        m_boundColumn = CatalogParamColumnNameMapper::nodeObservationColumnIdToColumnName(
                field.boundColumn());
        m_tableName = QStringLiteral("NODE");
    }

    m_step = field.step();
    m_caption = field.caption();
    m_dataType = field.dataType();
    m_mandatory = field.isMandatory();
    m_maximumTextLength = field.maximumTextLength();
    m_controlType = field.controlType();
    m_maximumValue = field.maximumValue();
    m_minimumValue = field.minimumValue();
    m_unit = field.unit();
    m_listItems = field.itemList();
    m_displayFormat = field.displayFormat();
    m_typeFlags = quint64(field.typeFlags());

    // A listed field is chosen, never typed: the first entry stands for no choice.
    if (!m_listItems.isEmpty()) {
        // Done before the choice of validator below: as Text, a listed field is never numeric,
        // whatever limits the catalog gives it.
        m_listItems.prepend(ListItem(QVariant(), QStringLiteral("-"), QString()));
        m_dataType = DataType::Text;
    }

    const QString step = m_step.toString();
    const bool numeric =
            m_dataType != DataType::Text
            && (!m_minimumValue.isEmpty() || !m_maximumValue.isEmpty() || !step.isEmpty());
    // At most one of these three checks is added, in this order of preference. A field with limits
    // ignores its input format and text length, even when addNumericValidator then rejects the
    // limits. A listed field skips the first two and can only get the length check.
    if (numeric) {
        addNumericValidator(m_minimumValue, m_maximumValue, step);
    } else if (!field.inputFormat().isEmpty() && m_listItems.isEmpty()) {
        m_validator->addValidator(TextValidator::ValidatorNumericalMask,
                                  {{QStringLiteral("pattern"), field.inputFormat()}});
    } else if (m_maximumTextLength != 0) {
        m_validator->addValidator(TextValidator::ValidatorLength,
                                  {{QStringLiteral("top"), m_maximumTextLength}});
    }
    // Comes on top of the check chosen above and does not replace it.
    if (isMandatory())
        m_validator->addValidator(TextValidator::ValidatorNotEmpty, QVariantMap());
    m_lastValidationResult = true;
}

void CatalogItemParameterModel::addNumericValidator(const QString &minimum, const QString &maximum,
                                                    const QString &step)
{
    // Limits and steps are catalog texts: one that is no finite number would turn into 0 or into
    // no limit at all inside the validator, so such a field gets no numeric check.
    double minimumValue = 0;
    double maximumValue = 0;
    double stepValue = 0;
    // The pairs hold references, so toFinite writes straight into the three doubles. An empty text
    // is skipped and leaves its double at 0.
    for (const auto &[text, value] : {std::pair<const QString &, double &>(minimum, minimumValue),
                                      {maximum, maximumValue},
                                      {step, stepValue}}) {
        if (!text.isEmpty() && !toFinite(text, value)) {
            const QVariant values[] = {m_boundColumn, minimum, maximum, step};
            CLogger::logMessage(CLogger::Warning,
                                QStringLiteral("CatalogObservationModelDataProvider"),
                                QStringLiteral("[fillData] limit or step is not a number, the "
                                               "field gets no numeric validator:"),
                                values, 4);
            // Leaves before m_step is touched, so step() still returns what the field gave.
            return;
        }
    }

    QVariantMap params;
    // Limits of "0" and "0" together mean no range, as otherwise only zero would pass. "0" and
    // "100" stay a range, and a lone "0" stays a limit.
    const bool bothZero = !minimum.isEmpty() && !maximum.isEmpty()
                          && std::abs(minimumValue) <= zeroLimit
                          && std::abs(maximumValue) <= zeroLimit;
    if (!bothZero) {
        if (!minimum.isEmpty())
            params.insert(QStringLiteral("bottom"), minimum);
        if (!maximum.isEmpty())
            params.insert(QStringLiteral("top"), maximum);
    }

    const QLatin1Char point('.');
    // Any data type other than Decimal can end up here as integer, as long as none of the three
    // texts has a point.
    const bool integer = m_dataType != DataType::Decimal && !minimum.contains(point)
                         && !maximum.contains(point) && !step.contains(point);
    // A limit such as "1e9" has no point but is no int: it is checked as a decimal.
    const bool fitsInt = (minimum.isEmpty() || isWholeNumber(minimum))
                         && (maximum.isEmpty() || isWholeNumber(maximum))
                         && (step.isEmpty() || isWholeNumber(step));
    // An integer field with "0", "10" and step "2" gets ValidatorInt with bottom "0", top "10" and
    // step 2. With step "0.5" the same field gets ValidatorDouble, because the step contains a
    // point.
    if (integer && fitsInt) {
        const int intStep = step.trimmed().toInt();
        // A zero step is not passed on, and m_step then keeps the field's own value instead of a
        // number.
        if (!step.isEmpty() && intStep != 0) {
            m_step = intStep;
            params.insert(QStringLiteral("step"), m_step);
        }
        m_validator->addValidator(TextValidator::ValidatorInt, params);
    } else {
        if (!step.isEmpty() && std::abs(stepValue) > zeroLimit) {
            m_step = stepValue;
            params.insert(QStringLiteral("step"), m_step);
        }
        m_validator->addValidator(TextValidator::ValidatorDouble, params);
    }
}

// An optional list field passes with any text. A mandatory one fails on an empty text at once, and
// its other texts go to the validator like those of a field without a list.
bool CatalogItemParameterModel::isValid(const QString &value)
{
    bool result;
    if (hasList() && !m_mandatory) {
        result = true;
    } else if (hasList() && value.isEmpty()) {
        result = false;
    } else {
        // The validator works on a copy, so the caller's text stays as it was passed.
        QString copy = value;
        result = m_validator->validate(copy, m_mandatory);
    }
    m_lastValidationResult = result;
    return result;
}

// Removes the first match only, and does nothing when the key is absent. Later entries move down
// by one, so list indexes taken before the call no longer fit.
void CatalogItemParameterModel::removeListItemByKey(const QString &key)
{
    const QVariant wanted(key);
    for (int i = 0; i < m_listItems.size(); ++i) {
        if (m_listItems.at(i).key() == wanted) {
            m_listItems.removeAt(i);
            return;
        }
    }
}

} // namespace Tavrin::CatalogModels
