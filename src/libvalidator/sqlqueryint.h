#pragma once

#include "libvalidator/libvalidator_export.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace Tavrin::Validator {

// The validator's only road to a database. The connection name tells the SQL dialect: the
// server's ("SqlConnection") or, for any other name, the project's SQLite database.
class LIBVALIDATOR_EXPORT SqlQueryInt
{
public:
    virtual ~SqlQueryInt();
    virtual bool isOpen() const = 0;
    virtual QString getConnectionName() const = 0;
    virtual bool exec(const QString &statement) = 0;
    virtual bool exec() = 0;
    virtual void prepare(const QString &statement) = 0;
    virtual bool next() = 0;
    virtual QSqlRecord record() const = 0;
    virtual void setForwardOnly(bool forward) = 0;
    virtual void bindValue(const QString &placeholder, const QVariant &value) = 0;
    virtual QString getLastErrorText() const = 0;
    virtual QString getDatabaseLastErrorText() const = 0;
    virtual void finish() = 0;
    // The current row's value of one column, and the columns of the statement: a row read
    // without the whole record copied for it. Added after the interface's own operations so
    // that their order stays as it was.
    virtual QVariant value(int column) const = 0;
    virtual int columnCount() const = 0;
};

} // namespace Tavrin::Validator
