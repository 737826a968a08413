#include "libprojectdb/cnodeobservationvideoobject.h"

#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cfilesystemnames.h"
#include "libprojectdb/cmediafilehelper.h"
#include "libprojectdb/tablecolumns.h"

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
    d_ptr->updateValue(NODOBSMM_FILENAME_COLUMN, name);
}

bool CNodeObservationVideoObject::renameFile(const QString &newName)
{
    return CMediaFileHelper::renameFile(*this, NODOBSMM_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

QString CNodeObservationVideoObject::fullFileName()
{
    return CMediaFileHelper::fullFileName(
            *this, CFileSystemNames::videoPathPart() + CFileSystemNames::nodePathPart(),
            fileName());
}

} // namespace Tavrin::Database
