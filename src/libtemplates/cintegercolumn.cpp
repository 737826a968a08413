#include "libtemplates/cintegercolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

namespace Tavrin::Templates {

CIntegerColumn::CIntegerColumn() : CTemplateColumn(*new CIntegerColumnPrivate(Integer)) { }

CIntegerColumn::CIntegerColumn(const QString &uniqueId, const QString &boundColumn,
                               const QString &tableName, const QString &caption,
                               const QString &toolTip, const QString &dataType, const QString &unit,
                               const QString &dataSource, const QVariant &defaultValue,
                               int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags,
                               bool visible, bool readOnly, bool mandatory, bool isVirtual,
                               bool valueTransfer, int32_t controlType, int32_t minimumValue,
                               int32_t maximumValue, int32_t stepInterval, int32_t width)
    : CTemplateColumn(*new CIntegerColumnPrivate(
            Integer, uniqueId, boundColumn, tableName, caption, toolTip, dataType, unit, dataSource,
            defaultValue, sortOrder, groupLevel, typeFlags, visible, readOnly, mandatory, isVirtual,
            valueTransfer, controlType, width))
{
    static_cast<CIntegerColumnPrivate *>(d_ptr)->minimumValue = minimumValue;
    static_cast<CIntegerColumnPrivate *>(d_ptr)->maximumValue = maximumValue;
    static_cast<CIntegerColumnPrivate *>(d_ptr)->stepInterval = stepInterval;
}

CIntegerColumn::~CIntegerColumn() = default;

int32_t CIntegerColumn::minimumValue() const
{
    return static_cast<const CIntegerColumnPrivate *>(d_ptr)->minimumValue;
}

void CIntegerColumn::setMinimumValue(int32_t value)
{
    static_cast<CIntegerColumnPrivate *>(d_ptr)->minimumValue = value;
}

int32_t CIntegerColumn::maximumValue() const
{
    return static_cast<const CIntegerColumnPrivate *>(d_ptr)->maximumValue;
}

void CIntegerColumn::setMaximumValue(int32_t value)
{
    static_cast<CIntegerColumnPrivate *>(d_ptr)->maximumValue = value;
}

int32_t CIntegerColumn::stepInterval() const
{
    return static_cast<const CIntegerColumnPrivate *>(d_ptr)->stepInterval;
}

void CIntegerColumn::setStepInterval(int32_t value)
{
    static_cast<CIntegerColumnPrivate *>(d_ptr)->stepInterval = value;
}

} // namespace Tavrin::Templates
