#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

#include <cstdint>

namespace Tavrin::Templates {

// One column as a reader found it in the file; the builder makes the typed column from it.
class LIBTEMPLATES_EXPORT CColumnData
{
public:
    CColumnData();

    QString uniqueId;
    QString programViewRef;
    QString boundColumn;
    QString caption;
    QString unit;
    QString dataSource;
    QString defaultValue;
    QString tableName;
    QString displayFormat;
    QString dataTypeText;
    QString toolTip;
    // Not -2147483648: the integer bounds of a column without a range stay symmetric.
    double rangeFrom = -2147483647.0;
    double rangeTo = 2147483647.0;
    double steps = 0.0;
    int32_t length = 0;
    int32_t sortOrder = 0;
    int32_t width = 0;
    int32_t precision = 2;
    int32_t controlType = 0;
    int32_t groupLevel = 0;
    int32_t columnType = 0;
    int32_t dataSourceType = 0;
    bool visible = false;
    bool readOnly = false;
    bool mandatory = false;
    bool isVirtual = false;
    bool valueTransfer = false;
};

} // namespace Tavrin::Templates
