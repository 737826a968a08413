#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QList>

namespace Tavrin::Reporting {

// Rows over a list of domain objects. As a detail source its rows narrow to the children of the
// master row: the objects whose parent's id is the foreign key value.
class LIBREPORTING_EXPORT CollectionDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    using ObjectPointer = QSharedPointer<Database::CDomainObject>;

    explicit CollectionDataSource(const QString &id, QObject *parent = nullptr);
    ~CollectionDataSource() override;

    // Takes effect at the next open() or update().
    void setSourceObjects(const QList<ObjectPointer> &objects);
    QList<ObjectPointer> sourceObjects() const { return m_sourceObjects; }
    void updateActiveSourceObjects();

    int rowCount() const override;
    bool open() override;
    bool update() override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;
    ObjectPointer sourceObject() const override;

private:
    QList<ObjectPointer> m_sourceObjects;
    QList<ObjectPointer> m_activeSourceObjects;
};

} // namespace Tavrin::Reporting
