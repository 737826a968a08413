import QtQuick 2.15

// Stands in for the UI tools' unit texts and locale formats.
QtObject {
    readonly property string speedUnits_m_per_min: "m/min"
    readonly property string speedUnits_ft_per_min: "ft/min"
    readonly property string speedUnits_inch_per_min: "inch/min"
    readonly property string speedUnits_cm_per_sec: "cm/s"
    readonly property string angleUnits_degree: "°"
    readonly property string angleUnits_hour: "hour"
    readonly property string angleUnits_percent: "%"
    readonly property string distanceUnits_m_doublePrec: "m[.xx]"
    readonly property string distanceUnits_m_singlePrec: "m[.x]"
    readonly property string distanceUnits_ft_doublePrec: "ft[.xx]"
    readonly property string distanceUnits_ft_singlePrec: "ft[.x]"
    readonly property string distanceUnits_inch_doublePrec: "inch[.xx]"
    readonly property string distanceUnits_inch_singlePrec: "inch[.x]"
    readonly property string tempUnits_C: "°C"
    readonly property string tempUnits_F: "°F"
    readonly property string pressureUnits_mbar: "mbar"
    readonly property string pressureUnits_atm: "atm"
    readonly property string pressureUnits_pa: "Pa"
    property var currentLocale: Qt.locale("en_US")
    property string distanceUnit: "m[.xx]"
    function distanceUnitStringForOsd() { return distanceUnit }
    function getDateFormat() { return "yyyy-MM-dd" }
    function getTimeFormat() { return "HH:mm:ss t" }
    function getTempFormat() { return "°C" }
}
