#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QVariant>

namespace Tavrin::Templates {
class CTemplateColumn;
}

namespace Tavrin::AppLogic::ControlTypeHandler {

// The double of the value's text read with a decimal comma or point; the value itself when the
// text is no finite number.
LIBAPPLOGIC_EXPORT void convVariantToDouble(QVariant &result, const QVariant &value);

// What the column stores for an edited value. A participant's logo file is copied into the
// active project's logo folder and only its name is stored. accepted (when given) turns false
// when the value must not be stored at all: a non-empty text that is no integer in an integer
// column, or a logo that could not be taken into the project; the result is then invalid.
LIBAPPLOGIC_EXPORT QVariant DataColumnValueProvider(const QVariant &value,
                                                    const Templates::CTemplateColumn &column,
                                                    bool *accepted = nullptr);

// Copies the chosen logo into the project's logo folder under its own name and gives that name;
// an empty text on failure (logged). Exposed for the tests, which hand in the project folder.
LIBAPPLOGIC_EXPORT QString takeLogoIntoProject(const QString &sourcePath,
                                               const QString &projectPath);

} // namespace Tavrin::AppLogic::ControlTypeHandler
