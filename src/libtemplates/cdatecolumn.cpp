#include "libtemplates/cdatecolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

namespace Tavrin::Templates {

CDateColumn::CDateColumn() : CTemplateColumn(*new CDateColumnPrivate(Date)) { }

CDateColumn::CDateColumn(const QString &uniqueId, const QString &boundColumn,
                         const QString &tableName, const QString &caption, const QString &toolTip,
                         const QString &dataType, const QString &unit, const QString &dataSource,
                         const QString &displayFormat, const QVariant &defaultValue,
                         int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags,
                         bool visible, bool readOnly, bool mandatory, bool isVirtual,
                         bool valueTransfer, int32_t controlType, bool initializeWithNow,
                         int32_t width)
    : CTemplateColumn(*new CDateColumnPrivate(
            Date, uniqueId, boundColumn, tableName, caption, toolTip, dataType, unit, dataSource,
            defaultValue, sortOrder, groupLevel, typeFlags, visible, readOnly, mandatory, isVirtual,
            valueTransfer, controlType, width))
{
    static_cast<CDateColumnPrivate *>(d_ptr)->displayFormat = displayFormat;
    static_cast<CDateColumnPrivate *>(d_ptr)->initializeWithNow = initializeWithNow;
}

CDateColumn::~CDateColumn() = default;

bool CDateColumn::initializeWithNow() const
{
    return static_cast<const CDateColumnPrivate *>(d_ptr)->initializeWithNow;
}

void CDateColumn::setInitializeWithNow(bool value)
{
    static_cast<CDateColumnPrivate *>(d_ptr)->initializeWithNow = value;
}

QString CDateColumn::displayFormat() const
{
    return static_cast<const CDateColumnPrivate *>(d_ptr)->displayFormat;
}

void CDateColumn::setDisplayFormat(const QString &displayFormat)
{
    static_cast<CDateColumnPrivate *>(d_ptr)->displayFormat = displayFormat;
}

} // namespace Tavrin::Templates
