#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

#include <cstdint>

namespace Tavrin::Templates {

// The identity of a template as a reader found it in the file.
class LIBTEMPLATES_EXPORT CTemplateBaseData
{
public:
    CTemplateBaseData();
    void clear();

    QString uniqueId;
    QString catalogRef;
    QString catalogProfileRef;
    QString key;
    QString type;
    QString description;
    QString version;
    QString unit;
    QString listNamePrefix;
    QString defaultSecClassName;
    QString defaultSecColorField;
    int32_t sortOrder = -1;
    bool isSystem = false;
    bool isEditable = false;
    bool isUpdatable = false;
};

} // namespace Tavrin::Templates
