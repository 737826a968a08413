/*
 * Reads go straight to the private part, while writeValue, writeValues and clear detach first,
 * which clones the private part only if another copy still shares it.
 */
#include "libprojectdb/core/cdomainobjectchangeset.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"

namespace Tavrin::Database {

CDomainObjectChangeSet::CDomainObjectChangeSet() : d(new CDomainObjectChangeSetPrivate) { }

CDomainObjectChangeSet::CDomainObjectChangeSet(const CDomainObjectChangeSet &other) = default;

CDomainObjectChangeSet &CDomainObjectChangeSet::operator=(const CDomainObjectChangeSet &other) =
        default;

CDomainObjectChangeSet::~CDomainObjectChangeSet() = default;

QVariant CDomainObjectChangeSet::readValue(ObjectType type, const QString &name) const
{
    return d->readValue(type, name);
}

bool CDomainObjectChangeSet::containsValue(ObjectType type, const QString &name) const
{
    return d->containsValue(type, name);
}

void CDomainObjectChangeSet::writeValue(ObjectType type, const QString &name, const QVariant &value)
{
    detach();
    d->writeValue(type, name, value);
}

void CDomainObjectChangeSet::writeValues(ObjectType type, const QHash<QString, QVariant> &values)
{
    detach();
    d->writeValues(type, values);
}

void CDomainObjectChangeSet::clear()
{
    // Detaching before emptying keeps the values in the other copies; without it they would lose
    // theirs too.
    detach();
    d->clear();
}

void CDomainObjectChangeSet::detach()
{
    // Runs the private part's copy constructor unless this set is the sole owner.
    d.detach();
}

} // namespace Tavrin::Database
