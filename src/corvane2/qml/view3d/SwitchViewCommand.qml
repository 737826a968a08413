import QtQuick 2.15
import com.tavrin.view3d 1.0 as Tavrin3d
import commandobjects 1.0
import utils 1.0

// One of the three views of the 3D network: 2D from the top, 2D from the front, 3D. Offered in
// the full 3D view while the pipe rotation screen is not open; shown active while the camera (in
// the split view the camera follow) is in that view.
CommandBase {
    id: command

    // "top", "front" or "3d"
    property string view: "3d"
    // The main window's 3D window; the command set hands in its own.
    property var window: typeof window3d !== "undefined" ? window3d : null
    readonly property var _scene: window && window.scene3d ? window.scene3d : null
    readonly property int _viewType: view === "top" ? Tavrin3d.CameraController.View2dTop
                                                    : view === "front"
                                                      ? Tavrin3d.CameraController.View2dFront
                                                      : Tavrin3d.CameraController.View3d
    // The pipe rotation tool holds its own view (top for the direction, front for the
    // inclination): its taps are read in that view.
    readonly property bool _rotationScreenOpen: typeof screenManager !== "undefined"
                                                && screenManager.ongoingScreenKey
                                                   === "View3d::StartPipeRotationScreen"

    Translator { id: tr; translationClassName: "Velk.Corvane.App.Essential3DCommands" }

    text: view === "top" ? tr.txt("2dTopPipeViewButton", "2D\nTop\nPipe view")
                         : view === "front" ? tr.txt("2dFrontPipeViewButton", "2D\nFront\nPipe view")
                                            : tr.txt("3DPipeViewButton", "3D\nPipe view")
    icon: view === "top" ? design.icons.button2DTopPipeView
                         : view === "front" ? design.icons.button2DFrontPipeView
                                            : design.icons.button3DPipeView
    hasActiveState: true
    executionEnabled: _scene !== null && !!_scene.camera && !window.splitViewMode
                      && !_rotationScreenOpen
    active: _scene !== null && (window.splitViewMode ? _scene.cameraFollow.viewMode === _viewType
                                                     : _scene.camera.viewType === _viewType)

    function run() {
        running = false
        if (view === "top")
            _scene.switchTo2dTop()
        else if (view === "front")
            _scene.switchTo2dFront()
        else
            _scene.switchTo3d()
    }
}
