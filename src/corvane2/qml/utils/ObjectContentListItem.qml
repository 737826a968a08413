import QtQuick 2.15
import controls 1.0 as StandardControls

// One row of an object form: caption on the left half, the field's editor on the right half.
Rectangle {
    id: root

    property alias inputDelegate: delegate
    readonly property bool inputFocus: delegate.activeFocus
    property alias listItemButton: listItemButtonPlace
    property alias inputDelegateRight: inputDelegateRightPlace
    property string captionText: model.modelData_ColumnCaption !== undefined && model.modelData_ColumnCaption !== null
                                 ? model.modelData_ColumnCaption : ""
    property bool listItemButtonEnabled: true
    property bool projectEdition: false
    property string viewName
    property var allowedComboBoxValueHack
    property var showAutocompleteFun: null
    signal inputDelegateClicked()
    signal ensureVisibility()
    signal fieldEdited(string boundColumn, var value)

    readonly property var _inputType: model.modelData_InputType !== undefined ? model.modelData_InputType : null
    readonly property bool _mandatory: model.modelData_Mandatory !== undefined && model.modelData_Mandatory !== null
                                       ? model.modelData_Mandatory === true
                                       : (_inputType !== null && _inputType.mandatory === true)
    readonly property string _boundColumn: model.modelData_BoundColumn !== undefined && model.modelData_BoundColumn !== null
                                           ? String(model.modelData_BoundColumn)
                                           : (_inputType && _inputType.boundColumn ? String(_inputType.boundColumn) : "")
    readonly property bool _valid: model.modelData_ValidationResult === undefined
                                   || model.modelData_ValidationResult === 0
    readonly property bool _displayOptional: root.ListView.view && root.ListView.view.displayOptional !== undefined
                                             ? root.ListView.view.displayOptional === true : true
    readonly property bool _shown: _mandatory || _displayOptional
    readonly property bool _renameColumn: ["OBJ_FromNode_REF", "OBJ_ToNode_REF",
                                           "OBJ_FromNode_REF.OBJ_AssetNumber",
                                           "OBJ_ToNode_REF.OBJ_AssetNumber"].indexOf(_boundColumn) >= 0
    readonly property bool _clearColumn: ["INS_CleanedDate", "INS_Operator_REF",
                                          "INS_Equipment_REF"].indexOf(_boundColumn) >= 0
    property bool _writing: false

    function _roleValue() {
        return model.modelData_InputValue
    }
    function _rename() {
        delegate.openRename(model.modelData_NameValue !== undefined && model.modelData_NameValue !== null
                            ? String(model.modelData_NameValue) : "", undefined,
                            translator.txt("TxtInputDelegateRenameNode", "Rename the node"))
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    height: !_shown ? 0 : Math.max(design.misc.listItem.height, delegate.height)
    opacity: _shown ? 1 : 0
    enabled: _shown
    clip: true
    state: delegate.editorState
    color: _mandatory ? design.colors.strangeYellow
                      : index % 2 === 0 ? design.misc.listItem.backgroundColor.normal
                                        : design.misc.listItem.backgroundColor.normal2

    onStateChanged: {
        if (state === "StateExpanded" && delegate.policyEnabled)
            root.ensureVisibility()
    }
    // An open list closes when the operator goes on to another row; typing into an editable
    // list moves the focus into the list itself, which keeps it open.
    readonly property bool _listFocus: delegate.editorKind === "list" && delegate.editor !== null
                                       && delegate.editor.activeFocus === true
    readonly property bool _focusInRow: activeFocus || _listFocus
    on_FocusInRowChanged: {
        if (!_focusInRow && delegate.editorKind === "list" && state === "StateExpanded")
            delegate.collapse()
    }

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.ObjectContentListItem"
    }

    // A press makes the row current and passes on to the controls below.
    MouseArea {
        anchors.fill: parent
        z: 10
        enabled: delegate.policyEnabled
        propagateComposedEvents: true
        onPressed: {
            root.forceActiveFocus()
            if (root.ListView.view)
                root.ListView.view.currentIndex = index
            mouse.accepted = false
        }
    }

    StandardControls.Label {
        id: caption
        objectName: "caption"
        x: 20
        width: root.width / 2 - 40
        height: 60
        font.pixelSize: design.misc.listItem.fontSize
        font.bold: root._mandatory
        font.family: root._mandatory ? font_SemiBold.name : font_Regular.name
        color: root._valid ? design.controls.dialogLabel.textColor.enabled
                           : design.controls.dialogLabel.textColor.error
        text: root.captionText + (root._mandatory ? " *" : "")
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (root.state === "StateExpanded")
                    delegate.collapse()
                else
                    delegate.expand()
            }
        }
    }

    Rectangle {
        anchors.fill: delegate
        color: "#fafafa"
        visible: !delegate.policyEnabled
    }

    InputDelegate {
        id: delegate
        objectName: "inputDelegate"
        x: root.width / 2
        width: Math.max(0, rightButtons.x - x - 20)
        inputType: root._inputType
        displayFormat: model.modelData_DisplayFormat !== undefined ? model.modelData_DisplayFormat
                                                                 : (root._inputType ? root._inputType.displayFormat : null)
        inputEnabled: model.modelData_InputEnabled === true
        mandatory: root._mandatory
        boundColumn: root._boundColumn
        allowedComboBoxValueHack: root.allowedComboBoxValueHack
        unitVisible: root._inputType !== null && !!root._inputType.unit
        viewModel: root.ListView.view ? root.ListView.view.model : null
        jobObject: typeof screenController !== "undefined" && screenController ? screenController.jobObject : null
        inputValue: model.modelData_InputValue
        extraValue: model.modelData_InputValue
        onInputValueChanged: {
            if (root._writing || inputValue === root._roleValue())
                return
            root._writing = true
            // What the editor fills in itself leaves an untouched form untouched.
            var form = automaticInput && root.ListView.view ? root.ListView.view.model : null
            var untouched = form !== null && form.dataModified === false
            model.modelData_InputValue = inputValue
            if (untouched)
                form.dataModified = false
            root._writing = false
            root.fieldEdited(root._boundColumn, inputValue)
        }
        onNewObjectReferenceChanged: model.modelData_NewObjectReference = newObjectReference
        onDateChosen: {
            if (policyEnabled)
                model.modelData_InputValue = date
        }
        onNameChosen: model.modelData_NameValue = name
        onShowAutocompleteFunChanged: root.showAutocompleteFun = showAutocompleteFun
        onEnsureVisibility: root.ensureVisibility()

        MouseArea {
            anchors.fill: parent
            enabled: root.projectEdition && delegate.editorKind === "participant"
            onClicked: root.inputDelegateClicked()
        }
    }

    Row {
        id: rightButtons
        anchors.right: parent.right
        // The clear button stands 10 from the edge.
        anchors.rightMargin: root._clearColumn ? 10 : 0
        anchors.top: parent.top
        layoutDirection: Qt.RightToLeft

        // Empty, the place takes no room: a 60 wide strip would stand empty on every row and keep
        // the link button from showing.
        Item {
            id: inputDelegateRightPlace
            width: visible ? 60 : 0
            height: 60
            visible: children.length > 0
        }
        Item {
            id: listItemButtonPlace
            // The link button of the row's column, or a button a form puts here for its own
            // rows: at most one shows.
            readonly property bool anyShown: {
                for (var i = 0; i < children.length; ++i) {
                    if (children[i].visibilityCondition === true)
                        return true
                }
                return false
            }
            width: root.listItemButtonEnabled && anyShown ? 60 : 0
            height: 60
            enabled: delegate.policyEnabled

            MeasurementButton {
                id: linkButton
                objectName: "linkButton_" + root._boundColumn
                visible: root.listItemButtonEnabled && visibilityCondition
                boundColumn: root._boundColumn
                viewName: root.viewName
                listModel: root.ListView.view ? root.ListView.view.model : null
                currentValue: model.modelData_InputValue
                referenceId: model.modelData_RefId
                inputDelegate: delegate
                showAutocompleteFun: root.showAutocompleteFun
            }
        }
        ListItemButton {
            objectName: "clearButton"
            visible: root._clearColumn
            width: visible ? 60 : 0
            icon: design.icons.deleteButton.disabled
            onClickedAction: function() {
                if (root._boundColumn === "INS_CleanedDate")
                    model.modelData_InputValue = ""
                else
                    model.modelData_NewObjectReference = ""
            }
        }
        ListItemButton {
            objectName: "renameButton"
            visible: root._renameColumn && root.projectEdition && root.listItemButtonEnabled
            width: visible ? 60 : 0
            icon: delegate.policyEnabled ? design.icons.editButton64.enabled : design.icons.editButton64.disabled
            mouseEnabled: delegate.policyEnabled
            onClickedAction: function() { root._rename() }
        }
        StandardControls.Label {
            objectName: "unitLabel"
            visible: (root._boundColumn === "OBJ_Size1" || root._boundColumn === "OBJ_Size2")
                     && root._inputType !== null && !!root._inputType.unit
                     && root.captionText.indexOf(root._inputType.unit) < 0 && !delegate.editorShowsUnit
            width: visible ? implicitWidth + 45 : 0
            height: 60
            text: root._inputType && root._inputType.unit ? root._inputType.unit : ""
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: design.misc.listItem.separator.color
    }
    Rectangle {
        x: root.width / 2 - 1
        width: 1
        height: parent.height
        color: design.misc.listItem.separator.color
    }
}
