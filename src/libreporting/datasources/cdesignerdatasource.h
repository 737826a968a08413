#pragma once

#include "libprojectdb/schema/objecttype.h"
#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/libreporting_export.h"

#include <QStringList>

namespace Tavrin::Reporting {

// Offers a report designer the column names of one object type: each name plain and with the
// caption suffix "::CAP". Rows and values are left to a subclass.
class LIBREPORTING_EXPORT CDesignerDataSource : public NCReportDataSource
{
    Q_OBJECT

public:
    CDesignerDataSource(const QString &id, Database::ObjectType objectType,
                        QObject *parent = nullptr);
    ~CDesignerDataSource() override;

    int rowCount() const override = 0;
    int columnCount() const override;
    QString columnName(int column) const override;
    int columnIndexByName(const QString &columnName) const override;
    Database::ObjectType dataSourceObjectType() const;

private:
    void loadObjectColumns();

    Database::ObjectType m_objectType;
    QStringList m_columns;
};

} // namespace Tavrin::Reporting
