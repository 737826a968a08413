import QtQuick 2.15
import controls 1.0 as StandardControls
import velk.controls 1.0 as Controls

// The typed text over the list of existing keys that begin with it; OK and Cancel on the right,
// delete and delete all on the left.
ValueInputScreenForm {
    id: form

    property alias textInput: field
    property alias autocompleteList: list
    property alias captionLabel: captionText
    property alias deleteButton: deleteOne
    property alias deleteAllButton: deleteAll
    property string selectedItemId: ""
    property string selectedItemName: ""

    singleRow: false

    Column {
        parent: form.leftColumn
        z: 2
        Controls.CommandButton { id: deleteOne; objectName: "deleteButton"; enabled: true }
        Controls.CommandButton { id: deleteAll; objectName: "deleteAllButton"; enabled: true }
    }

    Item {
        parent: form.rowArea
        width: form.rowArea.width
        height: design.misc.autocompleteScreen.autocompleteField.height
        Controls.DialogLabel {
            id: captionText
            objectName: "captionLabel"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.width / 2 - 16
        }
        Controls.DialogTextInput {
            id: field
            objectName: "autocompleteText"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: parent.width / 2 - 16
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
    }

    Rectangle {
        parent: form.rowArea
        width: form.rowArea.width
        height: form.height - design.misc.autocompleteScreen.autocompleteField.height
        color: "white"
        StandardControls.ListView {
            id: list
            objectName: "autocompleteList"
            anchors.fill: parent
            clip: true
            delegate: Rectangle {
                objectName: "autocompleteOption" + index
                width: list.width
                height: design.misc.autocompleteScreen.autocompleteOption.height
                // The pick is kept as text; the favourite remarks number their rows.
                color: String(model.modelData_Id) === form.selectedItemId
                       ? design.colors.markedListItemBackground : "white"
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
                    font.pointSize: design.misc.listItem.fontSize
                    text: model.modelData_Name
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#cccccc" }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        // The pick first: the text change that follows keeps it.
                        form.selectedItemId = model.modelData_Id
                        form.selectedItemName = model.modelData_Name
                        field.text = model.modelData_Name
                    }
                }
            }
        }
    }
}
