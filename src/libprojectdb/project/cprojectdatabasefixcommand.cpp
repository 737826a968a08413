/*
 * Repairs inspection references that hold a name key where a GUID belongs, and brings the Dutch
 * language code to one spelling. execute() settles an interrupted rename, takes the database path
 * from the project file, finds the meta database through the PROJECT row and then runs both
 * repairs on the two connections. The helpers report failures through m_errorCode, which execute()
 * clears once, tests between steps and returns; no later success clears it again.
 */
#include "libprojectdb/project/cprojectdatabasefixcommand.h"

#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectloadcommand.h"
#include "libprojectdb/project/cprojectrenamecommand.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString fixLogSource = QStringLiteral("Tavrin::Database::ProjectDatabaseFixCommand");
// The repair's own reading of result 3.
constexpr int FixMetaDatabaseNameMissing = 3;

// The meta table of a reference name and its column prefix.
QString fixMetaTable(const QString &referenceName)
{
    // Cameras are looked up among the equipment, so "Camera" and "Equipment" share one meta table,
    // while "Operator" gives OPERATOR.
    return referenceName == QLatin1String("Camera") ? QStringLiteral("EQUIPMENT")
                                                    : referenceName.toUpper();
}

// "Operator" gives INS_Operator_REF; the column has the same name in both inspection tables.
QString fixReferenceColumn(const QString &referenceName)
{
    return QStringLiteral("INS_") + referenceName + QStringLiteral("_REF");
}

} // namespace

CProjectDatabaseFixCommand::CProjectDatabaseFixCommand(CDomainOperation &operation,
                                                       CommandExecution execution,
                                                       const QString &projectPath)
    : CDomainCommand(operation, execution), m_projectPath(projectPath)
{ }

CProjectDatabaseFixCommand::~CProjectDatabaseFixCommand() = default;

int CProjectDatabaseFixCommand::execute()
{
    // A rename cut short by a crash is undone or completed first; a project whose names are
    // still half changed is not repaired, nor exported after it.
    if (!CProjectRenameCommand::recoverInterruptedRename(m_projectPath))
        return OperationResultFileAccessFailed;
    CProjectXMLData data;
    if (!CProjectXMLReader().readFile(
                CDBFileSystemUtils::projectXMLFileNameFromProjectPath(m_projectPath), data))
        return OperationResultFileAccessFailed;
    // The two parts are joined without a separator, so one of them has to bring it: "/p/Road/" and
    // "DB\Road" give "/p/Road/DB/Road".
    const QString projectDatabasePath =
            m_projectPath
            + Tavrin::Shared::CFileSystemHelper::fromWindowsSeparators(data.dataFilePath());
    // The file comes with the project: it may only name a database of the project's "DB/".
    const QString confined =
            CProjectLoadCommand::databaseFileInProject(m_projectPath, data.dataFilePath());
    // All of this is tested before a connection is opened. The last comparison makes sure that the
    // path opened below is the very one that was found to lie in the project's folder.
    if (!projectDatabasePath.endsWith(CFileSystemNames::sqLiteDatabaseFileExtension(),
                                      Qt::CaseInsensitive)
        || !QFileInfo(projectDatabasePath).isFile() || confined.isEmpty()
        || QDir::cleanPath(projectDatabasePath) != confined) {
        // Only a refused location is logged; a wrong extension, a missing file or a differing path
        // gives the same result without an entry.
        if (confined.isEmpty()) {
            CLogger::logMessage(CLogger::Error, fixLogSource,
                                QStringLiteral("Project database outside the project's database "
                                               "folder refused: ")
                                        + data.dataFilePath());
        }
        return OperationResultWrongConversion;
    }

    ConnectionManager *connections = ConnectionManager::instance();
    m_errorCode = OperationResultSuccess;
    // Declared outside the block because the path is still needed for closing. The block itself
    // ends the life of the QSqlDatabase handles first: Qt counts a connection as in use while a
    // copy of its handle exists.
    QString metaDatabasePath;
    {
        QSqlDatabase projectDatabase = connections->connection(projectDatabasePath);
        metaDatabasePath = queryProjectForMetaDBFileName(projectDatabase);
        if (m_errorCode == OperationResultSuccess) {
            // Opening a missing file would make an empty database.
            QSqlDatabase metaDatabase = QFileInfo(metaDatabasePath).isFile()
                                                ? connections->connection(metaDatabasePath)
                                                : QSqlDatabase();
            // A default-constructed QSqlDatabase is never open, so a missing meta database file
            // ends here too.
            if (!projectDatabase.isOpen() || !metaDatabase.isOpen()) {
                m_errorCode = OperationResultFileAccessFailed;
            } else {
                // The language repair needs nothing from the key repair and runs even when that
                // one stopped early; the error already set is still returned.
                fixNonGuidMetaDatabaseNameKeys(projectDatabase, metaDatabase);
                fixNetherlandsLanguage(projectDatabase);
            }
        }
    }
    connections->close(projectDatabasePath);
    // The same file test decided above whether this connection was opened at all.
    if (!metaDatabasePath.isEmpty() && QFileInfo(metaDatabasePath).isFile())
        connections->close(metaDatabasePath);
    return m_errorCode;
}

// An empty result always comes with m_errorCode set to 3, whether the query failed, the row or
// name is missing, or the name was refused.
QString CProjectDatabaseFixCommand::queryProjectForMetaDBFileName(QSqlDatabase &projectDatabase)
{
    QSqlQuery query(projectDatabase);
    query.setForwardOnly(true);
    QString name;
    QString type;
    if (query.exec(QStringLiteral(
                "SELECT PRJ_PK, PRJ_MetaDatabase, PRJ_MetaDatabaseType FROM PROJECT LIMIT 1;"))
        && query.next()) {
        name = query.value(1).toString();
        type = query.value(2).toString();
    }
    // Tested before the extension is added: an empty name of type SQLITE would otherwise become
    // the bare extension and no longer look empty.
    if (name.isEmpty()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        m_errorCode = FixMetaDatabaseNameMissing;
        return QString();
    }
    // With type SQLITE a stored "Road_Meta" gets the extension; a name that already holds it in
    // any letter case, or one of another type, is used as it stands.
    const QString extension = CFileSystemNames::sqLiteDatabaseFileExtension();
    if (!name.contains(extension, Qt::CaseInsensitive) && type == QLatin1String("SQLITE"))
        name.append(extension);
    // The name comes from the project's own row: only a file of its "DB/" folder.
    const QString path = CProjectLoadCommand::databaseFileInProject(
            m_projectPath, CFileSystemNames::databasePathPart() + name);
    if (path.isEmpty()) {
        CLogger::logMessage(CLogger::Error, fixLogSource,
                            QStringLiteral("Meta database outside the project's database folder "
                                           "refused: ")
                                    + name);
        m_errorCode = FixMetaDatabaseNameMissing;
    }
    return path;
}

// Visits six columns, three references in each of two tables. A failed read ends the repair at
// once. After a failed lookup or update the other keys of that column are still tried, and the
// check after the next column's read then stops the loops.
void CProjectDatabaseFixCommand::fixNonGuidMetaDatabaseNameKeys(QSqlDatabase &projectDatabase,
                                                                QSqlDatabase &metaDatabase)
{
    for (const QString &table : {QStringLiteral("SECINSP"), QStringLiteral("NODINSP")}) {
        for (const QString &name :
             {QStringLiteral("Operator"), QStringLiteral("Camera"), QStringLiteral("Equipment")}) {
            // The keys are collected in full before the first update, so no SELECT is still
            // reading the column that the UPDATE changes, and a key used by many rows is looked up
            // once.
            const QSet<QString> keys = queryDBForNonGUIDNameKeys(projectDatabase, name, table);
            if (m_errorCode != OperationResultSuccess)
                return;
            for (const QString &key : keys) {
                // The word NULL stored as text, in any letter case, stands for no reference. The
                // null QVariant is bound as an SQL NULL, and no lookup in the meta database is
                // needed.
                if (key.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                    replaceNameKeysWithGUIDs(projectDatabase, QVariant(QVariant::String), key, name,
                                             table);
                    continue;
                }
                // Empty means that no row has this key or that the query failed; either way the
                // reference keeps its old key instead of being blanked.
                const QString guid = queryMetaDBForGUIDperNameKey(metaDatabase, key, name);
                if (!guid.isEmpty())
                    replaceNameKeysWithGUIDs(projectDatabase, guid, key, name, table);
            }
        }
    }
}

QSet<QString> CProjectDatabaseFixCommand::queryDBForNonGUIDNameKeys(QSqlDatabase &projectDatabase,
                                                                    const QString &referenceName,
                                                                    const QString &table)
{
    QSet<QString> keys;
    QSqlQuery query(projectDatabase);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT ") + fixReferenceColumn(referenceName)
                    + QStringLiteral(" FROM ") + table)) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        m_errorCode = OperationResultFailed;
        return keys;
    }
    while (query.next()) {
        // For the values "K12", "K12", an empty text, a null and a GUID, the result is the single
        // key "K12".
        const QVariant value = query.value(0);
        const QString text = value.toString();
        if (!value.isNull() && !text.isEmpty() && !refIsGUID(text))
            keys.insert(text);
    }
    return keys;
}

QString CProjectDatabaseFixCommand::queryMetaDBForGUIDperNameKey(QSqlDatabase &metaDatabase,
                                                                 const QString &nameKey,
                                                                 const QString &referenceName)
{
    const QString table = fixMetaTable(referenceName);
    // The column prefix is the first two letters of the table: "Camera" leads to EQUIPMENT and
    // "EQ", so the query reads EQ_PK where EQ_Key matches. When several rows share the key, the
    // one with the latest EQ_TimeStamp wins.
    const QString prefix = table.left(2);
    QSqlQuery query(metaDatabase);
    query.setForwardOnly(true);
    const bool run = query.prepare(QStringLiteral("SELECT %1_PK FROM %2 WHERE %1_Key=? ORDER BY "
                                                  "%1_TimeStamp DESC LIMIT 1")
                                           .arg(prefix, table));
    if (run)
        query.addBindValue(nameKey);
    if (!run || !query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        m_errorCode = OperationResultFailed;
        return QString();
    }
    // Finding no row is not an error: m_errorCode stays untouched and the caller skips the key.
    return query.next() ? query.value(0).toString() : QString();
}

bool CProjectDatabaseFixCommand::replaceNameKeysWithGUIDs(QSqlDatabase &projectDatabase,
                                                          const QVariant &newValue,
                                                          const QString &nameKey,
                                                          const QString &referenceName,
                                                          const QString &table)
{
    const QString column = fixReferenceColumn(referenceName);
    QSqlQuery query(projectDatabase);
    // Table and column names cannot be bound, so they are put in as text from the fixed lists in
    // fixNonGuidMetaDatabaseNameKeys(); both values are bound. One call changes every row of the
    // table that holds the key.
    const bool run =
            query.prepare(QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(table, column));
    if (run) {
        query.addBindValue(newValue);
        query.addBindValue(nameKey);
    }
    if (!run || !query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        m_errorCode = OperationResultFailed;
        return false;
    }
    return true;
}

// Takes 8-4-4-4-12 hexadecimal digits in either letter case. Any other form, such as a GUID in
// braces, counts as a name key and is looked up in the meta database.
bool CProjectDatabaseFixCommand::refIsGUID(const QString &reference) const
{
    static const QRegularExpression guid(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
            QRegularExpression::CaseInsensitiveOption);
    return guid.match(reference).hasMatch();
}

// Rows of other countries are left alone even when their language is "NL". Since "NLD" is not
// among the spellings searched for, a second run finds nothing to change. SQLite compares text by
// letter case unless told otherwise, hence the separate spellings.
bool CProjectDatabaseFixCommand::fixNetherlandsLanguage(QSqlDatabase &projectDatabase)
{
    QSqlQuery query(projectDatabase);
    if (!query.exec(QStringLiteral("UPDATE PROJECT SET PRJ_Language = 'NLD' WHERE PRJ_Country = "
                                   "'NL' AND (PRJ_Language = 'NL' OR PRJ_Language = 'nl' OR "
                                   "PRJ_Language = 'nld' )"))) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        m_errorCode = OperationResultFailed;
        return false;
    }
    return true;
}

} // namespace Tavrin::Database
