#pragma once

#include "libtemplates/ctemplatelegenddataitem.h"
#include "libtemplates/libtemplates_export.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tavrin::Templates {

class CListItem;
class CProgramView;
class CCatalogTemplatePrivate;

// One loaded data template: identity, program views, value lists and legends.
// Built on one thread and published complete; afterwards only read, from any thread.
class LIBTEMPLATES_EXPORT CCatalogTemplate
{
public:
    CCatalogTemplate();
    ~CCatalogTemplate();

    QString uniqueId() const;
    void setUniqueId(const QString &value);
    QString catalogRef() const;
    void setCatalogRef(const QString &value);
    QString catalogProfileRef() const;
    void setCatalogProfileRef(const QString &value);
    QString key() const;
    void setKey(const QString &value);
    QString type() const;
    void setType(const QString &value);
    QString description() const;
    void setDescription(const QString &value);
    QString version() const;
    void setVersion(const QString &value);
    QString unit() const;
    void setUnit(const QString &value);
    QString listNamePrefix() const;
    void setListNamePrefix(const QString &value);
    QString defaultSecClassName() const;
    void setDefaultSecClassName(const QString &value);
    QString defaultSecColorField() const;
    void setDefaultSecColorField(const QString &value);
    int32_t sortOrder() const;
    void setSortOrder(int32_t value);
    bool isSystem() const;
    void setSystem(bool value);
    bool isEditable() const;
    void setEditable(bool value);
    bool isUpdatable() const;
    void setUpdatable(bool value);

    int programViewCount() const;
    CProgramView *programView(int index) const;
    CProgramView *programViewByKey(const QString &key) const;
    // Deletes the views held so far, then owns the given ones.
    void setProgramViews(const QList<CProgramView *> &views);

    // The template owns the entries; a list filed under the same name before is replaced.
    void addItemList(const QString &name, const QList<CListItem *> &items);
    QList<CListItem *> itemList(const QString &name) const;
    QStringList itemListNames() const;
    void setValueListSorting(const QString &name, const QString &sorting);
    QString valueListSorting(const QString &name) const;

    void setLegendOfClassification(const QList<CTemplateLegendDataItem> &sectionLegend,
                                   const QList<CTemplateLegendDataItem> &lateralLegend);
    QList<CTemplateLegendDataItem> getLegendOfClassification(bool lateral);

private:
    Q_DISABLE_COPY(CCatalogTemplate)
    CCatalogTemplatePrivate *d_ptr;
};

using CCatalogTemplateSptr = QSharedPointer<CCatalogTemplate>;

} // namespace Tavrin::Templates
