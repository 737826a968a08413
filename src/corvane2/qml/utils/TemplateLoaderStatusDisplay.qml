import QtQuick 2.15
import controls 1.0 as StandardControls

// Status line of a template loader.
Item {
    id: root

    property var loader: null
    property bool _loadSeen: false
    readonly property int _status: loader ? loader.templateStatus : -1
    readonly property string statusText: {
        switch (_status) {
        case 0: return translator.txt("TxtStatusNoTemplateAvailable", "No template available.")
        case 1: return translator.txt("TxtStatusLoadingTemplate", "Loading template...")
        case 2: return translator.txt("TxtStatusTemplateReady", "Template ready.")
        case 3: return translator.txt("TxtStatusTemplateError", "Failed to load template.")
        }
        return ""
    }

    on_StatusChanged: {
        if (_status === 1)
            _loadSeen = true
    }
    state: _status === 1 ? "StateLoading" : _status === 2 ? (_loadSeen ? "StateLoadingDone" : "StateReady") : ""

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.TemplateLoaderStatusDisplay"
    }
    FontMetrics {
        id: labelMetrics
        font: label.font
    }
    StandardControls.WaitingAnimation {
        objectName: "statusAnimation"
        anchors.bottom: label.top
        width: parent.width
        height: label.height
        visible: root._status === 1
    }
    StandardControls.Label {
        id: label
        objectName: "statusLabel"
        width: parent.width
        height: root.height
        anchors.bottom: parent.bottom
        horizontalAlignment: Text.AlignHCenter
        // Shown where the form's rows would be, on the screen's dark ground.
        color: design.colors.white
        text: root.statusText
    }

    states: [
        State {
            name: "StateLoading"
            // Four lines of the label's font: the label's own implicit height follows its height.
            PropertyChanges { target: label; height: 4 * labelMetrics.height }
        },
        State {
            name: "StateLoadingDone"
            PropertyChanges { target: root; opacity: 0 }
        },
        State {
            name: "StateReady"
            PropertyChanges { target: root; visible: false }
        }
    ]
    transitions: [
        Transition {
            from: "StateLoading"
            to: ""
            NumberAnimation { target: label; property: "height"; duration: 150 }
        },
        Transition {
            from: ""
            to: "StateLoadingDone"
            NumberAnimation { target: root; property: "opacity"; duration: 150 }
        }
    ]
}
