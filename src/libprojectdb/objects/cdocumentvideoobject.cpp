#include "libprojectdb/cdocumentvideoobject.h"

#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cfilesystemnames.h"
#include "libprojectdb/cmediafilehelper.h"
#include "libprojectdb/tablecolumns.h"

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
    return CMediaFileHelper::renameFile(*this, DOCU_FILENAME_COLUMN, fileName(), fullFileName(),
                                        newName);
}

} // namespace Tavrin::Database
