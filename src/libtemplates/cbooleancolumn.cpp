#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

namespace Tavrin::Templates {

CBooleanColumn::CBooleanColumn() : CTemplateColumn(*new CBooleanColumnPrivate(Boolean)) { }

CBooleanColumn::CBooleanColumn(const QString &uniqueId, const QString &boundColumn,
                               const QString &tableName, const QString &caption,
                               const QString &toolTip, const QString &dataType, const QString &unit,
                               const QString &dataSource, const QVariant &defaultValue,
                               int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags,
                               bool visible, bool readOnly, bool mandatory, bool isVirtual,
                               bool valueTransfer, int32_t controlType, int32_t width)
    : CTemplateColumn(*new CBooleanColumnPrivate(
            Boolean, uniqueId, boundColumn, tableName, caption, toolTip, dataType, unit, dataSource,
            defaultValue, sortOrder, groupLevel, typeFlags, visible, readOnly, mandatory, isVirtual,
            valueTransfer, controlType, width))
{ }

CBooleanColumn::~CBooleanColumn() = default;

} // namespace Tavrin::Templates
