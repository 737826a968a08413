#include "libsharedbase/cfileentry.h"

namespace Tavrin::Shared {

CFileEntry::CFileEntry(const QString &path, qint64 size) : m_path(path), m_size(size) { }

} // namespace Tavrin::Shared
