import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// The photo management of inspections from a measurement screen: the chosen observation slot
// gets the grab of the screen's `screenshotArea`, with the measurement drawn on the picture.
OpenPhotoManagementScreen {
    id: command

    property var screenShooter: _merivane ? _merivane.screenShooter : null
    property Item screenshotArea: null

    hideRightPanel: true

    function photoChosen(result) {
        if (!result) {
            running = false
            return
        }
        if (!screenshotArea || !screenshotArea.grabToImage(function(grabbed) {
                command._store(result, grabbed ? grabbed.image : null)
            })) {
            _store(result, null)
        }
    }

    function _store(result, image) {
        // Nothing grabbed: nothing to store, no photo to wait for, and the operator is told.
        if (!image) {
            messageBox.error(tr.msg("MsgPhotoNotGrabbed",
                                    "The picture of the measurement could not be taken. Please try again."),
                             tr.msg("ErrorMessageCaption", "Error"),
                             function() { command.running = false })
            return
        }
        screenShooter.setImage(image)
        if (_request(result.observation, result.slotNumber, screenShooter))
            Globals.photoTaken(image, "")
    }
}
