#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// A decimal column with its range, step and number of decimals.
class LIBTEMPLATES_EXPORT CDecimalColumn : public CTemplateColumn
{
public:
    CDecimalColumn();
    CDecimalColumn(const QString &uniqueId, const QString &boundColumn, const QString &tableName,
                   const QString &caption, const QString &toolTip, const QString &dataType,
                   const QString &unit, const QString &dataSource, const QVariant &defaultValue,
                   int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags, bool visible,
                   bool readOnly, bool mandatory, bool isVirtual, bool valueTransfer,
                   int32_t controlType, double minimumValue, double maximumValue,
                   double stepInterval, int32_t width, int32_t precision);
    ~CDecimalColumn() override;

    double minimumValue() const;
    void setMinimumValue(double value);

    double maximumValue() const;
    void setMaximumValue(double value);

    double stepInterval() const;
    void setStepInterval(double value);

    int32_t precision() const;
    void setPrecision(int32_t value);
};

} // namespace Tavrin::Templates
