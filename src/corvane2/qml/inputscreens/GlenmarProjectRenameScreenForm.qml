import QtQuick 2.15
import velk.controls 1.0 as Controls
import "../utils"

// The three parts of a customer-variant project name and the full name they make. The rename
// controller derives from this form (or is handed in as controller): it validates each part,
// accepts and cancels.
ValueInputScreenForm {
    id: form

    property var controller: form
    readonly property string fullName: prefixRow.input.text + "_" + middleRow.input.text + "_"
                                       + suffixRow.input.text

    singleRow: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectRenameComplexName" }

    component PartRow: Item {
        id: partRow
        property alias labelText: partLabel.text
        property alias input: partInput
        property bool valid: true
        signal edited()
        width: form.rowArea.width
        height: form.rowHeight
        Controls.DialogLabel {
            id: partLabel
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.width / 2 - 16
        }
        Controls.DialogTextInput {
            id: partInput
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.width / 2 - 16
            border.width: partRow.valid ? 1 : 2
            border.color: partRow.valid ? "#cccccc" : "#ff0000"
            onTextChanged: partRow.edited()
            onInputAccepted: form.controller.acceptAction()
            onInputCancelled: form.controller.cancelAction()
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
    }

    // One column in the row area: rows each given the row area as parent came in reverse order.
    Column {
        parent: form.rowArea
        width: form.rowArea.width

        PartRow {
            id: prefixRow
            labelText: tr.txt("TxtProjectPrefixV2", "Postal Code")
            valid: form.controller.prefixValid
            onEdited: form.controller.validatePrefix()
        }
        PartRow {
            id: middleRow
            labelText: tr.txt("TxtProjectMiddleV2", "Address")
            valid: form.controller.middleValid
            onEdited: form.controller.validateMiddle()
            Component.onCompleted: input.text = "Glenmar"
        }
        PartRow {
            id: suffixRow
            labelText: tr.txt("TxtProjectNameV2", "Project Name")
            valid: form.controller.suffixValid
            onEdited: form.controller.validateSuffix()
        }
        Item {
            id: fullRow
            width: form.rowArea.width
            height: form.rowHeight
            Controls.DialogLabel {
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: parent.width / 2 - 16
                text: tr.txt("TxtFullProjectName", "Full Project Name")
            }
            Rectangle {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: parent.width / 2 - 16
                height: 40
                color: "#f0f0f0"
                border.color: "#cccccc"
                Text {
                    objectName: "fullName"
                    anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
                    color: "#666666"
                    font.pixelSize: 16
                    text: form.fullName
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
        }
    }

    property alias prefixInput: prefixRow.input
    property alias middleInput: middleRow.input
    property alias suffixInput: suffixRow.input
}
