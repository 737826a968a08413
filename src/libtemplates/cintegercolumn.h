#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// An integer column with its range and step.
class LIBTEMPLATES_EXPORT CIntegerColumn : public CTemplateColumn
{
public:
    CIntegerColumn();
    CIntegerColumn(const QString &uniqueId, const QString &boundColumn, const QString &tableName,
                   const QString &caption, const QString &toolTip, const QString &dataType,
                   const QString &unit, const QString &dataSource, const QVariant &defaultValue,
                   int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags, bool visible,
                   bool readOnly, bool mandatory, bool isVirtual, bool valueTransfer,
                   int32_t controlType, int32_t minimumValue, int32_t maximumValue,
                   int32_t stepInterval, int32_t width);
    ~CIntegerColumn() override;

    int32_t minimumValue() const;
    void setMinimumValue(int32_t value);

    int32_t maximumValue() const;
    void setMaximumValue(int32_t value);

    int32_t stepInterval() const;
    void setStepInterval(int32_t value);
};

} // namespace Tavrin::Templates
