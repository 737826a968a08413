#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

class QSqlQuery;

namespace Tavrin::Database {

// Loads one child list of a parent: one object per undeleted row, in the list's order, reusing
// the objects already in the identity map. The list is set on the parent after the main phase.
class LIBPROJECTDB_EXPORT CObjectListLoadCommand : public CDomainCommand
{
public:
    CObjectListLoadCommand(CDomainOperation &operation, CommandExecution execution,
                           const CDomainObjectPointer &parent, ObjectListType listType);
    // The same list of several parents of one kind, in one pass where the list allows it.
    CObjectListLoadCommand(CDomainOperation &operation, CommandExecution execution,
                           ObjectListType listType, const QList<CDomainObjectPointer> &parents);
    ~CObjectListLoadCommand() override;

    // Reads only the list's first `count` objects, as the parent's list head; the whole list
    // when it is not longer. A list whose order a cut cannot keep (equal or non-numeric sort
    // orders) fails, and its reader reads it whole.
    void setHeadCount(int count) { m_headCount = count; }
    // Reads the objects' whole rows with the list, as a contents load of the new objects would,
    // where the list's statement allows it.
    void setWithRows(bool withRows) { m_withRows = withRows; }

    // 0 when the parent may hold the list, else 7.
    int validateParameters() const;
    void buildQuery(QString &statement, QString &boundValue, DBTableType &tableType,
                    DBTableType &parentTableType) const;
    bool runObjectLoadQuery();
    // rowStart: where the objects' whole rows start in the query's columns, -1 without them.
    bool processQuery(QSqlQuery &query, DBTableType tableType, DBTableType parentTableType,
                      int rowStart = -1);

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString plainStatement(QString &boundValue) const;
    QString mediaStatement(QString &boundValue) const;
    QString documentStatement(QString &boundValue, DBTableType &parentTableType) const;
    bool runListsQuery(const QList<CDomainObjectPointer> &parents);
    bool runEachParent(const QList<CDomainObjectPointer> &parents);
    bool runHeadQuery();

    CDomainObjectPointer m_parent;
    QList<CDomainObjectPointer> m_parents;
    ObjectListType m_listType;
    ObjectType m_objectType;
    int m_headCount = 0;
    bool m_withRows = false;
};

} // namespace Tavrin::Database
