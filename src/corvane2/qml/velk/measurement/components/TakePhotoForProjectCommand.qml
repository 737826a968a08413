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
                    command.grabFailed()
                    return
                }
                Globals.measurementPhoto = image
                Globals.photoTaken(image, path)
                command.screenShooter.setImage(image)
                // The handler is shared: its answers are this command's only while its request
                // runs.
                command._requested = true
                var refusal = command.handler.createPhotoForProject(command._project, path,
                                                                    command.screenShooter)
                if (refusal && !refusal.isNoError && command._requested) {
                    command._requested = false
                    command.errorBox(refusal)
                }
            })
        })
    }
    property bool _requested: false

    property Connections _handlerConnections: Connections {
        target: command._requested ? command.handler : null
        ignoreUnknownSignals: true
        function onPhotoCreated() {
            command._requested = false
            command.running = false
        }
        function onErrorOccurred(errorCode) {
            command._requested = false
            command.errorBox(errorCode)
        }
    }
}
