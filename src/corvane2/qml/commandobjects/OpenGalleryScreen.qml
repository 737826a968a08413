import QtQuick 2.15
import utils 1.0

// "Photo Gallery" and "Video Gallery": the gallery of the active inspection, or of the project
// when no inspection is active.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property string screenKey: "Gallery::PhotoGalleryScreen"
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true

    executionEnabled: _projectActive

    function run() {
        var inspection = stateData.activeInspection
        var object = inspection && inspection.valid ? inspection : stateData.activeProject
        var shown = screens ? screens.show(screenKey, {
            dbObject: object,
            screenCallback: function() { command.running = false }
        }) : false
        if (!shown)
            running = false
    }
}
