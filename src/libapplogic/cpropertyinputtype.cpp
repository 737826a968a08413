/*
 * Describes one input field for an editor: its kind, caption, unit, format, limits and optional
 * list of choices. Setters store what they are given without checking it, and getters hand it
 * back. The list methods translate between a row index, the text shown and the value behind it.
 * Replacing the list is the one change announced by a signal here.
 */
#include "libapplogic/cpropertyinputtype.h"

namespace Tavrin::AppLogic {

CPropertyInputType::CPropertyInputType(Tavrin::Shared::CInputType::InputType inputType,
                                       QObject *parent)
    : CInputType(parent), m_inputType(inputType)
{
    // A function-local static runs its initialiser once, so the first construction registers the
    // pointer type with Qt's meta-type system and later ones skip it.
    static const int pointerType = qRegisterMetaType<CPropertyInputType *>();
    Q_UNUSED(pointerType)
}

CPropertyInputType::~CPropertyInputType() = default;

QString CPropertyInputType::caption() const
{
    return m_caption;
}

QString CPropertyInputType::boundColumn() const
{
    // This type has no column, table or external source behind it, so those getters return a null
    // string.
    return QString();
}

QString CPropertyInputType::tableName() const
{
    return QString();
}

QString CPropertyInputType::unit() const
{
    return m_unit;
}

QString CPropertyInputType::displayFormat() const
{
    return m_displayFormat;
}

bool CPropertyInputType::isMandatory() const
{
    return m_mandatory;
}

bool CPropertyInputType::hasList() const
{
    return !m_items.isEmpty();
}

bool CPropertyInputType::isEditableList() const
{
    return false;
}

Tavrin::Shared::CInputType::InputType CPropertyInputType::inputType() const
{
    return m_inputType;
}

int CPropertyInputType::maximumTextLength() const
{
    return m_maximumTextLength;
}

int CPropertyInputType::controlType() const
{
    return m_controlType;
}

QVariant CPropertyInputType::minimumValue() const
{
    return m_minimumValue;
}

QVariant CPropertyInputType::maximumValue() const
{
    return m_maximumValue;
}

QVariantList CPropertyInputType::itemList() const
{
    QVariantList texts;
    texts.reserve(m_items.size());
    for (const CPropertyListItem &item : m_items)
        texts.append(item.text());
    return texts;
}

QString CPropertyInputType::externalDataSource() const
{
    return QString();
}

QString CPropertyInputType::textFromListIndex(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).text() : QString();
}

QVariant CPropertyInputType::valueFromListIndex(int index) const
{
    // An index outside the list gives an invalid QVariant: with three items, 0 to 2 are accepted,
    // while -1 and 3 are not.
    return index >= 0 && index < m_items.size() ? m_items.at(index).value() : QVariant();
}

int CPropertyInputType::listIndexFromValue(const QVariant &value) const
{
    // The first match wins when values repeat. A result of -1 can be passed straight to
    // textFromListIndex or valueFromListIndex, which answer it with an empty result.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).value() == value)
            return i;
    }
    return -1;
}

void CPropertyInputType::setCaption(const QString &caption)
{
    m_caption = caption;
}

void CPropertyInputType::setUnit(const QString &unit)
{
    m_unit = unit;
}

void CPropertyInputType::setIsMandatory(bool mandatory)
{
    m_mandatory = mandatory;
}

void CPropertyInputType::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
}

void CPropertyInputType::setMaximumTextLength(int length)
{
    m_maximumTextLength = length;
}

void CPropertyInputType::setMinimumValue(const QVariant &value)
{
    m_minimumValue = value;
}

void CPropertyInputType::setMaximumValue(const QVariant &value)
{
    m_maximumValue = value;
}

void CPropertyInputType::setControlType(Tavrin::Shared::CInputType::BaseInputType type)
{
    m_controlType = type;
}

void CPropertyInputType::setListData(const QVector<CPropertyListItem> &items)
{
    // Stored before the signal, so a directly connected slot that calls itemList() already reads
    // the new items. The signal goes out even if the list is unchanged.
    m_items = items;
    emit itemListChanged();
}

} // namespace Tavrin::AppLogic
