#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ccolumndata.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

CTemplateBaseData::CTemplateBaseData() = default;

void CTemplateBaseData::clear()
{
    *this = CTemplateBaseData();
}

CColumnData::CColumnData() = default;

CTemplateRawData::CTemplateRawData() = default;

CTemplateRawData::~CTemplateRawData()
{
    clear();
}

void CTemplateRawData::clear()
{
    baseData.clear();
    catalogs.clear();
    sectionLegend.clear();
    lateralLegend.clear();
    qDeleteAll(programViews);
    programViews.clear();
    // The builder takes a column over by clearing its slot, so null values may remain.
    qDeleteAll(listItems);
    listItems.clear();
    listSortings.clear();
    qDeleteAll(columns);
    columns.clear();
}

} // namespace Tavrin::Templates
