#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QHash>

namespace Tavrin::VideoOverlay {

class Profile;

// The records of inspection texts whose template column went away, per profile ("path|name")
// and column key, so that a column coming back while the profile stays loaded returns as it
// was. Memory only; GUI thread.
class LIBVIDEOOVERLAY_EXPORT RemovedTemplateParamsCache
{
public:
    static QString profileKey(const Profile *profile);
    void clear(const Profile *profile);
    void store(const Profile *profile, const QString &columnKey, const ElementParam &record);
    // Moves the cached record into record; false, with record unchanged, when none is cached.
    bool take(const Profile *profile, const QString &columnKey, ElementParam &record);

private:
    QHash<QString, QHash<QString, ElementParam>> m_records;
};

} // namespace Tavrin::VideoOverlay
