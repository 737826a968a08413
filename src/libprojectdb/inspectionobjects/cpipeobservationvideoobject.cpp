/*
 * Handles the file side of a pipe observation video: the stored name is the single source from
 * which the full path is derived on each call.
 */
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CPipeObservationVideoObject::CPipeObservationVideoObject(CDomainObjectPrivate *d)
    : CObservationVideoObject(d)
{ }

CPipeObservationVideoObject::~CPipeObservationVideoObject() = default;

QString CPipeObservationVideoObject::fileName()
{
    return readValue(SECOBSMM_FILENAME_COLUMN).toString();
}

// Updates the column without calling the media helper; use renameFile when the file is to be
// renamed too.
void CPipeObservationVideoObject::setFileName(QString name)
{
    d_ptr->updateValue(SECOBSMM_FILENAME_COLUMN, name);
}

bool CPipeObservationVideoObject::renameFile(const QString &newName)
{
    // The old name and old path are evaluated before the helper is entered, so they describe the
    // state before the rename.
    return CMediaFileHelper::renameFile(*this, SECOBSMM_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

QString CPipeObservationVideoObject::fullFileName()
{
    return CMediaFileHelper::fullFileName(
            *this, CFileSystemNames::videoPathPart() + CFileSystemNames::sectionPathPart(),
            fileName());
}

} // namespace Tavrin::Database
