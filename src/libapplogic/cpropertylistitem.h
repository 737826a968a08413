#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QString>
#include <QVariant>

namespace Tavrin::AppLogic {

// One entry of a choice list of the project form: the value stored when it is chosen and the
// text shown for it.
class LIBAPPLOGIC_EXPORT CPropertyListItem
{
public:
    CPropertyListItem() = default;
    CPropertyListItem(const QVariant &value, const QString &text);

    QVariant value() const;
    QString text() const;

    // Sort orders of choice lists: by text (UTF-16 code units, no locale) and by value.
    static bool lessThanByText(const CPropertyListItem &a, const CPropertyListItem &b);
    static bool lessThanByValue(const CPropertyListItem &a, const CPropertyListItem &b);

private:
    QVariant m_value;
    QString m_text;
};

} // namespace Tavrin::AppLogic

Q_DECLARE_METATYPE(Tavrin::AppLogic::CPropertyListItem)
