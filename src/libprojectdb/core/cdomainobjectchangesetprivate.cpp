/*
 * Stores pending writes in three separate places: the object's own values by table, value sets for
 * referenced rows, and an ordered list of changes to other objects. Calls that take an object type
 * are mapped to its table type first, so both kinds of overload reach the same entries. The
 * referenced rows' sets are held by raw pointer and owned here, which is why copying, clearing and
 * destruction handle them by hand. Nothing in this class detaches by itself except forceDeepCopy,
 * so code that writes through fromChangeSet has to call that first.
 */
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/io/cdatabasehelper.h"

namespace Tavrin::Database {

CDomainObjectChangeSetPrivate::CDomainObjectChangeSetPrivate() = default;

// Runs when a shared change set detaches. The hashes and the related changes copy by value, but
// the external sets need a new object each: copying the pointers would let two private parts
// change and delete the same set. The QSharedData copy starts with its own reference count, not
// the other's.
CDomainObjectChangeSetPrivate::CDomainObjectChangeSetPrivate(
        const CDomainObjectChangeSetPrivate &other)
    : QSharedData(other), m_data(other.m_data), m_relatedObjectChanges(other.m_relatedObjectChanges)
{
    m_externalObjectValueSets.reserve(other.m_externalObjectValueSets.size());
    for (const ExternalObjectValueSet *set : other.m_externalObjectValueSets)
        m_externalObjectValueSets.append(new ExternalObjectValueSet(*set));
}

CDomainObjectChangeSetPrivate::~CDomainObjectChangeSetPrivate()
{
    qDeleteAll(m_externalObjectValueSets);
}

void CDomainObjectChangeSetPrivate::clear()
{
    // The list still holds the deleted pointers after this, so it has to be emptied before
    // anything searches it.
    qDeleteAll(m_externalObjectValueSets);
    m_externalObjectValueSets.clear();
    m_relatedObjectChanges.clear();
    m_data.clear();
}

void CDomainObjectChangeSetPrivate::addRelatedObjectChange(const RelatedObjectChange &change)
{
    m_relatedObjectChanges.append(change);
}

const QList<CDomainObjectChangeSetPrivate::RelatedObjectChange>
        &CDomainObjectChangeSetPrivate::relatedObjectChanges() const
{
    return m_relatedObjectChanges;
}

CDomainObjectChangeSetPrivate::TableValues &CDomainObjectChangeSetPrivate::data()
{
    return m_data;
}

const CDomainObjectChangeSetPrivate::TableValues &CDomainObjectChangeSetPrivate::data() const
{
    return m_data;
}

const QList<CDomainObjectChangeSetPrivate::ExternalObjectValueSet *>
        &CDomainObjectChangeSetPrivate::externalObjectValueSets() const
{
    return m_externalObjectValueSets;
}

// Returns null when nothing was written for the table. The pointer leads into m_data, so use it
// before the next write or clear.
const QHash<QString, QVariant> *CDomainObjectChangeSetPrivate::dataForTable(
        DBTableType tableType) const
{
    const auto it = m_data.constFind(tableType);
    return it == m_data.constEnd() ? nullptr : &it.value();
}

bool CDomainObjectChangeSetPrivate::containsValue(DBTableType tableType, const QString &name) const
{
    const QHash<QString, QVariant> *table = dataForTable(tableType);
    return table && table->contains(name);
}

bool CDomainObjectChangeSetPrivate::containsValue(ObjectType type, const QString &name) const
{
    return containsValue(CDatabaseHelper::tableTypeFromObjectType(type), name);
}

// A missing value and one written as null both read as null here; containsValue tells them apart.
QVariant CDomainObjectChangeSetPrivate::readValue(DBTableType tableType, const QString &name) const
{
    const QHash<QString, QVariant> *table = dataForTable(tableType);
    return table ? table->value(name) : QVariant();
}

QVariant CDomainObjectChangeSetPrivate::readValue(ObjectType type, const QString &name) const
{
    return readValue(CDatabaseHelper::tableTypeFromObjectType(type), name);
}

void CDomainObjectChangeSetPrivate::writeValue(DBTableType tableType, const QString &name,
                                               const QVariant &value)
{
    // The index operator creates the table's entry on the first write; a second write to the same
    // name replaces the value.
    m_data[tableType].insert(name, value);
}

void CDomainObjectChangeSetPrivate::writeValue(ObjectType type, const QString &name,
                                               const QVariant &value)
{
    writeValue(CDatabaseHelper::tableTypeFromObjectType(type), name, value);
}

// Merges into what the table already holds: with A=1 and B=2 stored, writing B=3 and C=4 leaves
// A=1, B=3 and C=4.
void CDomainObjectChangeSetPrivate::writeValues(ObjectType type,
                                                const QHash<QString, QVariant> &values)
{
    QHash<QString, QVariant> &table = m_data[CDatabaseHelper::tableTypeFromObjectType(type)];
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        table.insert(it.key(), it.value());
}

// Table and reference column together identify a set, since two columns of one object can refer to
// different rows of the same table. The set remains owned by the list.
CDomainObjectChangeSetPrivate::ExternalObjectValueSet *CDomainObjectChangeSetPrivate::
        findExternalObjectValueSet(DBTableType tableType, const QString &referenceField) const
{
    for (ExternalObjectValueSet *set : m_externalObjectValueSets) {
        if (set->tableType == tableType && set->referenceField == referenceField)
            return set;
    }
    return nullptr;
}

void CDomainObjectChangeSetPrivate::writeExternalObjectValue(DBTableType tableType,
                                                             const QString &referenceField,
                                                             const QString &name,
                                                             const QVariant &value, bool isNew)
{
    ExternalObjectValueSet *set = findExternalObjectValueSet(tableType, referenceField);
    if (!set) {
        // The first value for a reference creates its set and decides isNew; later ones join that
        // set.
        m_externalObjectValueSets.append(
                new ExternalObjectValueSet{tableType, referenceField, {{name, value}}, isNew});
        return;
    }
    // Once marked new, only setIsNewForExternalObject can unmark a referenced object.
    if (!set->isNew)
        set->isNew = isNew;
    set->values.insert(name, value);
}

QVariant CDomainObjectChangeSetPrivate::readExternalObjectValue(DBTableType tableType,
                                                                const QString &referenceField,
                                                                const QString &name) const
{
    const ExternalObjectValueSet *set = findExternalObjectValueSet(tableType, referenceField);
    return set ? set->values.value(name) : QVariant();
}

void CDomainObjectChangeSetPrivate::setIsNewForExternalObject(DBTableType tableType,
                                                              const QString &referenceField,
                                                              bool isNew)
{
    // Does nothing when no value was written for the reference, so the flag can't be set ahead of
    // the first value.
    if (ExternalObjectValueSet *set = findExternalObjectValueSet(tableType, referenceField))
        set->isNew = isNew;
}

void CDomainObjectChangeSetPrivate::removeExternalObjectValue(DBTableType tableType,
                                                              const QString &referenceField,
                                                              const QString &name)
{
    Q_UNUSED(name) // a set is removed as a whole
    ExternalObjectValueSet *set = findExternalObjectValueSet(tableType, referenceField);
    if (!set)
        return;
    // The pointer has to leave the list before the delete, or the destructor would delete it
    // again.
    m_externalObjectValueSets.removeOne(set);
    delete set;
}

const CDomainObjectChangeSetPrivate *CDomainObjectChangeSetPrivate::fromChangeSet(
        const CDomainObjectChangeSet &set)
{
    return set.d.data();
}

CDomainObjectChangeSetPrivate *CDomainObjectChangeSetPrivate::fromChangeSet(
        CDomainObjectChangeSet &set)
{
    return set.d.data();
}

// Copies only if the private part is shared; a set that is already the sole owner keeps the one it
// has. Fetch the pointer from fromChangeSet after this call, as an earlier one may belong to the
// other copies.
void CDomainObjectChangeSetPrivate::forceDeepCopy(CDomainObjectChangeSet &set)
{
    set.detach();
}

} // namespace Tavrin::Database
