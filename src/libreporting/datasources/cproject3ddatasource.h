#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QHash>

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// One 3D plan picture of the project: its file, the plan's header data kept with it and the
// legend pictures. One row while the project has 3D pictures.
class LIBREPORTING_EXPORT CProject3DDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    CProject3DDataSource(const QSharedPointer<Database::CProjectObject> &project, int photoIndex,
                         const QString &id, QObject *parent = nullptr);
    ~CProject3DDataSource() override;

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;

private:
    QSharedPointer<Database::CProjectObject> m_project;
    int m_photoIndex;
    QHash<QString, QString> m_legendImages;
};

} // namespace Tavrin::Reporting
