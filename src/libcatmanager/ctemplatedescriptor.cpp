#include "libcatmanager/ctemplatedescriptor.h"

namespace Tavrin::CATManagement {

QString CTemplateDescriptor::fileName() const
{
    return m_key + QStringLiteral(".xml");
}

} // namespace Tavrin::CATManagement
