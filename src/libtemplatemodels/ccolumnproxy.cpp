/*
 * Wraps one template column and its list items as what an input form needs: captions, the kind of
 * input, limits and the list. inputType() chooses the kind of input from the column's type, name
 * and control. valueFromListIndex() defines what a list entry stores, and listIndexFromValue(),
 * approxFromList() and validateValue() compare against exactly that value.
 */
#include "libtemplatemodels/ccolumnproxy.h"

#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/ctextcolumn.h"

#include <cmath>

namespace Tavrin::TemplateModels {

using Templates::CTemplateColumn;

namespace {

// Gives false for an invalid QVariant or text that is not a number; callers must then ignore
// *number.
bool toNumber(const QVariant &value, double *number)
{
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

} // namespace

// Keeps the address of the column, so the template that holds it must stay alive as long as the
// proxy is used.
CColumnProxy::CColumnProxy(const CTemplateColumn &column,
                           const QList<Templates::CListItem *> &items, QObject *parent)
    : CInputType(parent), m_column(&column), m_items(items)
{ }

CColumnProxy::~CColumnProxy() = default;

QString CColumnProxy::caption() const
{
    return m_column->caption();
}

QString CColumnProxy::boundColumn() const
{
    return m_column->boundColumn();
}

QString CColumnProxy::tableName() const
{
    return m_column->tableName();
}

QString CColumnProxy::unit() const
{
    return m_column->unit();
}

QString CColumnProxy::displayFormat() const
{
    // Only a date column keeps a display format; asking another one gives the empty text all the
    // same and logs a warning each time a form shows its row.
    return m_column->columnType() == Templates::CTemplateColumn::Date ? m_column->displayFormat()
                                                                      : QString();
}

bool CColumnProxy::isMandatory() const
{
    return m_column->isMandatory();
}

bool CColumnProxy::hasList() const
{
    return !m_items.isEmpty();
}

bool CColumnProxy::isEditableList() const
{
    // The flag makes a list editable for any control but ComboBox; without the flag just ComboText
    // does. Neither counts when the list is empty.
    const int control = m_column->getControlType();
    if ((m_column->typeFlags() & CTemplateColumn::TypeFlagEditableList) && control != ComboBox)
        return hasList();
    return control == ComboText && hasList();
}

Shared::CInputType::InputType CColumnProxy::inputType() const
{
    const QString bound = m_column->boundColumn();
    const QString table = m_column->tableName();
    switch (m_column->columnType()) {
    case CTemplateColumn::Integer:
        return InputTypeInteger;
    case CTemplateColumn::Decimal:
        return InputTypeDecimal;
    case CTemplateColumn::Date:
        return InputTypeDate;
    case CTemplateColumn::Time:
        return InputTypeTime;
    case CTemplateColumn::Boolean:
        // A boolean with a list in a ComboBox is handled as text from that list.
        return hasList() && m_column->getControlType() == ComboBox ? InputTypeText
                                                                   : InputTypeBoolean;
    case CTemplateColumn::Text:
        // This name and the next are special only in the NODE table; elsewhere they fall through
        // to the tests below.
        if (bound == QLatin1String("OBJ_Memo") && table == QLatin1String("NODE"))
            return InputTypeAutocomplete;
        if (bound == QLatin1String("OBJ_Key") && table == QLatin1String("NODE"))
            return InputTypeTextModal;
        // Tested before ComboBox, while the _REF. test comes after it: with a ComboBox, PIPE_REF
        // gives Autocomplete but PIPE_REF.Name gives Text.
        if (bound.endsWith(QLatin1String("_REF")))
            return InputTypeAutocomplete;
        if (m_column->getControlType() == ComboBox)
            return InputTypeText;
        if (bound.contains(QLatin1String("_REF."))
            || bound.endsWith(QLatin1String("LOC_StreetName"))
            || bound.endsWith(QLatin1String("LOC_CityName")))
            return InputTypeAutocomplete;
        return InputTypeText;
    default:
        return InputTypeInvalid;
    }
}

int CColumnProxy::maximumTextLength() const
{
    // The static_cast is valid only for a text column, so the type test must come first.
    return m_column->columnType() == CTemplateColumn::Text
                   ? static_cast<const Templates::CTextColumn *>(m_column)->maximumTextLength()
                   : 0;
}

int CColumnProxy::controlType() const
{
    return m_column->getControlType();
}

// The column type picks the class to cast to; a type without limits gives an invalid QVariant.
QVariant CColumnProxy::minimumValue() const
{
    switch (m_column->columnType()) {
    case CTemplateColumn::Decimal:
        return static_cast<const Templates::CDecimalColumn *>(m_column)->minimumValue();
    case CTemplateColumn::Integer:
        return static_cast<const Templates::CIntegerColumn *>(m_column)->minimumValue();
    case CTemplateColumn::Date:
        return 1753;
    default:
        return QVariant();
    }
}

QVariant CColumnProxy::maximumValue() const
{
    switch (m_column->columnType()) {
    case CTemplateColumn::Decimal:
        return static_cast<const Templates::CDecimalColumn *>(m_column)->maximumValue();
    case CTemplateColumn::Integer:
        return static_cast<const Templates::CIntegerColumn *>(m_column)->maximumValue();
    case CTemplateColumn::Date:
        return 9999;
    default:
        return QVariant();
    }
}

QVariantList CColumnProxy::itemList() const
{
    QVariantList captions;
    captions.reserve(m_items.size());
    for (const Templates::CListItem *item : m_items)
        captions.append(item->caption());
    return captions;
}

QString CColumnProxy::externalDataSource() const
{
    // Empty unless the column is flagged as having an external list, even if it has a data source.
    return (m_column->typeFlags() & CTemplateColumn::TypeFlagExternalList) ? m_column->dataSource()
                                                                           : QString();
}

QString CColumnProxy::textFromListIndex(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index)->caption() : QString();
}

QVariant CColumnProxy::valueFromListIndex(int index) const
{
    // Also catches the -1 that approxFromList() passes when no entry is a number.
    if (index < 0 || index >= m_items.size())
        return QVariant();
    const Templates::CListItem *item = m_items.at(index);
    const int flags = m_column->typeFlags();
    // A blank internal value, even one of spaces, does not count, and the caption or item is used
    // instead. The text returned is not trimmed.
    if ((flags & CTemplateColumn::TypeFlagInternalValue)
        && !item->internalValue().trimmed().isEmpty())
        return item->internalValue();
    if (flags & CTemplateColumn::TypeFlagCaptionValue)
        return item->caption();
    return item->item();
}

int CColumnProxy::listIndexFromValue(const QVariant &value) const
{
    const bool numeric = m_column->columnType() == CTemplateColumn::Decimal
                         && (m_column->typeFlags() & CTemplateColumn::TypeFlagCaptionValue);
    for (int i = 0; i < m_items.size(); ++i) {
        const QVariant entry = valueFromListIndex(i);
        if (entry == value)
            return i;
        // Decimal captions can be spelled in several ways: 2,50 and 2.5 differ as text, but both
        // read as the number 2.5 once the comma is a point.
        if (numeric) {
            bool okA = false;
            bool okB = false;
            const double a =
                    value.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okA);
            const double b =
                    entry.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okB);
            if (okA && okB && a == b)
                return i;
        }
    }
    return -1;
}

QVariant CColumnProxy::approxFromList(const QVariant &value) const
{
    double given = 0;
    if (!toNumber(value, &given))
        return QVariant(-1);
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        double number = 0;
        if (!toNumber(valueFromListIndex(i), &number))
            continue;
        const double distance = std::fabs(number - given);
        // Strictly less, so a tie keeps the earlier entry: for 125 in a list of 100, 150, 200,
        // both 100 and 150 are 25 away and 100 is given. best < 0 accepts the first numeric entry
        // at any distance.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return valueFromListIndex(best);
}

bool CColumnProxy::validateValue(const QVariant &value) const
{
    const int count = m_items.size();
    // The range is built from the step between two entries, so a shorter list accepts nothing.
    if (count < 2)
        return false;
    double given = 0;
    if (!toNumber(value, &given))
        return true;
    double first = 0, second = 0, secondLast = 0, last = 0;
    if (!toNumber(valueFromListIndex(0), &first) || !toNumber(valueFromListIndex(1), &second)
        || !toNumber(valueFromListIndex(count - 2), &secondLast)
        || !toNumber(valueFromListIndex(count - 1), &last))
        return false;
    // The range reaches half a step past the end entries. For 100, 150, 200, 300 the halves are 25
    // and 50, so 75 to 350 is accepted, values between entries included.
    const double lowHalf = std::fabs(first - second) / 2;
    const double highHalf = std::fabs(secondLast - last) / 2;
    // The list may also run downwards: 300, 200, 150, 100 has the halves 50 and 25 and accepts the
    // same 75 to 350.
    if (first < last)
        return given >= first - lowHalf && given <= last + highHalf;
    return given <= first + lowHalf && given >= last - highHalf;
}

} // namespace Tavrin::TemplateModels
