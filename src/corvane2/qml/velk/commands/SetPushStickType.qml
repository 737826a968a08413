import QtQuick 2.15
import utils 1.0
import commandobjects 1.0

// Asks the operator for the length of their own push stick, in millimetres while distances are
// shown in metres, else in inches, and makes it the stick of the push stick measurement. The run
// ends when the question is put.
CommandBase {
    id: command

    property var measurement: typeof Velk !== "undefined" && Velk ? Velk.measurementPushStick
                                                                  : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var format: typeof formatHelper !== "undefined" ? formatHelper : null
    // Asked at each run: the unit is the helper's answer, of which a binding would not learn when
    // a project with other units is opened.
    function _metric() {
        return !format || format.distanceUnitString() === "m"
    }
    readonly property int userStick: 5
    readonly property real mmPerInch: 25.4

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.SetPushStickLengthCommand"
    }

    text: translator.txt("TxtCommandSetPushStickLength", "User\nstick")
    hasActiveState: true
    active: measurement !== null && measurement.pushStickType === userStick
    executionEnabled: measurement !== null

    function _defaultValue(metric) {
        var mm = measurement.pushStickLength
        return metric ? Math.round(mm).toFixed(0) : (mm / mmPerInch).toFixed(2)
    }

    function run() {
        running = false
        if (!screens || !measurement)
            return
        var unitIsMetric = _metric()
        var limit = unitIsMetric ? 9999 : 9999.99
        screens.show("Input::ValueInputScreen", {
            caption: translator.txt("TxtSetPushStickLengthCaption", "Set User Stick Length"),
            text: translator.txt("TxtSetPushStickLength", "New Stick Length Value"),
            defaultUnit: unitIsMetric ? "mm" : "inch",
            defaultValue: _defaultValue(unitIsMetric),
            minimumValue: -limit,
            maximumValue: limit,
            cancelGivesNothing: true,
            screenCallback: function(value) { command.apply(value, unitIsMetric) }
        })
    }

    // False for no value, a text that is no number, or one beyond the limits: the stick stays
    // as it was.
    function apply(value, unitIsMetric) {
        if (value === undefined || value === null || !measurement)
            return false
        var length = Validators.typedNumber(value)
        var bound = unitIsMetric ? 9999 : 9999.99
        if (!isFinite(length) || Math.abs(length) > bound)
            return false
        measurement.pushStickType = userStick
        measurement.pushStickLength = unitIsMetric ? length : length * mmPerInch
        return true
    }
}
