import QtQuick 2.15
import utils 1.0

// Before the 3D view of the active inspection: a pipe whose start point is known but whose
// direction is not gets its direction from the operator first. Called through run(page).
CommandBase {
    id: command

    // The scene's transform flags: nothing known, only the observations' course, set by hand.
    readonly property int _flagsUnknown: 0
    readonly property int _flagsObservations: 1
    readonly property int _flagsManual: 4

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var sceneRoot: typeof window3d !== "undefined" && window3d ? window3d.sceneRoot : null
    property var pipeRenderable: null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.ManualPipeRotationCheck"
    }

    function _directionUnknown(renderable) {
        return renderable.transformFlags === _flagsUnknown
                || renderable.transformFlags === _flagsObservations
    }

    function run(page) {
        running = false
        var inspection = stateData ? stateData.activeInspection : null
        var id = inspection && inspection.valid === true ? inspection.id() : ""
        var renderable = sceneRoot && id !== "" ? sceneRoot.getRenderableByDomainGuid(id) : null
        if (!renderable) {
            console.warn("getRenderableByDomainGuid failed to find object " + id)
            _enter(page)
            return
        }
        if (!inspection.hasStartNode() || !_directionUnknown(renderable)) {
            _enter(page)
            return
        }
        pipeRenderable = renderable
        var shown = screens ? screens.show("View3d::StartPipeRotationScreen", {
            structureRenderable: renderable,
            screenCallback: function(result) {
                if (result && !result.restoreTransform
                        && command._directionUnknown(command.pipeRenderable))
                    command.pipeRenderable.transformFlags = command._flagsManual
                command._enter(page)
            }
        }) : null
        if (!shown)
            _enter(page)
    }

    // The inspection screen opens on the page asked for; the screens over it close.
    function _enter(page) {
        if (!screens)
            return
        if (page) {
            var inspectionScreen = screens.findScreen
                    ? screens.findScreen("Screens::InspectionScreen") : null
            if (inspectionScreen)
                inspectionScreen.whichPageToEnter = page
        }
        screens.close()
        // Opened straight over home (from the 3D view's lateral button) there is one to close.
        if (typeof screens.topScreenKey !== "function"
                || screens.topScreenKey() !== "Screens::InspectionScreen")
            screens.close()
    }
}
