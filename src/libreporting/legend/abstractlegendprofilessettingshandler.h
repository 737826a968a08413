#pragma once

#include "libreporting/legend/profileitem.h"
#include "libreporting/libreporting_export.h"

#include <QMap>
#include <QStringList>

namespace Tavrin::Reporting {

// Where the legend profiles of one data template are stored: each template id has its profiles
// and its current profile. Every operation works on the storage of the id set last; none reports
// failure, results are empty instead. GUI thread only.
class LIBREPORTING_EXPORT AbstractLegendProfilesSettingsHandler
{
public:
    virtual ~AbstractLegendProfilesSettingsHandler();

    virtual void setCurrentProjectTemplateId(const QString &templateId) = 0;
    virtual QString getCurrentProfileFromSettingsFile() const = 0;
    virtual void updateCurrentProfile(const QString &caption) const = 0;
    virtual void deleteProfileSettings(QStringList captions) const = 0;
    virtual QStringList getCurrentProfilesList() const = 0;
    virtual QList<ProfileItem> readProfile(const QString &caption) = 0;
    virtual void saveProfilesSettings(QList<ProfileItem> items, const QString &caption,
                                      const QString &boundColumn) const = 0;
    // Fills database value -> item name and item name -> colour; answers the bound column.
    virtual QString readProfileValuesMap(const QString &caption,
                                         QMap<QString, QString> &valueToItemName,
                                         QMap<QString, QString> &itemNameToColor) const = 0;
    // The deletions and the new current profile in one change of the storage; a store that
    // can keep both in one write overrides it.
    virtual void deleteProfilesAndUpdateCurrent(const QStringList &captions,
                                                const QString &currentCaption) const;
};

} // namespace Tavrin::Reporting
