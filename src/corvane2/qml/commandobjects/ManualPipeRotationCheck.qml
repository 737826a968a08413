import QtQuick 2.15
import screens.screens 1.0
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

    // The check reads the pipe from the scene: the window makes it on demand where it can draw
    // its first frames, and the check goes on once it is complete. Shown at once in its page, a
    // scene not made yet would keep the screen from drawing.
    property var window3dItem: typeof window3d !== "undefined" ? window3d : null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    property int sceneTimeoutMs: 30000
    property string _pendingPage: ""
    property bool _waiting: false
    property double _sceneDeadline: 0

    function _sceneReady() {
        var window = window3dItem
        return !window || typeof window.makeScene !== "function"
                || (!!window.scene3d && window.scene3d.completionSent === true)
    }
    function _sceneWaitStep() {
        var ready = _sceneReady()
        if (!ready && Date.now() < _sceneDeadline)
            return
        sceneWait.stop()
        _waiting = false
        if (waitingBox)
            waitingBox.visible = false
        if (ready) {
            _check(_pendingPage)
            return
        }
        MessageBox.error(tr.msg("MsgSceneNotStarted", "The 3D view could not be started."),
                         tr.msg("CapSceneNotStarted", "3D view"), null)
    }
    property Timer _sceneWait: Timer {
        id: sceneWait
        interval: 50
        repeat: true
        onTriggered: command._sceneWaitStep()
    }

    function run(page) {
        running = false
        if (_waiting)
            return
        if (_sceneReady()) {
            _check(page)
            return
        }
        _pendingPage = page ? page : ""
        _waiting = true
        _sceneDeadline = Date.now() + sceneTimeoutMs
        if (waitingBox) {
            waitingBox.textTitle = tr.txt("TxtStarting3dView", "Starting the 3D view ...")
            waitingBox.visible = true
        }
        window3dItem.makeScene()
        sceneWait.start()
    }

    function _check(page) {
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
        // Behind a message box the rotation screen only waits: its callback enters the page
        // once it was answered, or could not be shown. Entering now as well would close the
        // screens twice.
        var postponed = screens !== null && typeof screens.topScreenKey === "function"
                && screens.topScreenKey() === "MessageBox"
        var shown = screens ? screens.show("View3d::StartPipeRotationScreen", {
            structureRenderable: renderable,
            screenCallback: function(result) {
                if (result && !result.restoreTransform
                        && command._directionUnknown(command.pipeRenderable))
                    command.pipeRenderable.transformFlags = command._flagsManual
                command._enter(page)
            }
        }) : null
        if (!shown && !postponed)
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
