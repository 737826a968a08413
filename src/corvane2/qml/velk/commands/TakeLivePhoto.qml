import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// "Take Photo" of simple projects: a picture of the live video becomes a photo of the active
// project. The run lasts until the photo is written or its error box is closed.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var handler: _merivane ? _merivane.photoCreationHandler : null
    property var videoStreamer: _merivane ? _merivane.videoStreamer : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var translations: _merivane ? _merivane.translationHelper : null
    property var fileSystem: typeof fileSystemHelper !== "undefined" && fileSystemHelper
                             ? fileSystemHelper : _ownHelper
    property FileSystemHelper _ownHelper: FileSystemHelper { }
    // False: the operator picks the file in the file dialog.
    property bool defaultPathEnable: true
    readonly property var _project: stateData && stateData.activeProject
                                    && stateData.activeProject.valid ? stateData.activeProject
                                                                     : null
    readonly property bool _simple: _project !== null && stateData.simpleProjectActive === true

    text: tr.txt("TakePhoto", "Take Photo")
    icon: typeof design !== "undefined" ? design.icons.newPhoto : null
    available: _simple
    executionEnabled: _simple && handler !== null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.TakePhotoFromLiveVideo"
    }

    function run() {
        var path = handler.generateSimplePhotoFileName(_project, videoStreamer)
        if (!path) {
            running = false
            return
        }
        if (defaultPathEnable || !screens) {
            _take(path)
            return
        }
        var shown = screens.show("Input::FileDialogScreen", {
            screenCallback: function(result) { command._take(result) },
            fileSelection: true,
            allowFolderBrowsing: false,
            allowExistingOnly: false,
            initialPath: fileSystem.extractPath(path),
            defaultFileName: fileSystem.fileNameFromFilePath(path)
        })
        if (!shown && screens.topScreenKey() !== "MessageBox")
            running = false
    }

    function _take(path) {
        if (path === undefined || path === null || path === "") {
            running = false
            return
        }
        // The handler is shared: its answers are this command's only while its request runs.
        _requested = true
        var refusal = handler.createPhotoForProject(_project, String(path), videoStreamer)
        if (refusal && !refusal.isNoError && _requested) {
            _requested = false
            _showError(refusal)
            return
        }
        Globals.photoTaken(null, String(path))
    }
    property bool _requested: false
    function _showError(errorCode) {
        var helper = command.translations
        command.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                 command.tr.msg("ErrorMessageCaption", "Error"),
                                 function() { command.running = false },
                                 { errorCode: errorCode ? errorCode.errorCode : 0 })
    }

    property Connections _handlerConnections: Connections {
        target: command._requested ? command.handler : null
        ignoreUnknownSignals: true
        function onPhotoCreated() {
            command._requested = false
            command.running = false
        }
        function onErrorOccurred(errorCode) {
            command._requested = false
            command._showError(errorCode)
        }
    }
}
