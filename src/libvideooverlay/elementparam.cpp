#include "libvideooverlay/elementparam.h"

namespace Tavrin::VideoOverlay {

// Plain character arrays are constant-initialised, so other libraries' static initialisers can
// read them whatever the load order.
const char ElementParam::NAME_COLUMNBOUND[] = "columnBound";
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
const char ElementParam::NAME_PAN_AND_TILT[] = "PAN AND TILT";

ElementParam ElementParam::createGeneralSettingsDefault()
{
    ElementParam general;
    general.insert(QStringLiteral("general"), true);
    general.insert(QStringLiteral("globalTransparency"), 44);
    general.insert(QStringLiteral("analogVideo"), false);
    general.insert(QStringLiteral("sq18b_state"), false);
    general.insert(QStringLiteral("sq18b_col"), 1);
    general.insert(QStringLiteral("sq18b_row"), 1);
    general.insert(QStringLiteral("sq18b_units"), QStringLiteral("metric"));
    return general;
}

} // namespace Tavrin::VideoOverlay
