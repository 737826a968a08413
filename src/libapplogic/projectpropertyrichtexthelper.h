#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QString>

namespace Tavrin::AppLogic {

// Project texts are stored as RTF documents and edited as plain text. Stateless, any thread.
class LIBAPPLOGIC_EXPORT ProjectPropertyRichTextHelper
{
public:
    ProjectPropertyRichTextHelper() = delete;

    // A minimal RTF document of the text; an empty text or one that is RTF already stays as is.
    static QString wrapPlainTextAsRtf(const QString &text);
    // The visible text of an RTF document; a text that is not RTF stays as is. Malformed input
    // ends the reading with what was collected.
    static QString extractPlainTextFromRtf(const QString &rtf);
};

} // namespace Tavrin::AppLogic
