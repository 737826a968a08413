#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libvideooverlay/cosdelementdatasource.h"

namespace Tavrin::VideoOverlay {

class CVideoOverlayText;

// A static text bound to a project column ("PRJ_..."): shows the element's caption until a
// project with that column is active, then the project's value, following the active project.
class LIBVIDEOOVERLAY_EXPORT COsdDomainStaticTextDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    COsdDomainStaticTextDatasource(CVideoOverlayText *element, ElementParam &param);

    QString buildText() const { return m_value; }
    void setValue(const QString &value);
    void onProjectChanged(const Tavrin::Database::CDomainObjectPointer &project);

private:
    QString m_columnBound;
    QString m_value;
    CVideoOverlayText *m_textElement;
};

} // namespace Tavrin::VideoOverlay
