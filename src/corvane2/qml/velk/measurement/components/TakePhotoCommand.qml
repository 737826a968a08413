import QtQuick 2.15
import utils 1.0

// "Take Photo" of a measurement for an observation being entered: the grab becomes the
// measurement photo that the next new observation takes; no file is written here.
MeasurementPhotoCommand {
    id: command

    available: _project !== null && !stateData.simpleProjectActive
    executionEnabled: available

    function run() {
        choosePath(screenShooter, function(path) {
            if (!path) {
                command.running = false
                return
            }
            command.grab(function(image) {
                if (!image) {
                    command.grabFailed()
                    return
                }
                Globals.photoTaken(image, path)
                command.running = false
            })
        })
    }
}
