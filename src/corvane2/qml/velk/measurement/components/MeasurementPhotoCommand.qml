import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// What the two "Take Photo" commands of the measurement screens share: a file name proposed for
// the active project, and the grab of the screen's `screenshotArea`, the video picture with the
// measurement drawn over it.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var handler: _merivane ? _merivane.photoCreationHandler : null
    property var screenShooter: _merivane ? _merivane.screenShooter : null
    property var videoStreamer: _merivane ? _merivane.videoStreamer : null
    property var files: typeof fileSystemHelper !== "undefined" ? fileSystemHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property Item screenshotArea: null
    // False: the operator chooses the file in the file dialog.
    property bool defaultPathEnable: true

    readonly property var _project: stateData && stateData.activeProject
                                    && stateData.activeProject.valid ? stateData.activeProject
                                                                     : null

    text: tr.txt("TakePhoto", "Take Photo")
    icon: typeof design !== "undefined" ? design.icons.newPhoto : null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.TakePhotoFromLiveVideo"
    }

    // The path of the new photo for `mediaSource`'s picture format, then `next`(path); no path
    // when the operator leaves the dialog.
    function choosePath(mediaSource, next) {
        var proposed = handler.generateSimplePhotoFileName(_project, mediaSource)
        var folder = files ? files.extractPath(proposed) : ""
        var name = files ? files.fileNameFromFilePath(proposed) : proposed
        if (defaultPathEnable) {
            next(proposed ? (files ? folder + name : proposed) : "")
            return
        }
        var shown = screens ? screens.show("Input::FileDialogScreen", {
            screenCallback: function(path) { next(path ? String(path) : "") },
            fileSelection: true,
            allowFolderBrowsing: false,
            allowCreateFolder: false,
            initialPath: folder,
            defaultFileName: name
        }) : null
        if (!shown)
            next("")
    }

    // `next`(image) with the grabbed picture, or with null when there is nothing to grab.
    function grab(next) {
        if (!screenshotArea || !screenshotArea.grabToImage(function(result) {
                next(result ? result.image : null)
            })) {
            next(null)
        }
    }

    // Nothing could be grabbed (the screen is no longer shown): no photo, and the operator
    // knows it rather than seeing the run end as if the photo had been taken.
    function grabFailed() {
        messageBox.error(tr.msg("MsgPhotoNotGrabbed",
                                "The picture of the measurement could not be taken. Please try again."),
                         tr.msg("ErrorMessageCaption", "Error"),
                         function() { command.running = false })
    }

    function errorBox(errorCode) {
        var helper = _merivane ? _merivane.translationHelper : null
        messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                         tr.msg("ErrorMessageCaption", "Error"),
                         function() { command.running = false },
                         { errorCode: errorCode ? errorCode.errorCode : 0 })
    }
}
