#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// A yes/no column.
class LIBTEMPLATES_EXPORT CBooleanColumn : public CTemplateColumn
{
public:
    CBooleanColumn();
    CBooleanColumn(const QString &uniqueId, const QString &boundColumn, const QString &tableName,
                   const QString &caption, const QString &toolTip, const QString &dataType,
                   const QString &unit, const QString &dataSource, const QVariant &defaultValue,
                   int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags, bool visible,
                   bool readOnly, bool mandatory, bool isVirtual, bool valueTransfer,
                   int32_t controlType, int32_t width);
    ~CBooleanColumn() override;
};

} // namespace Tavrin::Templates
