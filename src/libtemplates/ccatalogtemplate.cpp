#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"

#include "liblogging/clogger.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace Tavrin::Templates {

class CCatalogTemplatePrivate
{
public:
    QString uniqueId;
    QString catalogRef;
    QString catalogProfileRef;
    QString key;
    QString type;
    QString description;
    QString version;
    QString unit;
    QString listNamePrefix;
    QString defaultSecClassName;
    QString defaultSecColorField;
    QHash<QString, QList<CListItem *>> valueLists;
    QMap<QString, QString> valueListSortings;
    QList<CProgramView *> programViews;
    QList<CTemplateLegendDataItem> sectionLegend;
    QList<CTemplateLegendDataItem> lateralLegend;
    int32_t sortOrder = -1;
    bool system = false;
    bool editable = false;
    bool updatable = false;
};

CCatalogTemplate::CCatalogTemplate() : d_ptr(new CCatalogTemplatePrivate) { }

CCatalogTemplate::~CCatalogTemplate()
{
    for (const QList<CListItem *> &items : qAsConst(d_ptr->valueLists))
        qDeleteAll(items);
    qDeleteAll(d_ptr->programViews);
    delete d_ptr;
}

QString CCatalogTemplate::uniqueId() const
{
    return d_ptr->uniqueId;
}

void CCatalogTemplate::setUniqueId(const QString &value)
{
    d_ptr->uniqueId = value;
}

QString CCatalogTemplate::catalogRef() const
{
    return d_ptr->catalogRef;
}

void CCatalogTemplate::setCatalogRef(const QString &value)
{
    d_ptr->catalogRef = value;
}

QString CCatalogTemplate::catalogProfileRef() const
{
    return d_ptr->catalogProfileRef;
}

void CCatalogTemplate::setCatalogProfileRef(const QString &value)
{
    d_ptr->catalogProfileRef = value;
}

QString CCatalogTemplate::key() const
{
    return d_ptr->key;
}

void CCatalogTemplate::setKey(const QString &value)
{
    d_ptr->key = value;
}

QString CCatalogTemplate::type() const
{
    return d_ptr->type;
}

void CCatalogTemplate::setType(const QString &value)
{
    d_ptr->type = value;
}

QString CCatalogTemplate::description() const
{
    return d_ptr->description;
}

void CCatalogTemplate::setDescription(const QString &value)
{
    d_ptr->description = value;
}

QString CCatalogTemplate::version() const
{
    return d_ptr->version;
}

void CCatalogTemplate::setVersion(const QString &value)
{
    d_ptr->version = value;
}

QString CCatalogTemplate::unit() const
{
    return d_ptr->unit;
}

void CCatalogTemplate::setUnit(const QString &value)
{
    d_ptr->unit = value;
}

QString CCatalogTemplate::listNamePrefix() const
{
    return d_ptr->listNamePrefix;
}

void CCatalogTemplate::setListNamePrefix(const QString &value)
{
    d_ptr->listNamePrefix = value;
}

QString CCatalogTemplate::defaultSecClassName() const
{
    return d_ptr->defaultSecClassName;
}

void CCatalogTemplate::setDefaultSecClassName(const QString &value)
{
    d_ptr->defaultSecClassName = value;
}

QString CCatalogTemplate::defaultSecColorField() const
{
    return d_ptr->defaultSecColorField;
}

void CCatalogTemplate::setDefaultSecColorField(const QString &value)
{
    d_ptr->defaultSecColorField = value;
}

int32_t CCatalogTemplate::sortOrder() const
{
    return d_ptr->sortOrder;
}

void CCatalogTemplate::setSortOrder(int32_t value)
{
    d_ptr->sortOrder = value;
}

bool CCatalogTemplate::isSystem() const
{
    return d_ptr->system;
}

void CCatalogTemplate::setSystem(bool value)
{
    d_ptr->system = value;
}

bool CCatalogTemplate::isEditable() const
{
    return d_ptr->editable;
}

void CCatalogTemplate::setEditable(bool value)
{
    d_ptr->editable = value;
}

bool CCatalogTemplate::isUpdatable() const
{
    return d_ptr->updatable;
}

void CCatalogTemplate::setUpdatable(bool value)
{
    d_ptr->updatable = value;
}

int CCatalogTemplate::programViewCount() const
{
    return d_ptr->programViews.size();
}

CProgramView *CCatalogTemplate::programView(int index) const
{
    return index >= 0 && index < d_ptr->programViews.size() ? d_ptr->programViews.at(index)
                                                            : nullptr;
}

CProgramView *CCatalogTemplate::programViewByKey(const QString &key) const
{
    for (CProgramView *view : qAsConst(d_ptr->programViews)) {
        if (view->key() == key)
            return view;
    }
    return nullptr;
}

void CCatalogTemplate::setProgramViews(const QList<CProgramView *> &views)
{
    if (!d_ptr->programViews.isEmpty()) {
        Logging::CLogger::logMessage(Logging::CLogger::Info, QStringLiteral("TemplateColumn"),
                                     QStringLiteral("Program views reloaded."));
    }
    qDeleteAll(d_ptr->programViews);
    d_ptr->programViews = views;
}

void CCatalogTemplate::addItemList(const QString &name, const QList<CListItem *> &items)
{
    QList<CListItem *> &list = d_ptr->valueLists[name];
    // A replaced list's entries are still owned here; entries kept in the new list survive.
    for (CListItem *old : qAsConst(list)) {
        if (!items.contains(old))
            delete old;
    }
    list = items;
}

QList<CListItem *> CCatalogTemplate::itemList(const QString &name) const
{
    return d_ptr->valueLists.value(name);
}

QStringList CCatalogTemplate::itemListNames() const
{
    return d_ptr->valueLists.keys();
}

void CCatalogTemplate::setValueListSorting(const QString &name, const QString &sorting)
{
    d_ptr->valueListSortings.insert(name, sorting);
}

QString CCatalogTemplate::valueListSorting(const QString &name) const
{
    return d_ptr->valueListSortings.value(name);
}

void CCatalogTemplate::setLegendOfClassification(
        const QList<CTemplateLegendDataItem> &sectionLegend,
        const QList<CTemplateLegendDataItem> &lateralLegend)
{
    const auto byNumberFrom = [](const CTemplateLegendDataItem &a,
                                 const CTemplateLegendDataItem &b) {
        return a.numberFrom < b.numberFrom;
    };
    d_ptr->sectionLegend = sectionLegend;
    d_ptr->lateralLegend = lateralLegend;
    std::sort(d_ptr->sectionLegend.begin(), d_ptr->sectionLegend.end(), byNumberFrom);
    std::sort(d_ptr->lateralLegend.begin(), d_ptr->lateralLegend.end(), byNumberFrom);
}

QList<CTemplateLegendDataItem> CCatalogTemplate::getLegendOfClassification(bool lateral)
{
    return lateral ? d_ptr->lateralLegend : d_ptr->sectionLegend;
}

} // namespace Tavrin::Templates
