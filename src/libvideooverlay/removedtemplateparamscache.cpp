/*
 * Keeps removed records in a two-level hash, first by profile key, then by column key. store()
 * replaces a record already held under the same keys, and take() hands a record out once.
 */
#include "libvideooverlay/removedtemplateparamscache.h"

#include "libvideooverlay/profile.h"

namespace Tavrin::VideoOverlay {

QString RemovedTemplateParamsCache::profileKey(const Profile *profile)
{
    if (!profile)
        return QString();
    return profile->path() + QLatin1Char('|') + profile->name();
}

void RemovedTemplateParamsCache::clear(const Profile *profile)
{
    m_records.remove(profileKey(profile));
}

void RemovedTemplateParamsCache::store(const Profile *profile, const QString &columnKey,
                                       const ElementParam &record)
{
    m_records[profileKey(profile)].insert(columnKey, record);
}

bool RemovedTemplateParamsCache::take(const Profile *profile, const QString &columnKey,
                                      ElementParam &record)
{
    const auto outer = m_records.find(profileKey(profile));
    if (outer == m_records.end())
        return false;
    const auto inner = outer->find(columnKey);
    if (inner == outer->end())
        return false;
    // Copied before the erase, which destroys the entry that inner points to.
    record = inner.value();
    outer->erase(inner);
    // Drops the profile's entry with its last record, so empty inner hashes do not pile up.
    if (outer->isEmpty())
        m_records.erase(outer);
    return true;
}

} // namespace Tavrin::VideoOverlay
