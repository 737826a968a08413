/*
 * Implements the time column, whose flag for starting with the current time is kept in a
 * CTimeColumnPrivate that both constructors create and pass to the base. The accessors reach it
 * through d_ptr with an unchecked cast, which holds as long as d_ptr is an object of that class.
 */
#include "libtemplates/ctimecolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

namespace Tavrin::Templates {

CTimeColumn::CTimeColumn() : CTemplateColumn(*new CTimeColumnPrivate(Time)) { }

CTimeColumn::CTimeColumn(const QString &uniqueId, const QString &boundColumn,
                         const QString &tableName, const QString &caption, const QString &toolTip,
                         const QString &dataType, const QString &unit, const QString &dataSource,
                         const QVariant &defaultValue, int32_t sortOrder, GroupLevel groupLevel,
                         TypeFlags typeFlags, bool visible, bool readOnly, bool mandatory,
                         bool isVirtual, bool valueTransfer, int32_t controlType,
                         bool initializeWithNow, int32_t width)
    : CTemplateColumn(*new CTimeColumnPrivate(
            Time, uniqueId, boundColumn, tableName, caption, toolTip, dataType, unit, dataSource,
            defaultValue, sortOrder, groupLevel, typeFlags, visible, readOnly, mandatory, isVirtual,
            valueTransfer, controlType, width))
{
    // Set in the body, since the private constructor gets the other fields but not this one.
    static_cast<CTimeColumnPrivate *>(d_ptr)->initializeWithNow = initializeWithNow;
}

CTimeColumn::~CTimeColumn() = default;

bool CTimeColumn::initializeWithNow() const
{
    return static_cast<const CTimeColumnPrivate *>(d_ptr)->initializeWithNow;
}

// Changes the flag and nothing else; no clock is read in this class.
void CTimeColumn::setInitializeWithNow(bool value)
{
    static_cast<CTimeColumnPrivate *>(d_ptr)->initializeWithNow = value;
}

} // namespace Tavrin::Templates
