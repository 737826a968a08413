/*
 * Turns a media or document row into the path of the file it names. The table descriptors say
 * which columns hold file name and folder, the row's type supplies a default folder, and the path
 * is checked against the project folder before an entry is appended. Files themselves are neither
 * opened nor removed here.
 */
#include "libprojectdb/commands/cdbexternalfilehelper.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdbquery.h"

#include "liblogging/clogger.h"

#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

// Observation media get a picture or video folder followed by a pipe or node part, while documents
// share one folder for photos and videos. The empty string for other types makes
// queryExternalFiles fail.
QString CDBExternalFileHelper::pathPartFromObjectType(ObjectType objectType)
{
    switch (objectType) {
    case ObjectTypePipeObservationPhoto:
        return CFileSystemNames::picturePathPart() + CFileSystemNames::sectionPathPart();
    case ObjectTypePipeObservationVideo:
        return CFileSystemNames::videoPathPart() + CFileSystemNames::sectionPathPart();
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
        return CFileSystemNames::documentationPathPart();
    case ObjectTypeNodeObservationPhoto:
        return CFileSystemNames::picturePathPart() + CFileSystemNames::nodePathPart();
    case ObjectTypeNodeObservationVideo:
        return CFileSystemNames::videoPathPart() + CFileSystemNames::nodePathPart();
    default:
        return QString();
    }
}

QString CDBExternalFileHelper::buildFileFieldsString(const QString *const *fields, int &count)
{
    QStringList names;
    // The array ends with a null pointer, which is the only thing that stops the loop. A null
    // array gives a count of 0, which the caller reads as a table without files.
    for (int i = 0; fields && fields[i]; ++i)
        names.append(*fields[i]);
    count = names.size();
    return names.join(QStringLiteral(", "));
}

bool CDBExternalFileHelper::queryExternalFiles(QSqlDatabase &database, DBTableType tableType,
                                               const QString &id, const QString &projectPath,
                                               ExternalFileEntryList &files)
{
    int fileColumns = 0;
    const QString fields = buildFileFieldsString(
            CTableDescriptors::externalFileFieldsForTableType(tableType), fileColumns);
    if (fileColumns == 0)
        return true;
    const QString typeColumn = CTableDescriptors::typeFieldFromTable(tableType);
    // A type column comes first and shifts the rest: name and folder are at 1 and 2 with it, at 0
    // and 1 without it.
    const int firstFileColumn = typeColumn.isEmpty() ? 0 : 1;
    QSqlQuery query(database);
    // There is no condition on the deletion mark, so a row already marked as deleted still yields
    // its file. A missing row is a failure.
    if (!CDBQuery::run(
                query,
                QStringLiteral("SELECT %1%2 FROM %3 WHERE (%4 = ?) LIMIT 1;")
                        .arg(typeColumn.isEmpty() ? QString() : typeColumn + QStringLiteral(", "),
                             fields, CTableDescriptors::tableNameFromTableType(tableType),
                             CTableDescriptors::primaryKeyFieldFromTable(tableType)),
                {id})
        || !query.next())
        return false;
    const ObjectType objectType = CDatabaseHelper::objectTypeFromTypeFieldValue(
            tableType, typeColumn.isEmpty() ? QVariant() : query.value(0));
    const QString pathPart = pathPartFromObjectType(objectType);
    if (pathPart.isEmpty())
        return false;
    const QString fileName = query.value(firstFileColumn).toString();
    if (fileName.isEmpty())
        return true;
    const QString folder =
            fileColumns > 1 ? query.value(firstFileColumn + 1).toString() : QString();
    // A folder stored in the row wins over the default one for its type.
    const QString folderPart = folder.isEmpty() ? pathPart : folder;
    // Names and folders come from a project database of any origin: a file they place outside
    // the project folder is never handed on for removal.
    if (!CMediaFileHelper::isBareFileName(fileName)
        || !CMediaFileHelper::isProjectSubFolder(folderPart)
        || !CMediaFileHelper::isInsideProjectFolder(projectPath,
                                                    projectPath + folderPart + fileName)) {
        // A refused file is logged and reported as success, so the caller sees only that no entry
        // was added.
        CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                            QStringLiteral("File outside the project folder refused: ") + folderPart
                                    + fileName);
        return true;
    }
    // The parts are joined without adding separators, so the project path and the folder each have
    // to end in one. This is the same string that was checked above.
    files.append({projectPath + folderPart + fileName, tableType, id});
    return true;
}

} // namespace Tavrin::Database
