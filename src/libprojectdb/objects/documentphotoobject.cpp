/*
 * Gives access to the file name and folder stored in one row and works out the full path from
 * them. Nothing is cached: each call reads the row's values again, and a rename goes through the
 * media file helper.
 */
#include "libprojectdb/objects/documentphotoobject.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "liblogging/clogger.h"

namespace Tavrin::Database {

DocumentPhotoObject::DocumentPhotoObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

DocumentPhotoObject::~DocumentPhotoObject() = default;

QString DocumentPhotoObject::fileName()
{
    return readValue(DOCU_FILENAME_COLUMN).toString();
}

void DocumentPhotoObject::setFileName(const QString &name)
{
    d_ptr->updateValue(DOCU_FILENAME_COLUMN, name);
}

QString DocumentPhotoObject::fullFileName()
{
    // The fallback applies at read time and is not written back, so the row's folder column stays
    // empty.
    const QString folder = readValue(DOCU_FILEPATH_COLUMN).toString();
    return CMediaFileHelper::fullFileName(
            *this, folder.isEmpty() ? CFileSystemNames::documentationPathPart() : folder,
            fileName());
}

bool DocumentPhotoObject::renameFile(const QString &newName)
{
    const QString name = fileName();
    // Both values are read before the rename because the helper needs the old name and the old
    // path.
    const QString path = fullFileName();
    if (name.isEmpty() || path.isEmpty()) {
        Tavrin::Logging::CLogger::logMessage(Tavrin::Logging::CLogger::Error,
                                             QStringLiteral("DatabaseLibrary::DomainReader"),
                                             QStringLiteral("Internal error"));
        return false;
    }
    return CMediaFileHelper::renameFile(*this, DOCU_FILENAME_COLUMN, name, path, newName);
}

} // namespace Tavrin::Database
