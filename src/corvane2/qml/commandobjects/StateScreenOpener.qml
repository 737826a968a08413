import QtQuick 2.15
import utils 1.0

// What the screen openers share: the application state's active objects and the screen stack.
// A screen that cannot be shown ends the run at once.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null

    readonly property bool projectActive: _valid(stateData ? stateData.activeProject : null)
    readonly property bool inspectionActive: _valid(stateData ? stateData.activeInspection : null)
    readonly property bool structureActive: _valid(stateData ? stateData.activeStructure : null)
    readonly property bool simpleProjectActive: stateData !== null
                                                && stateData.simpleProjectActive === true

    property string translationClassName: ""
    property Translator tr: Translator { translationClassName: command.translationClassName }

    function _valid(object) {
        return object !== null && object !== undefined && object.valid === true
    }

    // The active inspection, else the active project.
    function inspectionOrProject() {
        return inspectionActive ? stateData.activeInspection : stateData.activeProject
    }

    // The active inspection, else the active structure, else the active project.
    function inspectionStructureOrProject() {
        if (inspectionActive)
            return stateData.activeInspection
        return structureActive ? stateData.activeStructure : stateData.activeProject
    }

    // Shows the screen; with a callback the run ends when the screen calls back, else at once.
    function openScreen(key, properties, callback) {
        var shown = null
        if (screens) {
            if (callback)
                properties.screenCallback = function(result) {
                    command.running = false
                    callback(result)
                }
            shown = screens.show(key, properties)
        }
        if (!callback || !shown)
            running = false
        return shown
    }
}
