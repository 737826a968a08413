#pragma once

#include <QString>

namespace Tavrin::CATManagement {

// Whether a file name taken from the registry names a file directly inside its folder: no
// separator, no "." or "..", no control character. A key that could reach another folder
// gives no file at all.
bool isPlainFileName(const QString &fileName);

} // namespace Tavrin::CATManagement
