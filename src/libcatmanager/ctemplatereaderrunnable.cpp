#include "libcatmanager/ctemplatereaderrunnable.h"

#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

namespace Tavrin::CATManagement {

void CTemplateReaderRunnable::readFile(const QString &filePath)
{
    Templates::CCatalogTemplate *catalogTemplate = nullptr;
    Templates::CTemplateReader::readFile(filePath, 0, catalogTemplate);
    m_result.reset(catalogTemplate);
}

QSharedPointer<Templates::CCatalogTemplate> CTemplateReaderRunnable::result() const
{
    return m_result;
}

} // namespace Tavrin::CATManagement
