import QtQuick 2.15

// Starts a video of the active simple project, under the generated name or one the operator
// picks in the file dialog.
RecordingCommand {
    id: command

    property bool defaultPathEnable: true
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var files: typeof fileSystemHelper !== "undefined" ? fileSystemHelper : null
    readonly property var _project: stateData && stateData.activeProject
                                    && stateData.activeProject.valid ? stateData.activeProject : null
    readonly property bool _simple: stateData !== null && stateData.simpleProjectActive === true

    tr.translationClassName: "Tavrin.Merivane.App.StartSimpleVideoRecordingCommand"
    text: tr.txt("StartRecording", "Start Recording")
    icon: typeof design !== "undefined" ? design.icons.startVideoRecording : null
    available: _project !== null && _simple
    executionEnabled: _project !== null && _simple && handlerIdle

    function run() {
        checkPressure(_start)
    }

    function _start() {
        var fullName = handler.generateSimpleVideoFileName(_project, recorder)
        if (!fullName || !files) {
            running = false
            return
        }
        var folder = files.extractPath(fullName)
        var name = files.fileNameFromFilePath(fullName)
        if (defaultPathEnable) {
            // The folder comes with its closing separator.
            _fileChosen(folder + (folder.endsWith("/") ? "" : "/") + name)
            return
        }
        var shown = screens ? screens.show("Input::FileDialogScreen", {
            screenCallback: command._fileChosen, fileSelection: true, allowFolderBrowsing: false,
            allowExistingOnly: false, initialPath: folder, defaultFileName: name
        }) : false
        if (!shown)
            running = false
    }

    function _fileChosen(filePath) {
        if (filePath === undefined || filePath === null || filePath === "") {
            running = false
            return
        }
        handler.createVideoForProject(_project, filePath, recorder)
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onErrorOccurred(errorCode) {
            command.showError(errorCode, function() { command.running = false })
        }
        function onVideoCreated() { command.running = false }
    }
}
