/*
 * Holds the stored values of a column, apart from the public class. The base struct carries what
 * all types share, and the subclasses inherit its constructors and add limits, formats or nothing.
 * Since the inherited constructors know only the shared fields, a subclass's own fields start at
 * their in-class values and have to be assigned afterwards.
 */
#pragma once

#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

// The fields of a column; one subclass per column type adds that type's own fields.
class CTemplateColumnPrivate
{
public:
    explicit CTemplateColumnPrivate(CTemplateColumn::ColumnType columnType);
    CTemplateColumnPrivate(CTemplateColumn::ColumnType columnType, const QString &uniqueId,
                           const QString &boundColumn, const QString &tableName,
                           const QString &caption, const QString &toolTip, const QString &dataType,
                           const QString &unit, const QString &dataSource,
                           const QVariant &defaultValue, int32_t sortOrder,
                           CTemplateColumn::GroupLevel groupLevel,
                           CTemplateColumn::TypeFlags typeFlags, bool visible, bool readOnly,
                           bool mandatory, bool isVirtual, bool valueTransfer, int32_t controlType,
                           int32_t width);
    // Must stay virtual: CTemplateColumn deletes its private object through a pointer to this
    // base.
    virtual ~CTemplateColumnPrivate();

    QString uniqueId;
    QString boundColumn;
    QString tableName;
    QString caption;
    QString toolTip;
    QString dataType;
    QString unit;
    QString dataSource;
    // Starts as an invalid variant, which is how a column without a default is recognised.
    QVariant defaultValue;
    // Here and in width, -1 marks a value that was not set, leaving 0 usable as a real one.
    int32_t sortOrder = -1;
    int32_t width = -1;
    CTemplateColumn::GroupLevel groupLevel = 0;
    // Has no initial value of its own, so any constructor added here must set it.
    CTemplateColumn::ColumnType columnType;
    CTemplateColumn::TypeFlags typeFlags = 0;
    bool visible = false;
    bool readOnly = false;
    bool mandatory = false;
    bool isVirtual = false;
    bool valueTransfer = false;
    int32_t controlType = 0;
};

// The inherited constructors still take the column type as an argument. Nothing ties it to the
// class, so the creator has to pass Text here and the matching type for each sibling.
class CTextColumnPrivate : public CTemplateColumnPrivate
{
public:
    using CTemplateColumnPrivate::CTemplateColumnPrivate;
    int32_t maximumTextLength = 0;
};

class CIntegerColumnPrivate : public CTemplateColumnPrivate
{
public:
    using CTemplateColumnPrivate::CTemplateColumnPrivate;
    // Both limits are 0 after construction; until they are assigned, the range reads as 0 to 0.
    int32_t minimumValue = 0;
    int32_t maximumValue = 0;
    int32_t stepInterval = 0;
};

class CDecimalColumnPrivate : public CTemplateColumnPrivate
{
public:
    using CTemplateColumnPrivate::CTemplateColumnPrivate;
    double minimumValue = 0.0;
    double maximumValue = 0.0;
    double stepInterval = 0.0;
    int32_t precision = 0;
};

// Adds no fields; it keeps one private class per column type.
class CBooleanColumnPrivate : public CTemplateColumnPrivate
{
public:
    using CTemplateColumnPrivate::CTemplateColumnPrivate;
};

class CDateColumnPrivate : public CTemplateColumnPrivate
{
public:
    using CTemplateColumnPrivate::CTemplateColumnPrivate;
    QString displayFormat;
    bool initializeWithNow = false;
};

class CTimeColumnPrivate : public CTemplateColumnPrivate
{
public:
    using CTemplateColumnPrivate::CTemplateColumnPrivate;
    bool initializeWithNow = false;
};

} // namespace Tavrin::Templates
