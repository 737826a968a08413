#include "libvalidator/qtsqlquery.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Tavrin::Validator {

namespace {

// The statement's code alone: each comment ("--" to the line's end, "/* */"), quoted text and
// bracketed name becomes one blank, so that what is left holds only what SQLite reads as code.
QString bareCode(const QString &statement)
{
    QString code;
    code.reserve(statement.size());
    for (int i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        const QChar next = i + 1 < statement.size() ? statement.at(i + 1) : QChar();
        int end;
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            end = statement.indexOf(QLatin1Char('\n'), i + 2);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int close = statement.indexOf(QLatin1String("*/"), i + 2);
            end = close < 0 ? -1 : close + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            end = statement.indexOf(c, i + 1);
        } else if (c == QLatin1Char('[')) {
            end = statement.indexOf(QLatin1Char(']'), i + 1);
        } else {
            code += c;
            continue;
        }
        // An open comment, text or name runs to the end.
        code += QLatin1Char(' ');
        i = end < 0 ? statement.size() : end;
    }
    return code;
}

} // namespace

SqlQueryInt::~SqlQueryInt() = default;

QtSqlQuery::QtSqlQuery(const QSqlDatabase &database) : m_database(database), m_query(m_database) { }

QtSqlQuery::~QtSqlQuery() = default;

bool QtSqlQuery::isOpen() const
{
    return m_database.isOpen();
}

QString QtSqlQuery::getConnectionName() const
{
    return QStringLiteral("MySqlConnection");
}

bool QtSqlQuery::isSingleSelect(const QString &statement)
{
    // A quote or a semicolon in a comment is no part of the statement, and a comment may come
    // before the SELECT. A semicolon in the code would end the statement; SQLite then ignores
    // or refuses the rest, and neither may run here.
    const QString code = bareCode(statement);
    static const QRegularExpression start(QStringLiteral("^\\s*SELECT\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !code.contains(QLatin1Char(';')) && start.match(code).hasMatch();
}

bool QtSqlQuery::refuse(const QString &statement)
{
    m_refusal.clear();
    if (isSingleSelect(statement))
        return false;
    m_refusal = QStringLiteral("Only a single SELECT statement may run for a validation code: "
                               "-1 for query: ")
                + statement;
    return true;
}

bool QtSqlQuery::exec(const QString &statement)
{
    m_prepared = false;
    m_columns = -1;
    if (refuse(statement))
        return false;
    return m_query.exec(statement);
}

bool QtSqlQuery::exec()
{
    m_columns = -1;
    if (!m_refusal.isEmpty() || !m_prepared)
        return false;
    return m_query.exec();
}

void QtSqlQuery::prepare(const QString &statement)
{
    m_columns = -1;
    m_statement = statement;
    m_prepared = !refuse(statement) && m_query.prepare(statement);
}

bool QtSqlQuery::next()
{
    return m_query.next();
}

QSqlRecord QtSqlQuery::record() const
{
    return m_query.record();
}

QVariant QtSqlQuery::value(int column) const
{
    return m_query.value(column);
}

int QtSqlQuery::columnCount() const
{
    if (m_columns < 0)
        m_columns = m_query.record().count();
    return m_columns;
}

void QtSqlQuery::setForwardOnly(bool forward)
{
    m_query.setForwardOnly(forward);
}

int QtSqlQuery::parameterPosition(const QString &statement, const QString &name)
{
    // SQLite numbers the distinct parameters of a statement in the order they first appear;
    // quoted texts and comments hold none.
    const QString code = bareCode(statement);
    QStringList parameters;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('?')) {
            parameters.append(QString());
        } else if (c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) {
            int end = i + 1;
            while (end < code.size()
                   && (code.at(end).isLetterOrNumber() || code.at(end) == QLatin1Char('_')))
                ++end;
            if (end > i + 1) {
                const QString parameter = code.mid(i, end - i);
                if (!parameters.contains(parameter))
                    parameters.append(parameter);
                i = end - 1;
            }
        }
    }
    return parameters.indexOf(name);
}

void QtSqlQuery::bindValue(const QString &placeholder, const QVariant &value)
{
    // Qt binds names of the form ":name" only; one written "@name", which SQLite reads as well,
    // would fail the statement with a parameter count mismatch. It is bound by its position.
    if (placeholder.startsWith(QLatin1Char('@'))) {
        const int position = parameterPosition(m_statement, placeholder);
        if (position >= 0) {
            m_query.bindValue(position, value, QSql::In);
            return;
        }
    }
    m_query.bindValue(placeholder, value, QSql::In);
}

QString QtSqlQuery::getLastErrorText() const
{
    if (!m_refusal.isEmpty())
        return m_refusal;
    const QSqlError error = m_query.lastError();
    return error.text() + QStringLiteral(" code: ") + error.nativeErrorCode()
           + QStringLiteral(" for query: ") + m_query.lastQuery();
}

QString QtSqlQuery::getDatabaseLastErrorText() const
{
    return m_database.lastError().text();
}

void QtSqlQuery::finish()
{
    m_query.finish();
}

} // namespace Tavrin::Validator
