#pragma once

#include "libvalidator/sqlqueryint.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Tavrin::Validator {

// A Qt SQL query on one connection, used on the thread that owns the connection. Only single
// SELECT statements run: anything else is refused before it reaches the database, so no text
// of a rule file can make a validation change the project.
class LIBVALIDATOR_EXPORT QtSqlQuery : public SqlQueryInt
{
public:
    explicit QtSqlQuery(const QSqlDatabase &database);
    ~QtSqlQuery() override;

    bool isOpen() const override;
    QString getConnectionName() const override;
    bool exec(const QString &statement) override;
    bool exec() override;
    void prepare(const QString &statement) override;
    bool next() override;
    QSqlRecord record() const override;
    void setForwardOnly(bool forward) override;
    void bindValue(const QString &placeholder, const QVariant &value) override;
    QString getLastErrorText() const override;
    QString getDatabaseLastErrorText() const override;
    void finish() override;
    QVariant value(int column) const override;
    int columnCount() const override;

    // Whether the text is one SELECT statement and nothing after it.
    static bool isSingleSelect(const QString &statement);

private:
    bool refuse(const QString &statement);
    static int parameterPosition(const QString &statement, const QString &name);

    QSqlDatabase m_database;
    QSqlQuery m_query;
    QString m_refusal; // the error of a statement refused here, empty otherwise
    bool m_prepared = false;
    QString m_statement; // the statement prepared last
    mutable int m_columns = -1; // of the statement run last; -1 until asked
};

} // namespace Tavrin::Validator
