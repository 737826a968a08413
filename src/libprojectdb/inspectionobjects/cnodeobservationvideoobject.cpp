/*
 * Maps a node observation's video row to its file, leaving renaming and path building to
 * CMediaFileHelper. The file name column is the same one that node photos use; the folder differs.
 */
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodeObservationVideoObject::CNodeObservationVideoObject(CDomainObjectPrivate *d)
    : CObservationVideoObject(d)
{ }

CNodeObservationVideoObject::~CNodeObservationVideoObject() = default;

QString CNodeObservationVideoObject::fileName()
{
    return readValue(NODOBSMM_FILENAME_COLUMN).toString();
}

void CNodeObservationVideoObject::setFileName(QString name)
{
    // Changes the row's value only; use renameFile when the file must follow.
    d_ptr->updateValue(NODOBSMM_FILENAME_COLUMN, name);
}

bool CNodeObservationVideoObject::renameFile(const QString &newName)
{
    return CMediaFileHelper::renameFile(*this, NODOBSMM_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

QString CNodeObservationVideoObject::fullFileName()
{
    // The two folder parts are joined as they are, with no separator added here.
    return CMediaFileHelper::fullFileName(
            *this, CFileSystemNames::videoPathPart() + CFileSystemNames::nodePathPart(),
            fileName());
}

} // namespace Tavrin::Database
