import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0
import Tavrin.Database 1.0
import utils.contactmanagement 1.0
import "../utils"
import "../screens/contactmanagementbase"

// Creates or edits one address book entry through the record editor of the data template. The
// participant type is read-only when the list was opened as a picker of one type.
ScreenBase {
    id: screen

    property var record: undefined
    property int objectType: 10
    property bool singleType: false
    property var modelBefore: null
    property var screens: screenManager
    // Run after a save, for the logo of the entry.
    property var additionalSaveAction: null
    readonly property bool isNew: record === undefined || record === null || !record[MetaModels.p_guid]
    readonly property var typeCodes: ["CLI", "CON", "MAN"]
    readonly property alias rows: rowList

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.EditContactScreen" }

    caption: isNew ? tr.txt("CaptionCreate", "Create Contact") : tr.txt("CaptionEdit", "Edit Contact")

    function loadRecord() { MetaModels.initEditModel(record) }
    onRecordChanged: loadRecord()
    onObjectTypeChanged: loadRecord()
    // The participant models put a blank record into the editor when their template changes;
    // their own handlers were connected first and have run when these run.
    Connections {
        target: MetaModels
        function onTemplateIdChanged() { screen.loadRecord() }
    }
    Connections {
        target: MetaModels.templateLoader
        function onTemplateStatusChanged() { screen.loadRecord() }
    }
    Component.onCompleted: loadRecord()

    function rowOf(column) {
        var model = MetaModels.editContactModel
        for (var i = 0; i < model.rowCount(); ++i)
            if (model.data(model.index(i, 0), GlobalMetaRecordModel.RoleBoundColumn) === column)
                return i
        return -1
    }

    function setValue(column, value) {
        var row = rowOf(column)
        if (row < 0)
            return false
        var model = MetaModels.editContactModel
        return model.setData(model.index(row, 0), value, GlobalMetaRecordModel.RoleInputValue)
    }

    function save() {
        var edited = MetaModels.editContactModel.getRecord()
        if (isNew)
            MetaModels.createRecord(edited)
        else
            MetaModels.updateModelsAfterEdit(modelBefore, edited)
        if (additionalSaveAction)
            additionalSaveAction(edited)
        screens.close()
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent

        Column {
            parent: panel.leftPanel
            CommandButton {
                objectName: "saveButton"
                text: screen.isNew ? tr.txt("CreateContact", "Create contact")
                                   : tr.txt("SaveContact", "Save contact")
                enabled: true
                onClicked: screen.save()
            }
            CommandButton {
                objectName: "cancelButton"
                text: tr.txt("Cancel", "Cancel")
                enabled: true
                onClicked: screen.screens.close()
            }
        }

        ListView {
            id: rowList
            anchors.fill: parent
            clip: true
            model: MetaModels.editContactModel
            delegate: Row {
                id: editorRow
                objectName: "editor_" + model.modelData_BoundColumn
                readonly property bool isType: model.modelData_BoundColumn === "P_Type"
                height: 44
                spacing: 8
                Text {
                    width: 260
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    color: "#c0c0c0"
                    text: model.modelData_ColumnCaption !== undefined ? model.modelData_ColumnCaption : ""
                }
                Rectangle {
                    visible: !editorRow.isType
                    width: 420
                    height: 36
                    color: "#404040"
                    TextInput {
                        objectName: "input_" + model.modelData_BoundColumn
                        anchors.fill: parent
                        anchors.margins: 6
                        color: "white"
                        text: model.modelData_InputValue !== undefined && model.modelData_InputValue !== null
                              ? model.modelData_InputValue : ""
                        onEditingFinished: model.modelData_InputValue = text
                    }
                }
                Repeater {
                    model: editorRow.isType ? screen.typeCodes : []
                    Rectangle {
                        objectName: "type_" + modelData
                        readonly property bool chosen: MetaModels.editContactModel.getRecord()[MetaModels.p_type] === modelData
                        visible: !screen.singleType || chosen
                        width: 136
                        height: 36
                        color: chosen ? "#4a6a9a" : "#404040"
                        Text {
                            anchors.centerIn: parent
                            color: "white"
                            text: MetaModels.templateParticipantStringMap[modelData]
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !screen.singleType
                            onClicked: screen.setValue("P_Type", modelData)
                        }
                    }
                }
            }
        }
    }
}
