import QtQuick 2.15
import controls 1.0 as StandardControls

// Loading indicator on top of a screen.
Item {
    id: root

    property bool isLoading: false

    visible: isLoading
    z: isLoading ? 100 : -1

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.Loader"
    }
    StandardControls.WaitingAnimation {
        width: parent.width
        height: parent.height * 3 / 5
    }
    StandardControls.Label {
        y: parent.height * 3 / 5
        width: parent.width
        height: parent.height * 2 / 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        text: translator.txt("TxtStatusLoading", "Loading...")
    }
}
