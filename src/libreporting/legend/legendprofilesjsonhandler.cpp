/*
 * Stores a template's legend profiles in a JSON file and answers queries about them. Queries and
 * changes both start at readLegend, which skips the parse when the bytes equal the cached ones;
 * changes then pass through changeLegend, which edits the legend object and has it written back
 * whole. The path has to be set by setCurrentProjectTemplateId first: while it is empty, queries
 * come back empty and changes are dropped. The cache and the last write's outcome are mutable
 * members, so const methods update them too.
 */
#include "libreporting/legend/legendprofilesjsonhandler.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedjson.h"
#include "libmisc/boundedread.h"
#include "libreporting/legend/legendprofilefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace Tavrin::Reporting {

namespace {

const QString JsonLogSource = QStringLiteral("LegendProfilesJSONHandler");

// The first profile of that caption, or -1.
int findProfile(const QJsonArray &profiles, const QString &captionKey, const QString &caption)
{
    for (int i = 0; i < profiles.size(); ++i) {
        if (profiles.at(i).toObject().value(captionKey).toString() == caption)
            return i;
    }
    return -1;
}

} // namespace

// These names are the file format: with another root or list key, stored files would read as
// having no profiles. The caption key serves twice, for profiles and for the single values inside
// an item.
LegendProfilesJSONHandler::LegendProfilesJSONHandler()
    : LEGEND_PROFILES_SETTINGS_DIRECTORY(QStringLiteral("asBuiltPlanLegendProfiles")),
      LEGEND_PROFILES_ROOT_JSON_OBJ(QStringLiteral("LEGEND")),
      LEGEND_PROFILES_LIST_JSON_OBJ(QStringLiteral("PROFILES")),
      PROFILE_CAPTION_JSON_OBJ(QStringLiteral("CAPTION"))
{ }

LegendProfilesJSONHandler::~LegendProfilesJSONHandler() = default;

void LegendProfilesJSONHandler::setCurrentProjectTemplateId(const QString &templateId)
{
    m_cacheValid = false;
    m_settingsFilePath = LegendProfileFiles::filePath(
            LEGEND_PROFILES_SETTINGS_DIRECTORY, templateId, QStringLiteral(".json"), JsonLogSource);
}

// True also covers an empty legend from a missing file or from a damaged one just moved aside,
// since writing then replaces nothing. False comes from an empty path, a file that cannot be
// opened and one that cannot be moved.
bool LegendProfilesJSONHandler::readLegend(QJsonObject &legend) const
{
    legend = QJsonObject();
    if (m_settingsFilePath.isEmpty())
        return false;
    QFile file(m_settingsFilePath);
    if (!file.exists()) {
        m_cacheValid = false;
        return true;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, JsonLogSource,
                                     QStringLiteral("Legend file cannot be read, left as it is: ")
                                             + m_settingsFilePath);
        return false;
    }
    // The size first: a file of a gigabyte is not read to be refused.
    const qint64 maximum = Misc::JsonLimits::DefaultMaximumBytes;
    if (file.size() > maximum) {
        file.close();
        m_cacheValid = false;
        return LegendProfileFiles::setAside(m_settingsFilePath,
                                            QStringLiteral("larger than %1 bytes").arg(maximum),
                                            JsonLogSource);
    }
    // The validity flag is tested beside the bytes below because the cache starts out empty: an
    // empty file would otherwise match it and pass as a legend rather than be parsed.
    const QByteArray bytes = Misc::readBounded(file, maximum);
    file.close();
    // The same bytes as last time: the same legend, without parsing it again.
    if (m_cacheValid && bytes == m_cachedBytes) {
        legend = m_cachedLegend;
        return true;
    }
    m_cacheValid = false;
    QString error;
    const QJsonDocument document = Misc::BoundedJson::parse(bytes, &error);
    // A document can parse without error and still be an array, so the reason is filled in here.
    // setAside's answer becomes the result: moved means true with an empty legend, kept means
    // false.
    if (!document.isObject()) {
        if (error.isEmpty())
            error = QStringLiteral("not a JSON object");
        return LegendProfileFiles::setAside(m_settingsFilePath, error, JsonLogSource);
    }
    legend = document.object().value(LEGEND_PROFILES_ROOT_JSON_OBJ).toObject();
    m_cachedBytes = bytes;
    m_cachedLegend = legend;
    m_cacheValid = true;
    return true;
}

// Drops readLegend's result, so an unreadable file looks like an empty legend. That is enough for
// queries; a change has to use changeLegend, or it could write the empty object over a file still
// in place.
QJsonObject LegendProfilesJSONHandler::readCurrentSettingsRootObj() const
{
    QJsonObject legend;
    readLegend(legend);
    return legend;
}

void LegendProfilesJSONHandler::writeRootObjToCurrentSettingsFile(QJsonObject &legend) const
{
    if (m_settingsFilePath.isEmpty())
        return;
    // Keys inside the legend object survive a change, because it is edited as read; keys beside it
    // at the top of the file are not carried over.
    QJsonObject top;
    top.insert(LEGEND_PROFILES_ROOT_JSON_OBJ, legend);
    const QByteArray bytes = QJsonDocument(top).toJson(QJsonDocument::Indented);
    // After a success the cache holds what was just written, so the next read of those bytes needs
    // no parse; after a failure it is invalid and the file is parsed again.
    m_cacheValid = LegendProfileFiles::write(m_settingsFilePath, bytes,
                                             Misc::JsonLimits::DefaultMaximumBytes, JsonLogSource);
    m_lastWriteFailed = !m_cacheValid;
    if (m_cacheValid) {
        m_cachedBytes = bytes;
        m_cachedLegend = legend;
    }
}

template<typename Change>
void LegendProfilesJSONHandler::changeLegend(Change change) const
{
    QJsonObject legend;
    if (!readLegend(legend))
        return;
    change(legend);
    writeRootObjToCurrentSettingsFile(legend);
}

QString LegendProfilesJSONHandler::getCurrentProfileFromSettingsFile() const
{
    return readCurrentSettingsRootObj().value(QStringLiteral("CURRENT_PROFILE")).toString();
}

void LegendProfilesJSONHandler::updateCurrentProfile(const QString &caption) const
{
    // The caption is not checked against the list; createSettingsFile relies on this, naming a
    // profile that is added after it.
    changeLegend([&caption](QJsonObject &legend) {
        legend.insert(QStringLiteral("CURRENT_PROFILE"), caption);
    });
}

namespace {

void removeProfiles(QJsonObject &legend, const QStringList &captions, const QString &listKey,
                    const QString &captionKey)
{
    QJsonArray profiles = legend.value(listKey).toArray();
    // The index stays put after a removal because the next entry slides into it: removing A and B
    // from A, B, C takes index 0 twice, then passes C. Profiles sharing a listed caption all go.
    for (int i = 0; i < profiles.size();) {
        if (captions.contains(profiles.at(i).toObject().value(captionKey).toString()))
            profiles.removeAt(i);
        else
            ++i;
    }
    legend.insert(listKey, profiles);
}

} // namespace

void LegendProfilesJSONHandler::deleteProfilesAndUpdateCurrent(const QStringList &captions,
                                                               const QString &currentCaption) const
{
    // One write: a kill can no longer leave the current profile naming a deleted one.
    changeLegend([&](QJsonObject &legend) {
        removeProfiles(legend, captions, LEGEND_PROFILES_LIST_JSON_OBJ, PROFILE_CAPTION_JSON_OBJ);
        legend.insert(QStringLiteral("CURRENT_PROFILE"), currentCaption);
    });
}

void LegendProfilesJSONHandler::deleteProfileSettings(QStringList captions) const
{
    // CURRENT_PROFILE stays as it is here, even when it names a deleted caption.
    changeLegend([&](QJsonObject &legend) {
        removeProfiles(legend, captions, LEGEND_PROFILES_LIST_JSON_OBJ, PROFILE_CAPTION_JSON_OBJ);
    });
}

QStringList LegendProfilesJSONHandler::getCurrentProfilesList() const
{
    QStringList captions;
    const QJsonArray profiles =
            readCurrentSettingsRootObj().value(LEGEND_PROFILES_LIST_JSON_OBJ).toArray();
    for (const QJsonValue &profile : profiles)
        captions.append(profile.toObject().value(PROFILE_CAPTION_JSON_OBJ).toString());
    return captions;
}

QList<ProfileItem> LegendProfilesJSONHandler::readProfile(const QString &caption)
{
    const QJsonArray profiles =
            readCurrentSettingsRootObj().value(LEGEND_PROFILES_LIST_JSON_OBJ).toArray();
    const int at = findProfile(profiles, PROFILE_CAPTION_JSON_OBJ, caption);
    if (at < 0)
        return {};
    QList<ProfileItem> items;
    const QJsonArray itemObjects =
            profiles.at(at).toObject().value(QStringLiteral("ITEMS")).toArray();
    for (const QJsonValue &itemValue : itemObjects) {
        const QJsonObject itemObject = itemValue.toObject();
        ProfileItem item;
        item.name = itemObject.value(QStringLiteral("NAME")).toString();
        item.defaultColor = itemObject.value(QStringLiteral("DEFAULT_COLOR")).toString();
        const QJsonArray values = itemObject.value(QStringLiteral("VALUES")).toArray();
        for (const QJsonValue &value : values) {
            const QJsonObject valueObject = value.toObject();
            item.values.append({valueObject.value(PROFILE_CAPTION_JSON_OBJ).toString(),
                                valueObject.value(QStringLiteral("DATABASE_VALUE")).toString()});
        }
        items.append(item);
    }
    return items;
}

QString LegendProfilesJSONHandler::readProfileValuesMap(
        const QString &caption, QMap<QString, QString> &valueToItemName,
        QMap<QString, QString> &itemNameToColor) const
{
    const QJsonArray profiles =
            readCurrentSettingsRootObj().value(LEGEND_PROFILES_LIST_JSON_OBJ).toArray();
    const int at = findProfile(profiles, PROFILE_CAPTION_JSON_OBJ, caption);
    if (at < 0)
        return QString();
    const QJsonObject profile = profiles.at(at).toObject();
    // Both maps are added to, not cleared. Later entries win: if items Steel and then Iron both
    // list the value 7, it ends up mapped to Iron.
    for (const QJsonValue &itemValue : profile.value(QStringLiteral("ITEMS")).toArray()) {
        const QJsonObject item = itemValue.toObject();
        const QString name = item.value(QStringLiteral("NAME")).toString();
        itemNameToColor.insert(name, item.value(QStringLiteral("DEFAULT_COLOR")).toString());
        for (const QJsonValue &value : item.value(QStringLiteral("VALUES")).toArray())
            valueToItemName.insert(
                    value.toObject().value(QStringLiteral("DATABASE_VALUE")).toString(), name);
    }
    return profile.value(QStringLiteral("BOUND_COLUMN")).toString();
}

void LegendProfilesJSONHandler::createSettingsFile(const QString &caption) const
{
    // A damaged file is moved aside first, so that the new file starts as a missing one would.
    QJsonObject legend;
    // readLegend is called for its side effect: a damaged file has left its path by the time
    // existence is tested. An existing file ends the call, so its current profile is kept.
    if (!readLegend(legend) || QFileInfo::exists(m_settingsFilePath))
        return;
    LegendProfileFiles::createFolderOf(m_settingsFilePath);
    updateCurrentProfile(caption);
}

void LegendProfilesJSONHandler::saveProfilesSettings(QList<ProfileItem> items,
                                                     const QString &caption,
                                                     const QString &boundColumn) const
{
    // Cleared first, because the flag keeps the outcome of an earlier operation and
    // createSettingsFile may write nothing. A stale true would end this save before it wrote.
    m_lastWriteFailed = false;
    // Makes the caption current only when the file is new; in an existing file the current profile
    // does not change. A first save therefore writes twice.
    createSettingsFile(caption);
    // The operator was told once; the second write would only fail and tell again.
    if (m_lastWriteFailed)
        return;
    changeLegend([&](QJsonObject &legend) {
        QJsonArray profiles = legend.value(LEGEND_PROFILES_LIST_JSON_OBJ).toArray();
        QJsonArray itemObjects;
        for (const ProfileItem &item : items) {
            QJsonArray values;
            for (const ItemSingleValue &value : item.values)
                values.append(QJsonObject{{PROFILE_CAPTION_JSON_OBJ, value.caption},
                                          {QStringLiteral("DATABASE_VALUE"), value.databaseValue}});
            itemObjects.append(QJsonObject{{QStringLiteral("NAME"), item.name},
                                           {QStringLiteral("DEFAULT_COLOR"), item.defaultColor},
                                           {QStringLiteral("VALUES"), values}});
        }
        const QJsonObject profile{{QStringLiteral("ITEMS"), itemObjects},
                                  {PROFILE_CAPTION_JSON_OBJ, caption},
                                  {QStringLiteral("BOUND_COLUMN"), boundColumn}};
        // The same caption means replace in place: with A and B stored, saving B overwrites index
        // 1 whole, items and bound column included, and saving C appends at index 2.
        const int at = findProfile(profiles, PROFILE_CAPTION_JSON_OBJ, caption);
        if (at >= 0)
            profiles.replace(at, profile);
        else
            profiles.append(profile);
        legend.insert(LEGEND_PROFILES_LIST_JSON_OBJ, profiles);
    });
}

} // namespace Tavrin::Reporting
