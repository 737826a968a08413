#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

namespace Tavrin::Templates {

class CTemplateRawData;

// A reader of one template file form; one object serves one read.
class LIBTEMPLATES_EXPORT AbstractTemplateXmlReader
{
public:
    virtual ~AbstractTemplateXmlReader() = default;
    virtual bool readFile(const QString &filePath, CTemplateRawData &rawData) = 0;
};

} // namespace Tavrin::Templates
