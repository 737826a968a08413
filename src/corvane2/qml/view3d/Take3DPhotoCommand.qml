import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// A picture of the 3D view for the as-built plan, kept with the project's 3D photos: white
// background and no grid while it is grabbed, cut to the photo frame when that shows, then a
// red frame flashes over the view. Ends with `photoCreated` or an error box.
CommandBase {
    id: photo

    // The main window's 3D window; tests and screens hand in theirs.
    property var window: typeof window3d !== "undefined" ? window3d : null
    readonly property var scene: window && window.scene3d ? window.scene3d : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _stateData: _merivane ? _merivane.appStateData : null
    readonly property var _activeProject: _stateData && _stateData.activeProject
                                          && _stateData.activeProject.valid
                                          ? _stateData.activeProject : null
    // The 3D photo to take again, or -1 for a new one.
    property int photoIndex: -1
    property var handler: _merivane ? _merivane.photoCreationHandler : null
    property var shooter: _merivane ? _merivane.screenShooter : null
    property var files: FileSystemHelper { }
    property string _fileName: ""
    signal photoCreated(string fileName)

    text: tr.txt("take3D_2DPhotobutton", "Take\n3D/2D\nPhoto")
    icon: design.icons.button3D2DTakePhoto
    executionEnabled: photo.available && photo.scene !== null && photo._activeProject !== null
                      && handler !== null && shooter !== null

    function _newFileName() {
        var project = photo._activeProject
        if (photoIndex >= 0)
            return handler.generate3DPhotoFileNameFromIndex(project, photoIndex)
        var structure = photo._stateData.activeStructure
        if (structure && structure.valid && structure.queryName() !== "")
            return handler.generate3DPhotoFileName(project, structure.queryName(), shooter)
        return handler.generate3DPhotoFileName(project, shooter)
    }
    function _fail(message) {
        photo.window.screenshotPending = false
        MessageBox.error(message, tr.msg("Take3D2DPhotoCaption", "3D/2D photo"),
                         function() { photo.running = false })
    }
    function run() {
        _fileName = _newFileName()
        if (_fileName === "" || !files.createDirectory(files.extractPath(_fileName))) {
            _fail(tr.msg("Msg3DPhotoNoFile", "The 3D/2D photo cannot be stored in the project."))
            return
        }
        photo.window.screenshotPending = true
        _grabTimer.restart()
    }
    function grab() {
        var window = photo.window
        var area = window.screenShootArea
        if (!area || !area.grabToImage(function(result) { photo.grabbed(result) }))
            _fail(tr.msg("Msg3DPhotoNotGrabbed", "The 3D view could not be grabbed."))
    }
    function grabbed(result) {
        photo.window.screenshotPending = false
        if (!result || !result.image) {
            _fail(tr.msg("Msg3DPhotoNotGrabbed", "The 3D view could not be grabbed."))
            return
        }
        // What goes wrong in a grab's answer would be lost with it.
        try {
            store(result.image)
        } catch (error) {
            console.error("3D photo: " + error)
            _fail(tr.msg("Msg3DPhotoNoFile", "The 3D/2D photo cannot be stored in the project."))
        }
    }
    function store(image) {
        var window = photo.window
        shooter.setImage(image)
        // The report's picture, of its one size, from the middle of the dashed frame (250 pixels
        // from the left in a view of the design's size).
        if (window.photoAreaDashedRectangleVisible) {
            var width = scene.targetWidthOf3d2dPhotoInPixels + 4
            shooter.cropImage(Math.round(window.photoFrameCentre() - width / 2), 0, width, 576, 2)
        }
        if (photoIndex >= 0)
            handler.setUpdateOnly(true)
        // The handler is shared: its answers are this command's only while its request runs.
        photo._requested = true
        var refusal = handler.createPhotoFor3D(_activeProject, _stateData.activeInspection,
                                               _fileName, String(scene.getScaleProportion()),
                                               shooter)
        if (refusal && !refusal.isNoError && photo._requested) {
            photo._requested = false
            _showError(refusal)
            return
        }
        window.flashPhotoFrame()
    }
    property bool _requested: false
    function _showError(errorCode) {
        var helper = _merivane ? _merivane.translationHelper : null
        MessageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                         tr.msg("ErrorMessageCaption", "Error"),
                         function() { photo.running = false },
                         { errorCode: errorCode ? errorCode.errorCode : 0 })
    }

    property Timer _grabTimer: Timer {
        interval: 300
        onTriggered: photo.grab()
    }
    property Connections _handlerConnections: Connections {
        target: photo._requested ? photo.handler : null
        ignoreUnknownSignals: true
        function onPhotoCreated(fileName) {
            photo._requested = false
            photo.running = false
            photo.photoCreated(fileName)
        }
        function onErrorOccurred(errorCode) {
            photo._requested = false
            photo._showError(errorCode)
        }
    }

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.Essential3DCommands"
    }
}
