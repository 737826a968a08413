#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CDomainObjectChangeSetPrivate;

// Column values to write, per table, plus values for objects named by reference columns. An
// implicitly shared value: copies share one private part until one of them writes. The reference
// count is atomic, so copies may live on different threads; the values themselves are not locked.
class LIBPROJECTDB_EXPORT CDomainObjectChangeSet
{
    Q_GADGET

public:
    CDomainObjectChangeSet();
    CDomainObjectChangeSet(const CDomainObjectChangeSet &other);
    CDomainObjectChangeSet &operator=(const CDomainObjectChangeSet &other);
    ~CDomainObjectChangeSet();

    QVariant readValue(ObjectType type, const QString &name) const;
    bool containsValue(ObjectType type, const QString &name) const;
    void writeValue(ObjectType type, const QString &name, const QVariant &value);
    void writeValues(ObjectType type, const QHash<QString, QVariant> &values);
    void clear();

private:
    friend class CDomainObjectChangeSetPrivate;
    void detach();

    QExplicitlySharedDataPointer<CDomainObjectChangeSetPrivate> d;
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(Tavrin::Database::CDomainObjectChangeSet)
