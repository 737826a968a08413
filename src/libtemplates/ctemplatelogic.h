#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

namespace Tavrin::Templates {

class CCatalogTemplate;
class CListItem;
class CTemplateLogicPrivate;

// Holds one template for other libraries and answers its value lists.
// Belongs to the thread of its parent.
class LIBTEMPLATES_EXPORT CTemplateLogic : public QObject
{
    Q_OBJECT

public:
    explicit CTemplateLogic(QObject *parent = nullptr);
    ~CTemplateLogic() override;

    QSharedPointer<CCatalogTemplate> catalogTemplate() const;
    void setCatalogTemplate(const QSharedPointer<CCatalogTemplate> &catalogTemplate);

    // The hash is neither copied nor deleted.
    QHash<QString, QVariant> *data() const;
    void setData(QHash<QString, QVariant> *data);

    QList<CListItem *> queryColumnList(const QString &listName) const;

private:
    CTemplateLogicPrivate *d_ptr;
};

} // namespace Tavrin::Templates
