#pragma once

#include "libprojectdb/accessors/objectdataaccessor.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QList>
#include <QPair>

namespace Tavrin::Database {

class CBaseDomainObjectDataAccessorPrivate;

// The editing front of one object: reads answer from the pending edits first and the stored data
// second; writes collect in a change set that the caller hands to a create or write operation.
// Besides plain columns it takes bare reference columns ("OBJ_ToNode_REF"), dotted names
// ("INS_Job_FK.JOB_Key") and the virtual "V_" fields. GUI thread only; nothing is locked.
class LIBPROJECTDB_EXPORT CBaseDomainObjectDataAccessor : public ObjectDataAccessor
{
    Q_OBJECT

public:
    ~CBaseDomainObjectDataAccessor() override;

    ObjectType objectType() const override;
    QVariant readValue(const QString &columnName, bool raw) override;
    void writeValue(const QString &columnName, const QVariant &value) override;
    void setReferenceToNewObject(const QString &columnName, const QVariant &keyValue) override;
    QSharedPointer<CProjectObject> projectObject() const override;
    bool overrideExternalRef(const QString &id, const QString &columnName) override;

    virtual QVariant readReferenceId(const QString &columnName) = 0;

    void setProjectObject(const QSharedPointer<CProjectObject> &project);
    void clearChanges();
    // A copy of its own: later edits through the accessor do not reach it, so it may be handed
    // to the executor thread.
    Q_INVOKABLE Tavrin::Database::CDomainObjectChangeSet getChangeSet() const;
    // (reference column, column) of the values entered for referenced objects that have no key.
    QList<QPair<QString, QString>> getEmptyRef();

signals:
    void objectTypeChanged();
    void columnValueChanged(const QString &columnName);

protected:
    // Takes ownership of the private part.
    CBaseDomainObjectDataAccessor(CBaseDomainObjectDataAccessorPrivate *d, QObject *parent);

    CBaseDomainObjectDataAccessorPrivate *const d_ptr;

private:
    friend class CBaseDomainObjectDataAccessorPrivate;
};

} // namespace Tavrin::Database
