#pragma once

#include "libreporting/datasources/cgenericphotodatasource.h"

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// The pipe-observation photos of the whole project, one row each, printed as the column name
// resolution gives them.
class LIBREPORTING_EXPORT CProjectPhotoDataSource : public CGenericPhotoDataSource
{
    Q_OBJECT

public:
    CProjectPhotoDataSource(const QSharedPointer<Database::CProjectObject> &project,
                            const QString &id, QObject *parent = nullptr);
    ~CProjectPhotoDataSource() override;

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;

private:
    QSharedPointer<Database::CProjectObject> m_project;
};

} // namespace Tavrin::Reporting
