#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

namespace Tavrin::Templates {

// One row of a classification legend: the numbers from numberFrom to numberTo, both included,
// are shown in color.
class LIBTEMPLATES_EXPORT CTemplateLegendDataItem
{
public:
    CTemplateLegendDataItem();

    // The id takes no part; the texts compare after simplification.
    bool operator==(const CTemplateLegendDataItem &other) const;
    bool operator!=(const CTemplateLegendDataItem &other) const { return !(*this == other); }

    QString id;
    double numberFrom = -1.0;
    double numberTo = -1.0;
    QString color;
    QString textA;
    QString textB;
};

} // namespace Tavrin::Templates
