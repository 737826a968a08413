/*
 * Holds a choice's value and text, and gives sorts two strict orders; the one by value rests on
 * the sign that compareValues returns, so equal values come out as not less either way.
 */
#include "libapplogic/cpropertylistitem.h"

namespace Tavrin::AppLogic {

namespace {

// QVariant's order: same types by their own comparison, numbers by value, the rest by text.
int compareValues(const QVariant &a, const QVariant &b)
{
    int result = 0;
    if (a.userType() == b.userType()
        && QMetaType::compare(a.constData(), b.constData(), a.userType(), &result))
        return result;
    // Reached when the types differ or offer no comparison of their own: the number 9 comes before
    // the text "10" because both convert, while 9 against "abc" is compared as text.
    bool aIsNumber = false;
    bool bIsNumber = false;
    const double x = a.toDouble(&aIsNumber);
    const double y = b.toDouble(&bIsNumber);
    if (aIsNumber && bIsNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(a.toString(), b.toString());
}

} // namespace

CPropertyListItem::CPropertyListItem(const QVariant &value, const QString &text)
    : m_value(value), m_text(text)
{ }

QVariant CPropertyListItem::value() const
{
    return m_value;
}

QString CPropertyListItem::text() const
{
    return m_text;
}

bool CPropertyListItem::lessThanByText(const CPropertyListItem &a, const CPropertyListItem &b)
{
    return a.m_text < b.m_text;
}

bool CPropertyListItem::lessThanByValue(const CPropertyListItem &a, const CPropertyListItem &b)
{
    return compareValues(a.m_value, b.m_value) < 0;
}

} // namespace Tavrin::AppLogic
