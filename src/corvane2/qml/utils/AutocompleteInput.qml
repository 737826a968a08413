import QtQuick 2.15
import controls 1.0 as StandardControls

// Field that opens the autocomplete screen for its column.
Rectangle {
    id: root

    property color textColor: design.controls.dialogLabel.textColor.enabled
    property string caption
    property string currentText
    property string boundColumn
    property string sourceTableName
    property string externalDataSource
    readonly property bool pressed: mouseArea.pressed
    property bool mandatory: false
    property var viewModel: null
    signal referenceChanged(var id)
    signal newAdded(var key)
    signal siblingValueChanged(var value)

    function _isReferenceColumn() {
        return boundColumn.indexOf("_REF") >= 0 || boundColumn.indexOf("_FK") >= 0
    }
    // The content models find rows by their integer roles: bound column and input value.
    readonly property int _roleBoundColumn: 268
    readonly property int _roleInputValue: 262
    function _siblingValue(column) {
        if (!viewModel || typeof viewModel.getValueByRoleValue !== "function")
            return undefined
        return viewModel.getValueByRoleValue(_roleBoundColumn, column, _roleInputValue)
    }
    // Asset number and group of the same reference identify a node together.
    function getComplexKey() {
        var suffixNumber = ".OBJ_AssetNumber"
        var suffixGroup = ".OBJ_Group"
        if (boundColumn.length > suffixNumber.length
                && boundColumn.indexOf(suffixNumber) === boundColumn.length - suffixNumber.length) {
            var base = boundColumn.substring(0, boundColumn.length - suffixNumber.length)
            return { OBJ_AssetNumber: currentText, OBJ_Group: _siblingValue(base + suffixGroup) }
        }
        if (boundColumn.length > suffixGroup.length
                && boundColumn.indexOf(suffixGroup) === boundColumn.length - suffixGroup.length) {
            var reference = boundColumn.substring(0, boundColumn.length - suffixGroup.length)
            return { OBJ_Group: currentText, OBJ_AssetNumber: _siblingValue(reference + suffixNumber) }
        }
        return undefined
    }
    function handleResult(result) {
        if (result === undefined || result === null)
            return
        if (result.isNewObject) {
            var text = String(result.text).trim()
            if (_isReferenceColumn())
                newAdded(text)
            else
                siblingValueChanged(text)
        } else if (!_isReferenceColumn() || result.siblingObject) {
            siblingValueChanged(result.text)
        } else {
            referenceChanged(result.id)
        }
    }
    function showInput(callback) {
        screenManager.show("Input::AutoCompleteScreen", {
            complexKey: getComplexKey(),
            caption: caption,
            currentText: currentText,
            boundColumn: boundColumn,
            sourceTableName: sourceTableName,
            externalDataSource: externalDataSource,
            screenCallback: function(result) {
                root.handleResult(result)
                if (result !== undefined && result !== null && typeof callback === "function")
                    callback()
            }
        })
    }

    color: mandatory ? design.misc.autocompleteInput.backgroundColor.mandatory
                     : pressed ? design.misc.autocompleteInput.backgroundColor.pressed
                               : design.misc.autocompleteInput.backgroundColor.normal

    StandardControls.Label {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        height: parent.height
        color: root.textColor
        text: root.currentText
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: root.showInput()
    }
}
