/*
 * Keeps the proxies of a column list model in step with its template and view key. A change of
 * either runs rebuildModel(), which announces the reset, throws the old proxies away, creates one
 * for each visible column and ends the reset. The lookup methods map rows and bound column names
 * to template columns.
 */
#include "libtemplatemodels/ccolumnlistmodelprivate.h"
#include "libtemplatemodels/ccolumnlistmodel.h"
#include "libtemplatemodels/ccolumnproxy.h"

#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplatelogic.h"

namespace Tavrin::TemplateModels {

CColumnListModelPrivate::CColumnListModelPrivate(CColumnListModel &model)
    : model(&model), templateLogic(new Templates::CTemplateLogic)
{ }

CColumnListModelPrivate::~CColumnListModelPrivate()
{
    // The proxies are children of the model as well; deleting them here takes them off its child
    // list, so nothing is deleted twice.
    qDeleteAll(proxies);
    delete templateLogic;
}

QString CColumnListModelPrivate::programViewKey() const
{
    return programViewKeyValue;
}

void CColumnListModelPrivate::setProgramViewKey(const QString &key, bool force)
{
    if (key == programViewKeyValue && !force)
        return;
    programViewKeyValue = key;
    // Goes out before the rebuild: a directly connected slot reads the new key but still the old
    // rows.
    emit model->programViewKeyChanged();
    rebuildModel();
}

void CColumnListModelPrivate::setCatalogTemplate(
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    if (catalogTemplate == templateLogic->catalogTemplate())
        return;
    // The rows point into the previous template, and views may read them until the reset
    // begins: keep it alive until they are rebuilt, even when this model held it last.
    const QSharedPointer<Templates::CCatalogTemplate> previous = templateLogic->catalogTemplate();
    templateLogic->setCatalogTemplate(catalogTemplate);
    rebuildModel();
}

void CColumnListModelPrivate::rebuildModel()
{
    // The order is fixed: views must be told of the reset before the proxies they may read are
    // deleted.
    beginRebuildModel();
    buildColumnProxyList();
    endRebuildModel();
}

void CColumnListModelPrivate::buildColumnProxyList()
{
    clearColumnProxyList();
    const QSharedPointer<Templates::CCatalogTemplate> tpl = templateLogic->catalogTemplate();
    // Null for a missing template, which leaves the list empty and makes data() give invalid
    // values.
    programView = tpl ? tpl->programViewByKey(programViewKeyValue) : nullptr;
    if (!programView)
        return;
    for (int i = 0; i < programView->columnCount(); ++i) {
        const Templates::CTemplateColumn *column = programView->column(i);
        // Rows are thus not column numbers: with columns A, B, C and B hidden, row 1 is C.
        if (!column->isVisible())
            continue;
        // Parented: a proxy handed to QML through data() would else belong to the JavaScript
        // garbage collector, which deletes it under the model.
        proxies.append(new CColumnProxy(
                *column, templateLogic->queryColumnList(column->dataSource()), model));
    }
}

void CColumnListModelPrivate::clearColumnProxyList()
{
    qDeleteAll(proxies);
    proxies.clear();
}

const Templates::CTemplateColumn *CColumnListModelPrivate::columnFromIndex(int row) const
{
    return row >= 0 && row < proxies.size() ? proxies.at(row)->column() : nullptr;
}

const Templates::CTemplateColumn *CColumnListModelPrivate::columnFromName(const QString &name) const
{
    const int row = rowIndexFromColumnName(name);
    return row >= 0 ? proxies.at(row)->column() : nullptr;
}

// Linear, exact and case-sensitive search; of two rows with the same name the first wins, and a
// column hidden at the last rebuild is not found.
int CColumnListModelPrivate::rowIndexFromColumnName(const QString &name) const
{
    for (int row = 0; row < proxies.size(); ++row) {
        if (proxies.at(row)->column()->boundColumn() == name)
            return row;
    }
    return -1;
}

void CColumnListModelPrivate::beginRebuildModel()
{
    model->beginResetModel();
}

void CColumnListModelPrivate::endRebuildModel()
{
    model->endResetModel();
}

} // namespace Tavrin::TemplateModels
