/*
 * Declares the common interface of all column types. The values live in a separate private object,
 * so a column type can add fields by deriving from that object while this class keeps a single
 * pointer. Code that holds a CTemplateColumn pointer reaches type-specific behaviour through the
 * virtual accessors and can tell the types apart with columnType().
 */
#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Tavrin::Templates {

class CTemplateColumnPrivate;

// One column of a program view: how a database column is captioned, bounded and defaulted.
// Built once by the template builder, then only read, from any thread.
class LIBTEMPLATES_EXPORT CTemplateColumn
{
public:
    // CTemplateDataConverter::stringToColumnType() returns these values as plain integers, and the
    // builder accepts 1 to 6, so renumbering or adding a type affects both. Invalid is the result
    // for an unknown type code.
    enum ColumnType : int32_t {
        Invalid = 0,
        Text = 1,
        Integer = 2,
        Decimal = 3,
        Boolean = 4,
        Date = 5,
        Time = 6
    };
    using GroupLevel = int32_t;
    // Each value is a single bit, combined with | and tested with &: an editable external list is
    // 0x4 | 0x20000 = 0x20004. TypeFlags is a plain integer, so the compiler does not reject bits
    // that are not listed here.
    enum TypeFlag : int32_t {
        TypeFlagCaptionValue = 0x1,
        TypeFlagEditableList = 0x4,
        TypeFlagInternalValue = 0x20,
        TypeFlagExternalList = 0x20000
    };
    using TypeFlags = int32_t;

    // Virtual because columns are deleted through base pointers, for example by qDeleteAll in
    // CTemplateRawData::clear().
    virtual ~CTemplateColumn();

    // The one accessor that is not virtual: a subclass can change how the id is set, but not what
    // a read through a base pointer returns.
    QString uniqueId() const;
    virtual void setUniqueId(const QString &uniqueId);
    virtual QString boundColumn() const;
    virtual void setBoundColumn(const QString &boundColumn);
    virtual QString tableName() const;
    virtual void setTableName(const QString &tableName);
    virtual QString caption() const;
    virtual void setCaption(const QString &caption);
    virtual QString toolTip() const;
    virtual void setToolTip(const QString &toolTip);
    virtual QString dataType() const;
    virtual void setDataType(const QString &dataType);
    virtual QString unit() const;
    virtual void setUnit(const QString &unit);
    virtual QString dataSource() const;
    virtual void setDataSource(const QString &dataSource);
    virtual QString displayFormat() const;
    virtual void setDisplayFormat(const QString &displayFormat);
    virtual int32_t sortOrder() const;
    virtual void setSortOrder(int32_t sortOrder);
    virtual int32_t width() const;
    virtual void setWidth(int32_t width);
    virtual GroupLevel groupLevel() const;
    virtual void setGroupLevel(GroupLevel groupLevel);
    virtual ColumnType columnType() const;
    virtual TypeFlags typeFlags() const;
    virtual void setTypeFlags(TypeFlags typeFlags);
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual bool isReadOnly() const;
    virtual void setReadOnly(bool readOnly);
    virtual bool isMandatory() const;
    virtual void setMandatory(bool mandatory);
    virtual bool isVirtual() const;
    virtual void setVirtual(bool isVirtual);
    virtual QVariant defaultValue() const;
    virtual void setDefaultValue(const QVariant &defaultValue);
    virtual bool hasDefaultValue() const;
    virtual void setValueTransfer(bool valueTransfer);
    virtual bool isValueTransfer() const;
    virtual void setControlType(int32_t controlType);
    virtual int32_t getControlType() const;

protected:
    // Protected, so only a subclass can create a column, passing in the private object that fits
    // its type.
    explicit CTemplateColumn(CTemplateColumnPrivate &dd);

    // Owned by this class. A subclass that casts it to its own private type relies on having
    // passed exactly that type to the constructor.
    CTemplateColumnPrivate *d_ptr;

private:
    Q_DISABLE_COPY(CTemplateColumn)
};

} // namespace Tavrin::Templates
