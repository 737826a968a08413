#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

namespace Tavrin::Templates {

CDecimalColumn::CDecimalColumn() : CTemplateColumn(*new CDecimalColumnPrivate(Decimal)) { }

CDecimalColumn::CDecimalColumn(const QString &uniqueId, const QString &boundColumn,
                               const QString &tableName, const QString &caption,
                               const QString &toolTip, const QString &dataType, const QString &unit,
                               const QString &dataSource, const QVariant &defaultValue,
                               int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags,
                               bool visible, bool readOnly, bool mandatory, bool isVirtual,
                               bool valueTransfer, int32_t controlType, double minimumValue,
                               double maximumValue, double stepInterval, int32_t width,
                               int32_t precision)
    : CTemplateColumn(*new CDecimalColumnPrivate(
            Decimal, uniqueId, boundColumn, tableName, caption, toolTip, dataType, unit, dataSource,
            defaultValue, sortOrder, groupLevel, typeFlags, visible, readOnly, mandatory, isVirtual,
            valueTransfer, controlType, width))
{
    static_cast<CDecimalColumnPrivate *>(d_ptr)->minimumValue = minimumValue;
    static_cast<CDecimalColumnPrivate *>(d_ptr)->maximumValue = maximumValue;
    static_cast<CDecimalColumnPrivate *>(d_ptr)->stepInterval = stepInterval;
    static_cast<CDecimalColumnPrivate *>(d_ptr)->precision = precision;
}

CDecimalColumn::~CDecimalColumn() = default;

double CDecimalColumn::minimumValue() const
{
    return static_cast<const CDecimalColumnPrivate *>(d_ptr)->minimumValue;
}

void CDecimalColumn::setMinimumValue(double value)
{
    static_cast<CDecimalColumnPrivate *>(d_ptr)->minimumValue = value;
}

double CDecimalColumn::maximumValue() const
{
    return static_cast<const CDecimalColumnPrivate *>(d_ptr)->maximumValue;
}

void CDecimalColumn::setMaximumValue(double value)
{
    static_cast<CDecimalColumnPrivate *>(d_ptr)->maximumValue = value;
}

double CDecimalColumn::stepInterval() const
{
    return static_cast<const CDecimalColumnPrivate *>(d_ptr)->stepInterval;
}

void CDecimalColumn::setStepInterval(double value)
{
    static_cast<CDecimalColumnPrivate *>(d_ptr)->stepInterval = value;
}

int32_t CDecimalColumn::precision() const
{
    return static_cast<const CDecimalColumnPrivate *>(d_ptr)->precision;
}

void CDecimalColumn::setPrecision(int32_t value)
{
    static_cast<CDecimalColumnPrivate *>(d_ptr)->precision = value;
}

} // namespace Tavrin::Templates
