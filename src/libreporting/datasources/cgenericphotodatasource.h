#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

namespace Tavrin::Database {
class CObservationPhotoObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// The base of the photo data sources: each row is one observation photo, and the pseudo
// columns ":PhotoFileName" and ":FullPhotoFileName" give its file name bare and with its folder.
class LIBREPORTING_EXPORT CGenericPhotoDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    explicit CGenericPhotoDataSource(const QString &id, QObject *parent = nullptr);
    ~CGenericPhotoDataSource() override;

    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;
    // The current row's photo; null, with ok false, when the row holds none.
    QSharedPointer<Database::CObservationPhotoObject> currentPhoto(bool *ok = nullptr) const;
};

} // namespace Tavrin::Reporting
