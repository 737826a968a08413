#pragma once

#include <QString>

namespace Tavrin::Base {

// A GUID in text form.
using GUID = QString;

} // namespace Tavrin::Base
