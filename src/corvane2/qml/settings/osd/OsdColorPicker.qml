import QtQuick 2.15
import utils 1.0 as Utils

// The shell's colour picker with its title above the colours; no colour is the overlay's
// invalid colour.
Utils.ColorPicker {
    id: picker
    property string title: ""
    headerDelegate: Text { text: picker.title; font.pixelSize: 16 }
    Component.onCompleted: {
        if (typeof VideoOverlayElementListModel !== "undefined" && VideoOverlayElementListModel)
            nullColor = VideoOverlayElementListModel.invalidColor
    }
}
