#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CDomainObject;
class CDomainObjectPrivate;
class CDomainObjectChangeSet;
class CProjectObject;

// Domain objects always travel in shared pointers.
using CDomainObjectPointer = QSharedPointer<CDomainObject>;
using CDomainObjectList = QList<CDomainObjectPointer>;
// A child list as handed out: an immutable snapshot that stays readable after the object
// replaces its list.
using CDomainObjectListPointer = QSharedPointer<const CDomainObjectList>;

// One row of the project or meta database. Shared between the GUI thread, the executor thread
// and readers: every operation may be called from any thread; the companion's recursive mutex
// serialises reads, changes and lazy loads. A domain object never writes to a database.
class LIBPROJECTDB_EXPORT CDomainObject
{
public:
    // Takes ownership of the companion and becomes its public object.
    explicit CDomainObject(CDomainObjectPrivate *d);
    virtual ~CDomainObject();

    CDomainObject(const CDomainObject &) = delete;
    CDomainObject &operator=(const CDomainObject &) = delete;

    ObjectType objectType() const;
    QString id() const;
    bool isValid() const;
    bool isLoaded() const;
    bool isModified() const;

    void updateValue(const QString &name, const QVariant &value);
    QVariant readValue(const QString &name);
    QVariant readOriginalValue(const QString &name);
    bool isExternalKey(const QString &name) const;
    QHash<QString, QVariant> values();
    void setPreloadedValues(const QHash<QString, QVariant> &values);
    CDomainObjectChangeSet getChanges() const;
    void reloadObject();

    CDomainObjectListPointer requestObjectList(ObjectListType listType);
    // Whether the list is read already; never reads it.
    bool hasObjectList(ObjectListType listType) const;
    // The list's first `count` objects in its order, for a reader that needs no more yet: the
    // whole list (`complete` set) when it is read already, not longer, or cannot be cut.
    CDomainObjectListPointer requestObjectListHead(ObjectListType listType, int count,
                                                   bool *complete);
    // Reads the rows of the list's objects not read yet in one pass, for a caller about to read
    // them all.
    void loadListContents(ObjectListType listType);
    // The same for objects of any lists, each table read in one pass.
    static void loadContents(const QList<CDomainObjectPointer> &objects);
    // Loads the list of this kind of every parent that has not loaded it yet, reading the rows
    // of many parents together where the list allows it.
    static void loadObjectLists(const QList<CDomainObjectPointer> &parents,
                                ObjectListType listType);
    CDomainObjectPointer parentObject() const;
    CDomainObjectPointer resolveExternalObject(const QString &name);
    CDomainObjectPointer findChildObjectById(ObjectType type, const QString &id);

    static CProjectObject *projectFromObject(const CDomainObject *object);
    static QSharedPointer<CProjectObject> projectFromObject(const CDomainObjectPointer &object);
    static CDomainObject *structureObjectFromObject(const CDomainObject *object);
    static CDomainObjectPointer structureObjectFromObject(const CDomainObjectPointer &object);
    static CDomainObject *inspectionObjectFromObject(const CDomainObject *object);
    static CDomainObjectPointer inspectionObjectFromObject(const CDomainObjectPointer &object);
    static CDomainObject *observationObjectFromObject(const CDomainObject *object);
    static CDomainObjectPointer observationObjectFromObject(const CDomainObjectPointer &object);

    static ObjectListType listTypeFromObjectType(ObjectType type);
    static ObjectType objectTypeFromListType(ObjectListType listType);
    static CDomainObjectListPointer associatedListFromParent(const CDomainObjectPointer &object);

protected:
    CDomainObjectPrivate *const d_ptr;

private:
    friend class CDomainObjectPrivate;
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(Tavrin::Database::CDomainObjectPointer)
