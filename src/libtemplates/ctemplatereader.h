#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

namespace Tavrin::Templates {

class CCatalogTemplate;

// The one entry through which a template file becomes a template. Callable from any thread;
// each call has its own reader, raw data and builder.
class LIBTEMPLATES_EXPORT CTemplateReader
{
public:
    using ReaderFlags = int;

    CTemplateReader() = delete;

    // True exactly when a template was built; the caller owns it.
    static bool readFile(const QString &filePath, ReaderFlags flags,
                         CCatalogTemplate *&catalogTemplate);
};

} // namespace Tavrin::Templates
