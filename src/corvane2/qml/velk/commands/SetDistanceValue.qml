import QtQuick 2.15
import utils 1.0
import commandobjects 1.0

// Asks the operator for a new value of a distance counter and writes it to the counter's
// localised value; the counter forwards it to the reel. The run ends when the question is put.
CommandBase {
    id: command

    // The counter to set, and the one whose value is suggested (the counter itself when null).
    property var counter: null
    property var suggestionCounter: null
    property Translator translator: null
    property string captionKey: ""
    property string captionText: ""
    property string promptKey: ""
    property string promptText: ""
    readonly property real limit: 9999.99
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property var _format: typeof formatHelper !== "undefined" ? formatHelper : null

    executionEnabled: counter !== null

    function _txt(key, english) {
        return translator ? translator.txt(key, english) : english
    }

    function run() {
        running = false
        var suggested = suggestionCounter ? suggestionCounter : counter
        if (!screens)
            return
        screens.show("Input::ValueInputScreen", {
            caption: _txt(captionKey, captionText),
            text: _txt(promptKey, promptText),
            defaultUnit: _format ? _format.distanceUnitString() : "",
            defaultValue: _format ? _format.distanceValueToLocalizedString(
                                        suggested.localizedDistanceValue, false)
                                  : String(suggested.localizedDistanceValue),
            minimumValue: -limit,
            maximumValue: limit,
            // Cancel leaves the counter: the default is a suggestion, maybe another counter's.
            cancelGivesNothing: true,
            screenCallback: function(value) { command.apply(value) }
        })
    }

    // False for no value, a text that is no number, or one beyond the limits: the counter keeps
    // its value (the locale's parser would read such a text as 0).
    function apply(value) {
        if (value === undefined || value === null || !counter)
            return false
        var distance = Validators.typedNumber(value)
        if (!isFinite(distance) || Math.abs(distance) > limit)
            return false
        counter.localizedDistanceValue = distance
        return true
    }
}
