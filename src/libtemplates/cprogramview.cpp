#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Templates {

class CProgramViewPrivate
{
public:
    QString uniqueId;
    QString key;
    QString description;
    QList<CTemplateColumn *> columns;
};

CProgramView::CProgramView() : d_ptr(new CProgramViewPrivate) { }

CProgramView::~CProgramView()
{
    qDeleteAll(d_ptr->columns);
    delete d_ptr;
}

QString CProgramView::uniqueId() const
{
    return d_ptr->uniqueId;
}

void CProgramView::setUniqueId(const QString &uniqueId)
{
    d_ptr->uniqueId = uniqueId;
}

QString CProgramView::key() const
{
    return d_ptr->key;
}

void CProgramView::setKey(const QString &key)
{
    d_ptr->key = key;
}

QString CProgramView::description() const
{
    return d_ptr->description;
}

void CProgramView::setDescription(const QString &description)
{
    d_ptr->description = description;
}

int CProgramView::columnCount() const
{
    return d_ptr->columns.size();
}

CTemplateColumn *CProgramView::column(int index) const
{
    return index >= 0 && index < d_ptr->columns.size() ? d_ptr->columns.at(index) : nullptr;
}

CTemplateColumn *CProgramView::column(const QString &key) const
{
    for (CTemplateColumn *column : qAsConst(d_ptr->columns)) {
        if (column->boundColumn() == key)
            return column;
    }
    return nullptr;
}

QList<CTemplateColumn *> CProgramView::columns() const
{
    return d_ptr->columns;
}

void CProgramView::setColumns(const QList<CTemplateColumn *> &columns)
{
    qDeleteAll(d_ptr->columns);
    d_ptr->columns = columns;
}

} // namespace Tavrin::Templates
