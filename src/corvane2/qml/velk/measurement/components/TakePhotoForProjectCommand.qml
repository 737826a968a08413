import QtQuick 2.15
import utils 1.0

// "Take Photo" of a free measurement in a simple project: the grab is written as a project
// photo. The run lasts until the photo is written or its error box is closed.
MeasurementPhotoCommand {
    id: command

    available: _project !== null
    executionEnabled: available

    function run() {
        choosePath(videoStreamer, function(path) {
            if (!path) {
                command.running = false
                return
            }
            command.grab(function(image) {
                if (!image) {
                    command.running = false
                    return
                }
                Globals.measurementPhoto = image
                Globals.photoTaken(image, path)
                command.screenShooter.setImage(image)
                command.handler.createPhotoForProject(command._project, path,
                                                      command.screenShooter)
            })
        })
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onPhotoCreated() { command.running = false }
        function onErrorOccurred(errorCode) { command.errorBox(errorCode) }
    }
}
