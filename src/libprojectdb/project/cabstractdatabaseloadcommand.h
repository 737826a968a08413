#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSqlDatabase>
#include <QString>

namespace Tavrin::Database {

// Opens one database of a project and checks its essential rows before objects are made of it.
class LIBPROJECTDB_EXPORT CAbstractDatabaseLoadCommand : public CDomainCommand
{
public:
    CAbstractDatabaseLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                 const QString &databaseFileName);
    ~CAbstractDatabaseLoadCommand() override;

    virtual bool queryEssentialData(QSqlDatabase &database) = 0;
    virtual bool validateEssentialData() = 0;

protected:
    // Opens the file and checks its essential rows: 0, 8 when it does not open, 7 when the rows
    // are missing or invalid. Leaves a failure command that closes the file again. Once the
    // whole operation has succeeded the file becomes the current project or meta database of
    // the SQL tasks that name no file; the domain objects reach their files by name, so a
    // refusal (another project's file is open on this thread) only leaves those tasks with the
    // project they had.
    int openAndCheck(bool meta);
    // The first row's first column as text of a statement without bound values; the failure of
    // the statement is logged.
    static bool queryFirstValue(QSqlDatabase &database, const QString &statement, QString &value);

    QString m_databaseFileName;
    int m_result = OperationResultFailed;
};

} // namespace Tavrin::Database
