import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// "Take Photo" of simple projects: a project photo from the live video under the name the photo
// handler proposes, or one chosen in the file dialog.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var handler: _merivane ? _merivane.photoCreationHandler : null
    property var videoStreamer: _merivane ? _merivane.videoStreamer : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property bool defaultPathEnable: true
    readonly property bool _simpleProject: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true
                                           && stateData.simpleProjectActive === true

    property Translator tr: Translator { translationClassName: "Tavrin.Merivane.App.TakePhotoFromLiveVideo" }

    text: tr.txt("TakePhoto", "Take Photo")
    icon: typeof design !== "undefined" ? design.icons.newPhoto : null
    executionEnabled: _simpleProject && handler !== null
    available: _simpleProject

    function _take(path) {
        if (!path) {
            running = false
            return
        }
        handler.createPhotoForProject(stateData.activeProject, path, videoStreamer)
        Globals.photoTaken(null, path)
    }

    function run() {
        var proposed = handler.generateSimplePhotoFileName(stateData.activeProject, videoStreamer)
        if (defaultPathEnable || !screens) {
            _take(proposed)
            return
        }
        var folder = proposed.substring(0, proposed.lastIndexOf("/") + 1)
        var name = proposed.substring(proposed.lastIndexOf("/") + 1)
        var shown = screens.show("Input::FileDialogScreen", {
            fileSelection: true,
            allowFolderBrowsing: false,
            allowExistingOnly: false,
            initialPath: folder,
            defaultFileName: name,
            screenCallback: function(paths) {
                command._take(paths && paths.length > 0 ? String(paths[0]) : "")
            }
        })
        if (!shown)
            running = false
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onPhotoCreated() { command.running = false }
        function onErrorOccurred(errorCode) {
            var helper = command._merivane ? command._merivane.translationHelper : null
            command.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                     command.tr.msg("ErrorMessageCaption", "Error"),
                                     function() { command.running = false },
                                     { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }
}
