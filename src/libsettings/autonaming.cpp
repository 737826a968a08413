/*
 * Turns a key format such as "{OBJ_FromNode_REF}-{OBJ_ToNode_REF}" and a set of named values into
 * the default key of a section or node. A template id selects a predefined format through the
 * tables, and getPredefinedKey gives its text. For a key, getFormatData parses the format text
 * once into a pattern with numbered markers and caches it, prepareFromatParameters collects the
 * values in field order, and fillPattern puts them in. The cache is the shared mutable state and
 * is guarded by its own mutex.
 */
#include "libsettings/autonaming.h"

#include "libsettings/capplicationsettings.h"

#include <QMutex>
#include <QMutexLocker>

namespace Tavrin::Shared {

// Field names as they appear between the braces of a format and as keys of Values; the two must
// match exactly. getPredefinedKey spells some of them out again, so a renamed field has to change
// in both places.
const char AutoNaming::NODE_FROM_KEY[] = "OBJ_FromNode_REF";
const char AutoNaming::NODE_TO_KEY[] = "OBJ_ToNode_REF";
const char AutoNaming::PLR_SUFFIX[] = "OBJ_PLRSuffix";
const char AutoNaming::GROUP[] = "OBJ_Group";
const char AutoNaming::GROUP_NO[] = "OBJ_GroupNo";
const char AutoNaming::ASSET_NUMBER[] = "OBJ_AssetNumber";

namespace {

using Format = AutoNamingFormat::Format;

// Ids are compared as exact text, in lower case and without braces. An unlisted template gets None
// and with it no default format.
const QHash<QString, Format> &sectionFormatsPerTemplate()
{
    static const QHash<QString, Format> formats{
            {QStringLiteral("4d6dd7e3-5591-4e6a-bf00-5bda9cb984e5"), AutoNamingFormat::PlrSuffix},
            {QStringLiteral("efab9af8-da38-4b1e-b085-0efeb0d629be"), AutoNamingFormat::PlrSuffix},
            {QStringLiteral("d951673f-6d2d-4cad-ad7a-4966afdd6153"), AutoNamingFormat::PlrSuffix},
            {QStringLiteral("3cac3582-d92b-4c47-a097-9fece49a73c4"), AutoNamingFormat::PlrSuffix},
            {QStringLiteral("81b76511-bc2e-45d7-87be-0e96428699a4"), AutoNamingFormat::PlrSuffix},
            {QStringLiteral("93e627e3-b91e-48bf-a44b-af40d27a7453"),
             AutoNamingFormat::UpstreamNodeDashDownstreamNode},
            {QStringLiteral("9fbf4172-ced9-468b-8cb6-3938ee7a22ba"), AutoNamingFormat::Strang},
            {QStringLiteral("65a2775b-6aa2-4ef3-bacb-42a47a217f8f"),
             AutoNamingFormat::UpstreamNodeDashDownstreamNode},
    };
    return formats;
}

// The listed entry equals the fallback for unlisted ids, so nodes get None, and an empty format
// text, under every template.
const QHash<QString, Format> &nodeFormatsPerTemplate()
{
    static const QHash<QString, Format> formats{
            {QStringLiteral("65a2775b-6aa2-4ef3-bacb-42a47a217f8f"), AutoNamingFormat::None},
    };
    return formats;
}

// The cache of parsed formats; it grows on first use of every format text, from any thread.
struct FormatCache
{
    QMutex mutex;
    QHash<QString, FormatData> formats;
};

// Entries are never removed, so the cache grows with the number of different format texts.
FormatCache &formatCache()
{
    static FormatCache cache;
    return cache;
}

// The number of the place marker at position i of the pattern ("%" and one or two digits, the
// longer reading when it names a field), 0 when there is none; length receives its length.
int markerAt(const QString &pattern, int i, int fieldCount, int &length)
{
    if (pattern.at(i) != QLatin1Char('%') || i + 1 >= pattern.size()
        || !pattern.at(i + 1).isDigit())
        return 0;
    // The field count settles where a marker ends. "{A}5" is parsed to "%15": with one field, 15
    // names nothing, so this reads marker 1 and the 5 is copied as text. With twelve fields, "%12"
    // is marker 12, not marker 1 followed by a 2.
    if (i + 2 < pattern.size() && pattern.at(i + 2).isDigit()) {
        const int twoDigits = pattern.mid(i + 1, 2).toInt();
        if (twoDigits >= 1 && twoDigits <= fieldCount) {
            length = 3;
            return twoDigits;
        }
    }
    const int oneDigit = pattern.at(i + 1).digitValue();
    if (oneDigit < 1 || oneDigit > fieldCount)
        return 0;
    length = 2;
    return oneDigit;
}

// Replaces every place marker once by its value, in one pass, so that a value holding "%2" is
// never substituted again; a marker without a value gives no text, for nodes too, since a
// leftover "%4" would stand in the key offered to the operator. An empty pattern (no format, an
// unclosed brace) gives no key at all.
QString fillPattern(const FormatData &data, const QStringList &parameters)
{
    if (data.pattern.isEmpty())
        return QString();
    QString key(QLatin1String(""));
    for (int i = 0; i < data.pattern.size();) {
        int length = 0;
        const int marker = markerAt(data.pattern, i, data.fieldNames.size(), length);
        if (marker == 0) {
            key.append(data.pattern.at(i));
            ++i;
            continue;
        }
        // The list can be shorter than the field names because empty values are left out; value()
        // then gives an empty string instead of reading past the end.
        key.append(parameters.value(marker - 1));
        i += length;
    }
    return key;
}

QString defaultKey(const QString &format, const AutoNaming::Values &values)
{
    const FormatData data = AutoNaming::getFormatData(format);
    QStringList parameters;
    AutoNaming::prepareFromatParameters(data.fieldNames, values, parameters);
    return fillPattern(data, parameters);
}

} // namespace

// None and Custom have no predefined text and give an empty string. Leaving out a default label
// lets compilers warn when a new format is not handled here. Strang with group "3" and asset
// number "12" leads to the key "3__12".
QString AutoNaming::getPredefinedKey(Format format)
{
    switch (format) {
    case AutoNamingFormat::UpstreamNodeDashDownstreamNode:
        return QStringLiteral("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}");
    case AutoNamingFormat::UpstreamNodeDownstreamNode:
        return QStringLiteral("{OBJ_FromNode_REF}{OBJ_ToNode_REF}");
    case AutoNamingFormat::UpstreamNode:
        return QStringLiteral("{OBJ_FromNode_REF}");
    case AutoNamingFormat::PlrSuffix:
        return QStringLiteral("{OBJ_FromNode_REF}{OBJ_PLRSuffix}");
    case AutoNamingFormat::Strang:
        return QStringLiteral("{OBJ_Group}__{OBJ_AssetNumber}");
    case AutoNamingFormat::None:
    case AutoNamingFormat::Custom:
        break;
    }
    return QString();
}

AutoNaming::Format AutoNaming::defaultAutonameFormatPerTemplate(const QString &templateId)
{
    return sectionFormatsPerTemplate().value(templateId, AutoNamingFormat::None);
}

QString AutoNaming::defaultAutonamePerTemplate(const QString &templateId)
{
    return getPredefinedKey(defaultAutonameFormatPerTemplate(templateId));
}

AutoNaming::Format AutoNaming::defaultAutonameFormatPerTemplateForNode(const QString &templateId)
{
    return nodeFormatsPerTemplate().value(templateId, AutoNamingFormat::None);
}

QString AutoNaming::defaultAutonamePerTemplateForNode(const QString &templateId)
{
    return getPredefinedKey(defaultAutonameFormatPerTemplateForNode(templateId));
}

// Takes the text by value because it is rewritten in place. Markers are numbered from 1 in order
// of first appearance, so marker n belongs to fieldNames[n - 1].
FormatData AutoNaming::parseFormat(QString format)
{
    QStringList fieldNames;
    int open = format.indexOf(QLatin1Char('{'));
    while (open >= 0) {
        const int close = format.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            return FormatData();
        const QString name = format.mid(open + 1, close - open - 1);
        fieldNames.append(name);
        // Replaces every occurrence of the field, so a repeated one shares a single number:
        // "{A}/{B}/{A}" becomes "%1/%2/%1" with the fields A and B.
        format.replace(QLatin1Char('{') + name + QLatin1Char('}'),
                       QLatin1Char('%') + QString::number(fieldNames.size()));
        // The shortest marker has two characters, so the search resumes behind "%1" without
        // skipping a following brace.
        open = format.indexOf(QLatin1Char('{'), open + 2);
    }
    return FormatData{format, fieldNames};
}

// Lookup, parsing and insertion share one lock, so two threads cannot change the hash at once. The
// result is copied out before the lock is released, as a later insertion may move the entries.
FormatData AutoNaming::getFormatData(const QString &format)
{
    FormatCache &cache = formatCache();
    QMutexLocker lock(&cache.mutex);
    auto found = cache.formats.constFind(format);
    if (found == cache.formats.constEnd())
        found = cache.formats.insert(format, parseFormat(format));
    return found.value();
}

// Appends without clearing, so the caller passes an empty list. The result is true in every case;
// how many values were found shows only in the length of the list.
bool AutoNaming::prepareFromatParameters(const QStringList &fieldNames, const Values &values,
                                         QStringList &parameters)
{
    // An empty value moves the values after it up by one marker, as stored keys were made.
    for (const QString &name : fieldNames) {
        // A missing name and an empty value both end up as empty text here. For "%1-%2" with no
        // from-node and the to-node "B7", the list is just "B7" and the key becomes "B7-"; with
        // "A1" and "B7" it is "A1-B7".
        const QString text = values.value(name).toString();
        if (!text.isEmpty())
            parameters.append(text);
    }
    return true;
}

// Reads the format from the settings on each call, so a changed setting takes effect with the next
// key.
QString AutoNaming::getDefaultSectionKey(const Values &values)
{
    return getDefaultSectionKey(CApplicationSettings::instance()->sectionDefaultKeyFormat(),
                                values);
}

QString AutoNaming::getDefaultNodeKey(const Values &values)
{
    return getDefaultNodeKey(CApplicationSettings::instance()->nodeDefaultKeyFormat(), values);
}

// An empty format, such as the one for None, gives an empty key whatever the values are.
QString AutoNaming::getDefaultSectionKey(const QString &format, const Values &values)
{
    return defaultKey(format, values);
}

QString AutoNaming::getDefaultNodeKey(const QString &format, const Values &values)
{
    return defaultKey(format, values);
}

} // namespace Tavrin::Shared
