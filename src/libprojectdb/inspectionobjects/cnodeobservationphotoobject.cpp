/*
 * Maps a node observation's photo row to its picture file and slot. Renaming and path building are
 * left to CMediaFileHelper, which gets the column and folder that apply here.
 */
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodeObservationPhotoObject::CNodeObservationPhotoObject(CDomainObjectPrivate *d)
    : CObservationPhotoObject(d)
{ }

CNodeObservationPhotoObject::~CNodeObservationPhotoObject() = default;

QString CNodeObservationPhotoObject::fileName()
{
    return readValue(NODOBSMM_FILENAME_COLUMN).toString();
}

void CNodeObservationPhotoObject::setFileName(const QString &name)
{
    d_ptr->updateValue(NODOBSMM_FILENAME_COLUMN, name);
}

bool CNodeObservationPhotoObject::renameFile(const QString &newName)
{
    // The helper receives the column as well as the current name and path, since file and row have
    // to change together.
    return CMediaFileHelper::renameFile(*this, NODOBSMM_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

QString CNodeObservationPhotoObject::fullFileName()
{
    return CMediaFileHelper::fullFileName(
            *this, CFileSystemNames::picturePathPart() + CFileSystemNames::nodePathPart(),
            fileName());
}

int CNodeObservationPhotoObject::pictureSlot()
{
    // The first two characters are skipped: "PI2" leaves "2" and gives 2. A shorter type or a tail
    // that is not a number gives 0.
    const QString type = readValue(NODOBSMM_TYPE_COLUMN).toString();
    return type.size() > 2 ? type.mid(2).toInt() : 0;
}

} // namespace Tavrin::Database
