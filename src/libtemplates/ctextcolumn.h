/*
 * Adds a maximum text length to the template column; the value is kept in the private object
 * reached through the base, so the class has no data member of its own.
 */
#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// The text column: its values are texts of bounded length.
class LIBTEMPLATES_EXPORT CTextColumn : public CTemplateColumn
{
public:
    CTextColumn();
    // The last two arguments are both int32_t and easy to swap: 80, 120 means length 80 and width
    // 120.
    CTextColumn(const QString &uniqueId, const QString &boundColumn, const QString &tableName,
                const QString &caption, const QString &toolTip, const QString &dataType,
                const QString &unit, const QString &dataSource, const QVariant &defaultValue,
                int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags, bool visible,
                bool readOnly, bool mandatory, bool isVirtual, bool valueTransfer,
                int32_t controlType, int32_t maximumTextLength, int32_t width);
    ~CTextColumn() override;

    int32_t maximumTextLength() const;
    void setMaximumTextLength(int32_t value);
};

} // namespace Tavrin::Templates
