#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

namespace Tavrin::VideoOverlay {

// The parameter record of one overlay element or of the general settings: a copyable,
// implicitly shared hash from key to value. A missing key reads as an invalid QVariant.
class LIBVIDEOOVERLAY_EXPORT ElementParam
{
public:
    ElementParam() = default;
    explicit ElementParam(const QVariantHash &values) : m_values(values) { }

    QVariant value(const QString &key) const { return m_values.value(key); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    void insert(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    void remove(const QString &key) { m_values.remove(key); }
    bool isEmpty() const { return m_values.isEmpty(); }
    int count() const { return m_values.count(); }
    QStringList keys() const { return m_values.keys(); }
    const QVariantHash &values() const { return m_values; }

    bool operator==(const ElementParam &other) const { return m_values == other.m_values; }
    bool operator!=(const ElementParam &other) const { return !(*this == other); }

    // Adds the other record's entries; where both hold a key, the other's value wins. The key is
    // kept once (not twice as a multi-hash would) so that a saved profile writes each key once.
    ElementParam &unite(const ElementParam &other);
    ElementParam united(const ElementParam &other) const
    {
        return ElementParam(*this).unite(other);
    }

    // The general settings of a profile that has none of its own.
    static ElementParam createGeneralSettingsDefault();
    // A new, switched-off inspection static text and inspection text; the caller names the
    // column ("columnBound", "TDIR_Key").
    static ElementParam createInspStaticTextDefault();
    static ElementParam createInspTextDefault();

    // Record keys.
    static const char NAME_COLUMNBOUND[];
    static const char NAME_COLUMNCAPTION[];
    static const char NAME_STATIC_ID[];

    // Source names of live system values ("columnBound" of a system text).
    static const char NAME_TOTAL_DISTANCE_COUNTER[];
    static const char NAME_SECTION_DISTANCE_COUNTER[];
    static const char NAME_SAT_DISTANCE_COUNTER[];
    static const char NAME_SPEED[];
    static const char NAME_DATE[];
    static const char NAME_TIME[];
    static const char NAME_VIDEO_TIME_COUNTER[];
    static const char NAME_CAMERA_TILT[];
    static const char NAME_CAMERA_TEMPERATURE[];
    static const char NAME_CAMERA_PAN[];
    static const char NAME_CAMERA_PRESSURE[];
    static const char NAME_CRAWLER_PITCH[];
    static const char NAME_CRAWLER_ROLL[];
    static const char NAME_CRAWLER_TEMPERATURE[];
    static const char NAME_CRAWLER_PRESSURE[];
    static const char NAME_OBJECT_TEMPERATURE[];

    // Element names of the profile reader and the remote command server.
    static const char NAME_OSD_FREE_TEXT_BOX[];
    static const char NAME_STATUS_TEXT_1[];
    static const char NAME_STATUS_TEXT_2[];
    static const char NAME_STATUS_TEXT_3[];
    static const char NAME_STATUS_TEXT_4[];
    static const char NAME_PAN_AND_TILT[];

private:
    QVariantHash m_values;
};

} // namespace Tavrin::VideoOverlay

Q_DECLARE_METATYPE(Tavrin::VideoOverlay::ElementParam)
