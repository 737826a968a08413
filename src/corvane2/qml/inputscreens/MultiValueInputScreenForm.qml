import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0 as Controls

// Several labelled values in a scrolling column: each row's label on the left, its input on
// the right, black while acceptable and red while not. Enter or Return in a row asks for OK,
// Escape for Cancel. A screen may add its own items behind each row's input (rowExtras, which
// sees rowIndex).
ScreenBase {
    id: form

    property bool backButtonShown: false
    // Each entry: { rowId, labelText, inputText }.
    property var model: []
    property var validator: null
    property var inputMethodHints: undefined
    property int rowHeight: 50
    property int labelWidth: (rows.width - 1) / 2
    property int inputWidth: (rows.width - 1) / 2 - 16
    property Component rowExtras: null
    property alias commandPanel: commandPanel
    property alias rows: rows
    property alias okButton: okButton
    property alias cancelButton: cancelButton
    property alias leftFirstButton: leftFirstButton

    readonly property int textHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                     | Qt.ImhNoPredictiveText
    readonly property int numberHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                       | Qt.ImhFormattedNumbersOnly

    signal rowFocusChanged(real rowY)
    signal okRequested()
    signal cancelRequested()

    function rowInput(index) {
        var row = rowRepeater.itemAt(index)
        return row ? row.input : null
    }

    function rowText(index) {
        var input = rowInput(index)
        return input ? input.text : ""
    }

    Controls.CommandPanelBase {
        id: commandPanel
        anchors.fill: parent
        // Home, menu and back are hidden on input screens unless a screen shows one.
        Component.onCompleted: {
            homeButton.visible = false
            menuButton.visible = false
            backButton.visible = form.backButtonShown
        }

        Column {
            parent: commandPanel.leftPanel
            z: 2
            Controls.CommandButton { id: leftFirstButton; objectName: "leftFirstButton"; enabled: true; visible: false }
        }
        Column {
            parent: commandPanel.rightPanel
            z: 2
            CommandSlot {}
            Controls.CommandButton { id: okButton; objectName: "okButton"; enabled: true }
            CommandSlot {}
            CommandSlot {}
            Controls.CommandButton { id: cancelButton; objectName: "cancelButton"; enabled: true }
            CommandSlot {}
        }

        Flickable {
            id: rows
            objectName: "rows"
            anchors.fill: parent
            contentHeight: 4 * height
            flickableDirection: Flickable.VerticalFlick
            clip: true

            Column {
                x: 1
                width: rows.width - 1
                Repeater {
                    id: rowRepeater
                    model: form.model
                    Item {
                        id: rowItem
                        property alias input: rowInputItem
                        readonly property int rowIndex: index
                        width: parent.width
                        height: form.rowHeight
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Controls.DialogLabel {
                                width: form.labelWidth
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.labelText
                            }
                            Controls.DialogTextInput {
                                id: rowInputItem
                                objectName: "rowInput" + index
                                width: form.inputWidth
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.inputText === undefined ? "" : modelData.inputText
                                validator: form.validator
                                inputMethodHints: form.inputMethodHints !== undefined
                                                  ? form.inputMethodHints
                                                  : form.validator ? form.numberHints
                                                                   : form.textHints
                                textColor: inputField.acceptableInput ? "black" : "red"
                                onInputAccepted: form.okRequested()
                                onInputCancelled: form.cancelRequested()
                            }
                            Connections {
                                target: rowInputItem.inputField
                                function onActiveFocusChanged() {
                                    if (rowInputItem.inputField.activeFocus)
                                        form.rowFocusChanged(rowItem.y)
                                }
                            }
                            Loader {
                                anchors.verticalCenter: parent.verticalCenter
                                property int rowIndex: rowItem.rowIndex
                                sourceComponent: form.rowExtras
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: "black"
                        }
                    }
                }
            }
        }
    }
}
