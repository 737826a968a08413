/*
 * Keeps a template and a pointer to a data hash for other code and passes list queries on to the
 * template. The template is shared, the hash is only borrowed.
 */
#include "libtemplates/ctemplatelogic.h"
#include "libtemplates/ccatalogtemplate.h"

namespace Tavrin::Templates {

class CTemplateLogicPrivate
{
public:
    QSharedPointer<CCatalogTemplate> catalogTemplate;
    // Not owned: whoever sets it must keep the hash alive while it can still be read through
    // data().
    QHash<QString, QVariant> *data = nullptr;
};

CTemplateLogic::CTemplateLogic(QObject *parent) : QObject(parent), d_ptr(new CTemplateLogicPrivate)
{ }

CTemplateLogic::~CTemplateLogic()
{
    delete d_ptr;
}

QSharedPointer<CCatalogTemplate> CTemplateLogic::catalogTemplate() const
{
    return d_ptr->catalogTemplate;
}

void CTemplateLogic::setCatalogTemplate(const QSharedPointer<CCatalogTemplate> &catalogTemplate)
{
    d_ptr->catalogTemplate = catalogTemplate;
}

QHash<QString, QVariant> *CTemplateLogic::data() const
{
    return d_ptr->data;
}

void CTemplateLogic::setData(QHash<QString, QVariant> *data)
{
    d_ptr->data = data;
}

QList<CListItem *> CTemplateLogic::queryColumnList(const QString &listName) const
{
    // Before a template is set, or after it is reset to null, a query gives an empty list instead
    // of dereferencing null.
    return d_ptr->catalogTemplate ? d_ptr->catalogTemplate->itemList(listName)
                                  : QList<CListItem *>();
}

} // namespace Tavrin::Templates
