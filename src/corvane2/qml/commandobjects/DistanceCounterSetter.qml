import QtQuick 2.15
import utils 1.0

// Asks for a distance counter's new value in the unit's distance unit, between -9999.99 and
// 9999.99, and writes it to the counter; a cancelled prompt changes nothing.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var format: typeof formatHelper !== "undefined" ? formatHelper : null
    property var counter: null
    property string promptCaption: ""
    property string promptText: ""
    property bool emitsChange: true
    signal distanceChanged(real distance)

    property string translationClassName: ""
    property Translator tr: Translator { translationClassName: command.translationClassName }

    function run() {
        if (!counter || !format) {
            running = false
            return
        }
        var shown = screens ? screens.show("Input::ValueInputScreen", {
            screenCallback: function(value) { command._entered(value) },
            caption: promptCaption,
            text: promptText,
            defaultUnit: format.distanceUnitString(),
            defaultValue: format.distanceValueToLocalizedString(counter.localizedDistanceValue, false),
            minimumValue: -9999.99,
            maximumValue: 9999.99,
            cancelGivesNothing: true
        }) : null
        if (!shown)
            running = false
    }

    function _entered(value) {
        running = false
        if (value === undefined || value === null || String(value) === "")
            return
        // The conversion reads text that is no number (a lone sign or separator, which the
        // input screen lets through) as 0, which would zero the reel's counter.
        if (isNaN(Validators.typedNumber(value)))
            return
        var distance = format.distanceValueFromLocalizedString(String(value))
        if (!isFinite(distance) || distance < -9999.99 || distance > 9999.99)
            return
        counter.localizedDistanceValue = distance
        if (emitsChange)
            distanceChanged(distance)
    }
}
