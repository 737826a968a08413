#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// A date column; a new object may get today's date.
class LIBTEMPLATES_EXPORT CDateColumn : public CTemplateColumn
{
public:
    CDateColumn();
    CDateColumn(const QString &uniqueId, const QString &boundColumn, const QString &tableName,
                const QString &caption, const QString &toolTip, const QString &dataType,
                const QString &unit, const QString &dataSource, const QString &displayFormat,
                const QVariant &defaultValue, int32_t sortOrder, GroupLevel groupLevel,
                TypeFlags typeFlags, bool visible, bool readOnly, bool mandatory, bool isVirtual,
                bool valueTransfer, int32_t controlType, bool initializeWithNow, int32_t width);
    ~CDateColumn() override;

    bool initializeWithNow() const;
    void setInitializeWithNow(bool value);

    QString displayFormat() const override;
    void setDisplayFormat(const QString &displayFormat) override;
};

} // namespace Tavrin::Templates
