#pragma once

#include "libreporting/datasources/cgenericdatasource.h"
#include "libtemplates/ctemplatelegenddataitem.h"

#include <QList>

namespace Tavrin::Reporting {

// Printed lines of a legend text, estimated from its blanks and line feeds.
LIBREPORTING_EXPORT int countLines(const QString &text);

// The classification legend of a template: one row per class with its range, colour (also as
// the row's text colour) and two texts. Bound to no object.
class LIBREPORTING_EXPORT LegendDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    explicit LegendDataSource(const QString &id, QObject *parent = nullptr);
    ~LegendDataSource() override;

    void init(const QList<Templates::CTemplateLegendDataItem> &items);

    int rowCount() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    QVariant value(int column, bool *ok = nullptr, int role = 0) const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;

private:
    const Templates::CTemplateLegendDataItem *currentItem() const;

    QList<Templates::CTemplateLegendDataItem> m_items;
};

} // namespace Tavrin::Reporting
