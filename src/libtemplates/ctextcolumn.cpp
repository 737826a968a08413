/*
 * Implements the text column on top of CTemplateColumn. Both constructors hand the base a new
 * CTextColumnPrivate, and the accessors cast d_ptr back to that type. The cast is unchecked, so
 * d_ptr has to stay an object of that class.
 */
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

namespace Tavrin::Templates {

CTextColumn::CTextColumn() : CTemplateColumn(*new CTextColumnPrivate(Text)) { }

CTextColumn::CTextColumn(const QString &uniqueId, const QString &boundColumn,
                         const QString &tableName, const QString &caption, const QString &toolTip,
                         const QString &dataType, const QString &unit, const QString &dataSource,
                         const QVariant &defaultValue, int32_t sortOrder, GroupLevel groupLevel,
                         TypeFlags typeFlags, bool visible, bool readOnly, bool mandatory,
                         bool isVirtual, bool valueTransfer, int32_t controlType,
                         int32_t maximumTextLength, int32_t width)
    : CTemplateColumn(*new CTextColumnPrivate(
            Text, uniqueId, boundColumn, tableName, caption, toolTip, dataType, unit, dataSource,
            defaultValue, sortOrder, groupLevel, typeFlags, visible, readOnly, mandatory, isVirtual,
            valueTransfer, controlType, width))
{
    // The private constructor gets the other fields but not the text length, so that is set here,
    // once the base holds the object.
    static_cast<CTextColumnPrivate *>(d_ptr)->maximumTextLength = maximumTextLength;
}

CTextColumn::~CTextColumn() = default;

int32_t CTextColumn::maximumTextLength() const
{
    return static_cast<const CTextColumnPrivate *>(d_ptr)->maximumTextLength;
}

// Stored as given, zero and negative values included; no range is applied here.
void CTextColumn::setMaximumTextLength(int32_t value)
{
    static_cast<CTextColumnPrivate *>(d_ptr)->maximumTextLength = value;
}

} // namespace Tavrin::Templates
