/*
 * Implements the non-abstract members of the field description; a field has no external data
 * source unless a subclass overrides the getter.
 */
#include "libsharedbase/validators/cinputtype.h"

namespace Tavrin::Shared {

CInputType::CInputType(QObject *parent) : QObject(parent) { }

CInputType::~CInputType() = default;

QString CInputType::externalDataSource() const
{
    return QString();
}

QString CInputType::valuesToHide()
{
    return m_valuesToHide;
}

void CInputType::setValuesToHide(QString values)
{
    // No signal is emitted, so a reader has to call valuesToHide again to see the change.
    m_valuesToHide = std::move(values);
}

} // namespace Tavrin::Shared
