#pragma once

#include "libtemplates/ctemplatebasedata.h"
#include "libtemplates/ctemplatelegenddataitem.h"
#include "libtemplates/libtemplates_export.h"

#include "libcatmanager/ccatalogdescriptor.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace Tavrin::Templates {

class CListItem;
class CProgramView;
class CTemplateColumn;

// What one reader read from one template file, before the builder makes a template of it.
// Owns every view, column and list entry it still holds. Used by one thread at a time.
class LIBTEMPLATES_EXPORT CTemplateRawData
{
public:
    CTemplateRawData();
    ~CTemplateRawData();

    // Deletes every held view, column and list entry and resets every member.
    void clear();

    CTemplateBaseData baseData;
    QList<Tavrin::CATManagement::CCatalogDescriptor> catalogs;
    QList<CTemplateLegendDataItem> sectionLegend;
    QList<CTemplateLegendDataItem> lateralLegend;
    QHash<QString, CProgramView *> programViews;
    // Multi-maps: one list name holds many entries, one view id many columns.
    QMultiMap<QString, CListItem *> listItems;
    QMap<QString, QString> listSortings;
    QMultiMap<QString, CTemplateColumn *> columns;

private:
    Q_DISABLE_COPY(CTemplateRawData)
};

} // namespace Tavrin::Templates
