#pragma once

#include "libreporting/datasources/cgenericphotodatasource.h"

namespace Tavrin::Database {
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// The photos of one pipe inspection, one row each. Distances print with two decimals, and an
// observation prints with its remark unless its code already places the remark in the text.
class LIBREPORTING_EXPORT CPipeInspectionPhotoDataSource : public CGenericPhotoDataSource
{
    Q_OBJECT

public:
    CPipeInspectionPhotoDataSource(
            const QSharedPointer<Database::CPipeInspectionObject> &inspection, const QString &id,
            QObject *parent = nullptr);
    ~CPipeInspectionPhotoDataSource() override;

    int rowCount() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericPhotoDataSource::value;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;

private:
    QSharedPointer<Database::CPipeInspectionObject> m_inspection;
};

} // namespace Tavrin::Reporting
