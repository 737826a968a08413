import QtQuick 2.15
import "../utils"

// The edit button of a project form's comment, study and summary rows: the text is written on
// the memo screen, within the row's length, and its result becomes the row's value.
ListItemButton {
    id: button

    // The row's model entry; the button shows only while the form is edited.
    property var rowModel: null
    property bool editMode: false
    property var screens: typeof screenManager !== "undefined" ? screenManager : null

    readonly property bool memoRow: rowModel !== null
                                    && (rowModel.modelData_isComment === true
                                        || rowModel.modelData_isStudy === true
                                        || rowModel.modelData_isSummary === true)

    objectName: "memoEditButton"
    visibilityCondition: memoRow && editMode
    visible: visibilityCondition
    icon: typeof design !== "undefined" ? design.icons.editButton64.enabled : ""
    onClickedAction: function() { button.openMemo() }

    function maximumLength() {
        var type = rowModel.modelData_InputType
        return type && type.maximumTextLength > 0 ? type.maximumTextLength : 32767
    }

    function openMemo() {
        var value = rowModel.modelData_InputValue
        var caption = rowModel.modelData_ColumnCaption
        var shown = screens ? screens.show("Input::MemoInputScreen", {
            caption: caption === undefined || caption === null ? "" : String(caption),
            defaultText: value === undefined || value === null ? "" : String(value),
            maxCharacters: maximumLength(),
            screenCallback: function(result) { button.memoWritten(result) }
        }) : null
        if (!shown)
            console.warn("The memo input did not open")
    }

    function memoWritten(result) {
        if (result === undefined || result === null)
            return
        // Cancel hands back the text as it was: the form stays unchanged.
        var text = String(result)
        var current = rowModel.modelData_InputValue
        if (text !== (current === undefined || current === null ? "" : String(current)))
            rowModel.modelData_InputValue = text
    }
}
