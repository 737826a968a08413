/*
 * Defines the fixed key and name strings used in overlay parameter records and builds the default
 * records. The general settings are filled in key by key, while the two inspection text defaults
 * share one helper and differ only in element type and row. Each factory returns a new record by
 * value, so a caller can change its own without touching another. Merging through unite is the one
 * operation here that alters an existing record.
 */
#include "libvideooverlay/elementparam.h"

#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QColor>

namespace Tavrin::VideoOverlay {

// Plain character arrays are constant-initialised, so other libraries' static initialisers can
// read them whatever the load order.
const char ElementParam::NAME_COLUMNBOUND[] = "columnBound";
// The header declares these arrays without a bound, so sizeof and std::size work only in this
// file, below the definition. Other files have to read them as null-terminated strings.
const char ElementParam::NAME_COLUMNCAPTION[] = "columnCaption";
const char ElementParam::NAME_STATIC_ID[] = "staticId";

const char ElementParam::NAME_TOTAL_DISTANCE_COUNTER[] = "TOTAL_DISTANCE_COUNTER";
const char ElementParam::NAME_SECTION_DISTANCE_COUNTER[] = "SECTION_DISTANCE_COUNTER";
const char ElementParam::NAME_SAT_DISTANCE_COUNTER[] = "SAT_DISTANCE_COUNTER";
const char ElementParam::NAME_SPEED[] = "SPEED";
const char ElementParam::NAME_DATE[] = "DATE";
const char ElementParam::NAME_TIME[] = "TIME";
const char ElementParam::NAME_VIDEO_TIME_COUNTER[] = "VIDEO_TIME_COUNTER";
const char ElementParam::NAME_CAMERA_TILT[] = "CAMERA_TILT";
const char ElementParam::NAME_CAMERA_TEMPERATURE[] = "CAMERA_TEMPERATURE";
const char ElementParam::NAME_CAMERA_PAN[] = "CAMERA_PAN";
const char ElementParam::NAME_CAMERA_PRESSURE[] = "CAMERA_PRESSURE";
const char ElementParam::NAME_CRAWLER_PITCH[] = "CRAWLER_PITCH";
const char ElementParam::NAME_CRAWLER_ROLL[] = "CRAWLER_ROLL";
const char ElementParam::NAME_CRAWLER_TEMPERATURE[] = "CRAWLER_TEMPERATURE";
const char ElementParam::NAME_CRAWLER_PRESSURE[] = "CRAWLER_PRESSURE";
const char ElementParam::NAME_OBJECT_TEMPERATURE[] = "OBJECT_TEMPERATURE";

const char ElementParam::NAME_OSD_FREE_TEXT_BOX[] = "OSD_FREE_TEXT_BOX";
const char ElementParam::NAME_STATUS_TEXT_1[] = "1";
const char ElementParam::NAME_STATUS_TEXT_2[] = "2";
const char ElementParam::NAME_STATUS_TEXT_3[] = "3";
const char ElementParam::NAME_STATUS_TEXT_4[] = "4";
// Holds spaces where the names above have underscores, so the text cannot be derived from the
// constant's name.
const char ElementParam::NAME_PAN_AND_TILT[] = "PAN AND TILT";

ElementParam &ElementParam::unite(const ElementParam &other)
{
    // Relies on QHash::insert replacing the value of a key already present. For example, {a:1,
    // b:2} united with {b:3, c:4} becomes {a:1, b:3, c:4}; an empty other record changes nothing.
    for (auto it = other.m_values.cbegin(); it != other.m_values.cend(); ++it)
        m_values.insert(it.key(), it.value());
    return *this;
}

ElementParam ElementParam::createGeneralSettingsDefault()
{
    ElementParam general;
    // The enum value is stored as a plain int, so it reads back with toInt and becomes digits when
    // taken as text.
    general.insert(QStringLiteral("type"), int(CVideoOverlayElement::Invalid));
    general.insert(QStringLiteral("id"), CVideoOverlayManager::generalSettingsId);
    general.insert(QStringLiteral("general"), true);
    general.insert(QStringLiteral("analogVideo"), true);
    general.insert(QStringLiteral("sq18b_state"), false);
    general.insert(QStringLiteral("sq18b_col"), 0);
    general.insert(QStringLiteral("sq18b_row"), 0);
    general.insert(QStringLiteral("sq18b_units"), QStringLiteral("metric"));
    return general;
}

namespace {

// Colours go in as QColor values, not as strings, so readers get them back as colours. No column
// is named here: until the caller adds one, the record is bound to nothing.
ElementParam inspectionTextDefault(CVideoOverlayElement::Type type, int row)
{
    ElementParam param;
    param.insert(QStringLiteral("type"), int(type));
    param.insert(QStringLiteral("textDatasource"), QStringLiteral("DB"));
    param.insert(QStringLiteral("enabled"), false);
    param.insert(QStringLiteral("backgroundColor"), QColor(QStringLiteral("#0000FF")));
    param.insert(QStringLiteral("textColor"), QColor(QStringLiteral("#FFFFFF")));
    param.insert(QStringLiteral("timeout"), 0);
    param.insert(QStringLiteral("col"), 0);
    param.insert(QStringLiteral("row"), row);
    param.insert(QStringLiteral("captionEnabled"), true);
    return param;
}

} // namespace

ElementParam ElementParam::createInspStaticTextDefault()
{
    // Row 10 here and row 11 for the inspection text keep the two defaults apart, since both start
    // in column 0.
    return inspectionTextDefault(CVideoOverlayElement::InspStaticText, 10);
}

ElementParam ElementParam::createInspTextDefault()
{
    return inspectionTextDefault(CVideoOverlayElement::InspText, 11);
}

} // namespace Tavrin::VideoOverlay
