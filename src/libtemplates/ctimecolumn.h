/*
 * Adds one flag to the template column, for starting with the current time; setting it stores the
 * wish and computes no time.
 */
#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// A time column; a new object may get the current time.
class LIBTEMPLATES_EXPORT CTimeColumn : public CTemplateColumn
{
public:
    CTimeColumn();
    // initializeWithNow stands between two integers, and an integer put in its place converts
    // silently: 120 would become true.
    CTimeColumn(const QString &uniqueId, const QString &boundColumn, const QString &tableName,
                const QString &caption, const QString &toolTip, const QString &dataType,
                const QString &unit, const QString &dataSource, const QVariant &defaultValue,
                int32_t sortOrder, GroupLevel groupLevel, TypeFlags typeFlags, bool visible,
                bool readOnly, bool mandatory, bool isVirtual, bool valueTransfer,
                int32_t controlType, bool initializeWithNow, int32_t width);
    ~CTimeColumn() override;

    bool initializeWithNow() const;
    void setInitializeWithNow(bool value);
};

} // namespace Tavrin::Templates
