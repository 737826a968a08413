#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

class QSqlDatabase;
class QSqlQuery;

namespace Tavrin::Database {

// Writes the history rows of a created, written or deleted object (and of the objects deleted
// with it): "PROJHIST" for sections, laterals and nodes, "SECHIST" below a pipe. Made on the
// stack of a command for one call, inside the command's transaction.
class LIBPROJECTDB_EXPORT CObjectHistoryCreator
{
public:
    enum HistoryOperation : int32_t {
        HistoryOperationCreated = 0,
        HistoryOperationDeleted = 1,
        HistoryOperationModified = 2
    };

    CObjectHistoryCreator(const CDomainObjectPointer &object, HistoryOperation operation);
    // The values just written for the own object: memory takes them only once the operation
    // commits, and the row of a change names what was stored, not what was there before.
    void setStoredValues(const QHash<QString, QVariant> &values);

    // True also when the object's type keeps no history; the list's objects come first.
    bool createObjectHistory(QSqlDatabase &database, CDomainObjectList *objects = nullptr);
    bool shouldCreateHistory(ObjectType type) const;
    void prepareHistoryDescription(const CDomainObjectPointer &object, QString &shortText,
                                   QString &memo) const;
    QString getConcerningString() const;
    QString getPipeIdFromObject(const CDomainObjectPointer &object) const;
    bool bindAndRunHistRecordQuery(const CDomainObjectPointer &object, QSqlQuery &query,
                                   const QDateTime &dateTime, const QString &foreignKey) const;

private:
    CDomainObjectPointer m_object;
    HistoryOperation m_operation;
    QHash<QString, QVariant> m_storedValues;
};

} // namespace Tavrin::Database
