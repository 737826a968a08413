/*
 * Ties a document video to one file name column and to a path made from the documentation path
 * part. The full path is built from the current name at each call, so it follows a changed name.
 */
#include "libprojectdb/objects/cdocumentvideoobject.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CDocumentVideoObject::CDocumentVideoObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CDocumentVideoObject::~CDocumentVideoObject() = default;

QString CDocumentVideoObject::fileName()
{
    return readValue(DOCU_FILENAME_COLUMN).toString();
}

void CDocumentVideoObject::setFileName(const QString &name)
{
    d_ptr->updateValue(DOCU_FILENAME_COLUMN, name);
}

QString CDocumentVideoObject::fullFileName()
{
    return CMediaFileHelper::fullFileName(*this, CFileSystemNames::documentationPathPart(),
                                          fileName());
}

bool CDocumentVideoObject::renameFile(const QString &newName)
{
    // The old name and the old path are worked out before the helper is entered, while the column
    // still holds the old name.
    return CMediaFileHelper::renameFile(*this, DOCU_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

} // namespace Tavrin::Database
