#pragma once

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/schema/objecttype.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <memory>

namespace Tavrin::Database {

class CBaseDomainObjectDataAccessor;
class CDomainObjectChangeSetPrivate;
class CDomainObject;
class CProjectObject;

// The state and the name rules of a data accessor. The subclasses' private parts say what the
// edited object is and how its stored values and referenced objects are read.
class LIBPROJECTDB_EXPORT CBaseDomainObjectDataAccessorPrivate
{
public:
    enum VirtualAccessor { Setter = 0, Getter = 1 };
    using Handler = QVariant (CBaseDomainObjectDataAccessorPrivate::*)(VirtualAccessor, QString,
                                                                       const QVariant &);

    explicit CBaseDomainObjectDataAccessorPrivate(CBaseDomainObjectDataAccessor *accessor);

    CBaseDomainObjectDataAccessorPrivate(const CBaseDomainObjectDataAccessorPrivate &) = delete;
    CBaseDomainObjectDataAccessorPrivate &operator=(const CBaseDomainObjectDataAccessorPrivate &) =
            delete;

    // Declared in this order, the destructor among them: the order of the virtual table.
    virtual QVariant readObjectValue(const QString &columnName) = 0;
    virtual QVariant readFromReference(const QString &referenceColumn,
                                       const QString &columnName) = 0;
    virtual ~CBaseDomainObjectDataAccessorPrivate();
    virtual ObjectType objectType() const = 0;

    QVariant readValue(const QString &name, bool raw);
    void writeValue(const QString &name, const QVariant &value);
    void writeValues(const QHash<QString, QVariant> &values);
    void writeInternalValue(const QString &name, const QVariant &value);
    void setReferenceToNewObject(const QString &name, const QVariant &keyValue);
    bool overrideExternalRef(const QString &id, const QString &name);
    QList<QPair<QString, QString>> getEmptyRef();
    void notifyObjectTypeChanged();

    void clearChanges();
    CDomainObjectChangeSet getChangeSet() const;
    const CDomainObjectChangeSet &changeSet() const;
    QSharedPointer<CProjectObject> projectObject() const;
    void setProjectObject(const QSharedPointer<CProjectObject> &project);
    // The object of the table that an edited reference names, or null.
    QSharedPointer<CDomainObject> lookupEditedReference(
            const QSharedPointer<CProjectObject> &project, DBTableType tableType,
            const QString &id);

    QVariant getValue(const QString &referenceColumn, const QString &column, DBTableType tableType);
    bool setValue(bool own, const QString &referenceColumn, const QString &column,
                  DBTableType tableType, const QVariant &value);
    bool splitColumnName(DBTableType ownTableType, const QString &name, DBTableType &tableType,
                         QString &referenceColumn, QString &column, bool resolveKey) const;

    static CBaseDomainObjectDataAccessorPrivate *fromAccessor(CBaseDomainObjectDataAccessor *a);

protected:
    CBaseDomainObjectDataAccessor *accessor() const;

private:
    // A name resolved against the edited object's table.
    struct ColumnName
    {
        bool resolved = false;
        DBTableType tableType = DBTableTypeNone;
        QString referenceColumn;
        QString column;
    };

    static const QHash<QString, Handler> &handlers();

    ColumnName resolve(const QString &name, bool resolveKey) const;

    DBTableType ownTableType() const;
    CDomainObjectChangeSetPrivate *changes();
    void syncStartDateFields(const QString &column, const QVariant &value);
    QVariant virtualFieldsMgr(const QString &name, VirtualAccessor access, const QVariant &value);

    QVariant controlFlagHandler(VirtualAccessor access, QString name, const QVariant &value);
    QVariant customerHandler(VirtualAccessor access, QString name, const QVariant &value);
    QVariant contractorHandler(VirtualAccessor access, QString name, const QVariant &value);
    QVariant insDateTimeHandler(VirtualAccessor access, QString name, const QVariant &value);
    QVariant shapeWKTHandler(VirtualAccessor access, QString name, const QVariant &value);

    struct NodeReads;

    void readNodeOffThread(const QSharedPointer<CProjectObject> &project, DBTableType tableType,
                           const QString &id);
    void onNodeRead(const std::shared_ptr<NodeReads> &reads, const QString &id,
                    const QSharedPointer<CDomainObject> &found);
    void dropNodeReads();

    CBaseDomainObjectDataAccessor *const m_accessor;
    CDomainObjectChangeSet m_changeSet;
    QSharedPointer<CProjectObject> m_projectObject;
    // Manhole ids of edited references that named no row (or are being read), while the edit
    // lasts.
    QSet<QString> m_absentNodes;
    // Manholes read on the pool for an edited reference, held while the edit lasts.
    QHash<QString, QSharedPointer<CDomainObject>> m_readNodes;
    // The pool reads of this edit; cleared, their answers are dropped.
    std::shared_ptr<NodeReads> m_nodeReads;
};

} // namespace Tavrin::Database
