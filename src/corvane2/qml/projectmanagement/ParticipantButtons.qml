import QtQuick 2.15
import "../utils"

// The address book link and the delete button of a project form's participant row, put into
// the row's two button places. The delete button shows while the row holds a stored record.
Item {
    id: buttons

    property int kind: -1
    property var row: null
    property var record: null
    property bool editMode: false
    readonly property bool hasRecord: record !== undefined && record !== null
                                      && !!record[":p_pk"]
    signal linkClicked()
    signal deleteClicked()

    ListItemButton {
        objectName: "participantLinkButton"
        parent: buttons.kind >= 0 && buttons.row ? buttons.row.listItemButton : null
        visibilityCondition: buttons.kind >= 0
        visible: visibilityCondition
        icon: typeof design !== "undefined" ? design.icons.contactManagement.enabled : ""
        onClickedAction: function() { buttons.linkClicked() }
    }
    ListItemButton {
        objectName: "participantDeleteButton"
        // Only while it shows: the row's right place takes room for any button it holds, and
        // would stand empty beside the link button.
        parent: buttons.kind >= 0 && buttons.row && shown ? buttons.row.inputDelegateRight : null
        readonly property bool shown: buttons.editMode && buttons.hasRecord
        visible: shown
        icon: typeof design !== "undefined" ? design.icons.deleteButton.enabled : ""
        onClickedAction: function() { buttons.deleteClicked() }
    }
}
