#pragma once

#include "liblogging/clogger.h"
#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/validators/inputfield.h"

#include <QString>
#include <QStringRef>

namespace Tavrin::Shared {

// Static conversions of the texts found in catalog and template files.
class LIBSHAREDBASE_EXPORT DataConverter
{
public:
    DataConverter() = delete;

    // "INT", "DEC", "TXT", "BOL", "DAT" (exact case); anything else is Unknown.
    static InputField::DataType stringToDataType(const QStringRef &name);

    // "true"/"false" in any letter case; anything else is logged and reads as false.
    template<typename Text>
    static bool stringToBool(const Text &text);
};

template<typename Text>
bool DataConverter::stringToBool(const Text &text)
{
    static const QString trueText = QStringLiteral("true");
    static const QString falseText = QStringLiteral("false");
    if (text.compare(trueText, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(falseText, Qt::CaseInsensitive) == 0)
        return false;
    Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("DataConverter"),
                                 QStringLiteral("stringToBool conversion error! ") + text);
    return false;
}

} // namespace Tavrin::Shared
