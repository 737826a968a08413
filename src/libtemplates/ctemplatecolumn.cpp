/*
 * Implements the part of a template column that does not depend on its type. The accessors go
 * straight to the private object behind d_ptr, which is handed in through the protected
 * constructor and deleted with the column. Display format is the exception: the base has no such
 * field, so its getter and setter log a warning instead. Nothing here checks values, locks or
 * signals a change, so setters have to be finished before other threads read the column.
 */
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplatecolumnprivate.h"

#include "liblogging/clogger.h"

namespace Tavrin::Templates {

// Fields other than the type keep their in-class initial values: sort order and width are -1, the
// flags are false, and the default value is an invalid variant, so hasDefaultValue() answers false
// until one is set.
CTemplateColumnPrivate::CTemplateColumnPrivate(CTemplateColumn::ColumnType columnType)
    : columnType(columnType)
{ }

// Arguments are stored unchecked. The five bools in a row (visible, readOnly, mandatory,
// isVirtual, valueTransfer) and the last two integers (controlType, width) can be swapped in a
// call without a compile error, so match the order by hand. The initializers follow the member
// declaration order, which differs from the parameter order.
CTemplateColumnPrivate::CTemplateColumnPrivate(
        CTemplateColumn::ColumnType columnType, const QString &uniqueId, const QString &boundColumn,
        const QString &tableName, const QString &caption, const QString &toolTip,
        const QString &dataType, const QString &unit, const QString &dataSource,
        const QVariant &defaultValue, int32_t sortOrder, CTemplateColumn::GroupLevel groupLevel,
        CTemplateColumn::TypeFlags typeFlags, bool visible, bool readOnly, bool mandatory,
        bool isVirtual, bool valueTransfer, int32_t controlType, int32_t width)
    : uniqueId(uniqueId),
      boundColumn(boundColumn),
      tableName(tableName),
      caption(caption),
      toolTip(toolTip),
      dataType(dataType),
      unit(unit),
      dataSource(dataSource),
      defaultValue(defaultValue),
      sortOrder(sortOrder),
      width(width),
      groupLevel(groupLevel),
      columnType(columnType),
      typeFlags(typeFlags),
      visible(visible),
      readOnly(readOnly),
      mandatory(mandatory),
      isVirtual(isVirtual),
      valueTransfer(valueTransfer),
      controlType(controlType)
{ }

CTemplateColumnPrivate::~CTemplateColumnPrivate() = default;

// Takes ownership of dd through its address, so the object must come from new and must not be
// shared with a second column.
CTemplateColumn::CTemplateColumn(CTemplateColumnPrivate &dd) : d_ptr(&dd) { }

CTemplateColumn::~CTemplateColumn()
{
    // The pointer has the base type; the fields a subclass adds, such as the QString in
    // CDateColumnPrivate, are released only because the private class has a virtual destructor.
    delete d_ptr;
}

QString CTemplateColumn::uniqueId() const
{
    return d_ptr->uniqueId;
}

void CTemplateColumn::setUniqueId(const QString &uniqueId)
{
    d_ptr->uniqueId = uniqueId;
}

QString CTemplateColumn::boundColumn() const
{
    return d_ptr->boundColumn;
}

void CTemplateColumn::setBoundColumn(const QString &value)
{
    d_ptr->boundColumn = value;
}

QString CTemplateColumn::tableName() const
{
    return d_ptr->tableName;
}

void CTemplateColumn::setTableName(const QString &value)
{
    d_ptr->tableName = value;
}

QString CTemplateColumn::caption() const
{
    return d_ptr->caption;
}

void CTemplateColumn::setCaption(const QString &value)
{
    d_ptr->caption = value;
}

QString CTemplateColumn::toolTip() const
{
    return d_ptr->toolTip;
}

void CTemplateColumn::setToolTip(const QString &value)
{
    d_ptr->toolTip = value;
}

QString CTemplateColumn::dataType() const
{
    return d_ptr->dataType;
}

void CTemplateColumn::setDataType(const QString &value)
{
    d_ptr->dataType = value;
}

QString CTemplateColumn::unit() const
{
    return d_ptr->unit;
}

void CTemplateColumn::setUnit(const QString &value)
{
    d_ptr->unit = value;
}

QString CTemplateColumn::dataSource() const
{
    return d_ptr->dataSource;
}

void CTemplateColumn::setDataSource(const QString &value)
{
    d_ptr->dataSource = value;
}

int32_t CTemplateColumn::sortOrder() const
{
    return d_ptr->sortOrder;
}

void CTemplateColumn::setSortOrder(int32_t value)
{
    d_ptr->sortOrder = value;
}

int32_t CTemplateColumn::width() const
{
    return d_ptr->width;
}

void CTemplateColumn::setWidth(int32_t value)
{
    d_ptr->width = value;
}

CTemplateColumn::GroupLevel CTemplateColumn::groupLevel() const
{
    return d_ptr->groupLevel;
}

void CTemplateColumn::setGroupLevel(CTemplateColumn::GroupLevel value)
{
    d_ptr->groupLevel = value;
}

CTemplateColumn::TypeFlags CTemplateColumn::typeFlags() const
{
    return d_ptr->typeFlags;
}

// Replaces the whole set instead of adding to it. To add 0x20 to a column that has 0x4, pass
// typeFlags() | 0x20, which gives 0x24; passing 0x20 alone drops the 0x4.
void CTemplateColumn::setTypeFlags(CTemplateColumn::TypeFlags value)
{
    d_ptr->typeFlags = value;
}

bool CTemplateColumn::isVisible() const
{
    return d_ptr->visible;
}

void CTemplateColumn::setVisible(bool value)
{
    d_ptr->visible = value;
}

bool CTemplateColumn::isReadOnly() const
{
    return d_ptr->readOnly;
}

void CTemplateColumn::setReadOnly(bool value)
{
    d_ptr->readOnly = value;
}

bool CTemplateColumn::isMandatory() const
{
    return d_ptr->mandatory;
}

void CTemplateColumn::setMandatory(bool value)
{
    d_ptr->mandatory = value;
}

bool CTemplateColumn::isVirtual() const
{
    return d_ptr->isVirtual;
}

void CTemplateColumn::setVirtual(bool value)
{
    d_ptr->isVirtual = value;
}

QVariant CTemplateColumn::defaultValue() const
{
    return d_ptr->defaultValue;
}

// The variant's type is not compared with columnType(), so an Integer column accepts a string
// here. An invalid QVariant() removes the default again.
void CTemplateColumn::setDefaultValue(const QVariant &value)
{
    d_ptr->defaultValue = value;
}

bool CTemplateColumn::isValueTransfer() const
{
    return d_ptr->valueTransfer;
}

void CTemplateColumn::setValueTransfer(bool value)
{
    d_ptr->valueTransfer = value;
}

int32_t CTemplateColumn::getControlType() const
{
    return d_ptr->controlType;
}

void CTemplateColumn::setControlType(int32_t value)
{
    d_ptr->controlType = value;
}

// There is no setter for this: the type is chosen at construction, together with the private
// object that holds the type's own fields.
CTemplateColumn::ColumnType CTemplateColumn::columnType() const
{
    return d_ptr->columnType;
}

// Validity is tested, not content: a variant holding 0, false or an empty string still counts as a
// default.
bool CTemplateColumn::hasDefaultValue() const
{
    return d_ptr->defaultValue.isValid();
}

// Fallback for column types without a display format; each call logs a warning and returns a null
// string. A type that has a format must override this and the setter together.
QString CTemplateColumn::displayFormat() const
{
    Logging::CLogger::logMessage(Logging::CLogger::Warning, QStringLiteral("TemplateColumn"),
                                 QStringLiteral("Tried to GET display format from "
                                                "non-display-formattable."));
    return QString();
}

// The format is dropped, so a later displayFormat() on the same column still returns a null
// string.
void CTemplateColumn::setDisplayFormat(const QString &)
{
    Logging::CLogger::logMessage(Logging::CLogger::Warning, QStringLiteral("TemplateColumn"),
                                 QStringLiteral("WARNING: tried to SET display format on "
                                                "non-display-formattable."));
}

} // namespace Tavrin::Templates
