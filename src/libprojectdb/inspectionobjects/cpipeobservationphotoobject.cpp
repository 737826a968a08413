/*
 * Handles the file side of a pipe observation photo: the name is stored in a column, the full path
 * is derived from it, and renaming goes through CMediaFileHelper.
 */
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CPipeObservationPhotoObject::CPipeObservationPhotoObject(CDomainObjectPrivate *d)
    : CObservationPhotoObject(d)
{ }

CPipeObservationPhotoObject::~CPipeObservationPhotoObject() = default;

QString CPipeObservationPhotoObject::fileName()
{
    return readValue(SECOBSMM_FILENAME_COLUMN).toString();
}

void CPipeObservationPhotoObject::setFileName(const QString &name)
{
    d_ptr->updateValue(SECOBSMM_FILENAME_COLUMN, name);
}

bool CPipeObservationPhotoObject::renameFile(const QString &newName)
{
    // The old name and old path are worked out as arguments, before the helper runs.
    return CMediaFileHelper::renameFile(*this, SECOBSMM_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

QString CPipeObservationPhotoObject::fullFileName()
{
    return CMediaFileHelper::fullFileName(
            *this, CFileSystemNames::picturePathPart() + CFileSystemNames::sectionPathPart(),
            fileName());
}

int CPipeObservationPhotoObject::pictureSlot()
{
    const QString type = readValue(SECOBSMM_TYPE_COLUMN).toString();
    // Skips two characters and reads the rest as a number, so "XX12" gives 12. Shorter text or a
    // rest that is not a number gives 0, which is no valid slot.
    return type.size() > 2 ? type.mid(2).toInt() : 0;
}

} // namespace Tavrin::Database
