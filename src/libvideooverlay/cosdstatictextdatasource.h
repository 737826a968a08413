#pragma once

#include "libvideooverlay/cosdelementdatasource.h"

namespace Tavrin::VideoOverlay {

class CVideoOverlayText;

// The data source of a static text: colours, text and visibility from the record.
class LIBVIDEOOVERLAY_EXPORT COsdStaticTextDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    COsdStaticTextDatasource(CVideoOverlayText *element, ElementParam &param);

    // Colours, text and visibility of a static text from its record.
    static void applyTextKeys(CVideoOverlayText *element, const ElementParam &param);

    QString buildText() const { return m_value; }
    // Shows the text at once.
    void setValue(const QString &value);

private:
    QString m_value;
    CVideoOverlayText *m_textElement;
};

} // namespace Tavrin::VideoOverlay
