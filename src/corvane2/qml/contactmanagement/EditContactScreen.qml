import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0
import Tavrin.Database 1.0
import utils.contactmanagement 1.0
import "../utils"
import "../screens/contactmanagementbase"

// Creates or edits one address book entry in the editor rows of the data template: lists,
// mandatory marks, the logo picker. The participant type is read-only when the list was opened
// as a picker of one type.
ScreenBase {
    id: screen

    property var record: undefined
    property int objectType: 10
    property bool singleType: false
    property var modelBefore: null
    property var screens: screenManager
    property var messageBox: typeof MessageBox !== "undefined" ? MessageBox : null
    // Set by a logo chosen in the form: copies it into the logo folder once the entry is saved.
    property var additionalLogoSaveAction: null
    readonly property bool isNew: record === undefined || record === null || !record[MetaModels.p_guid]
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
    // The screen is cached: a logo chosen and then cancelled must not be copied by the next
    // entry's save.
    function deinit() {
        additionalLogoSaveAction = null
    }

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

    // In single-type mode the type stays as the picker opened it.
    function allowedTypes() {
        if (!singleType)
            return undefined
        var type = MetaModels.editContactModel.getRecord()[MetaModels.p_type]
        return type ? [type] : []
    }

    // The first mandatory row left empty; -1 if none.
    function invalidRow() {
        var model = MetaModels.editContactModel
        for (var i = 0; i < model.rowCount(); ++i) {
            var index = model.index(i, 0)
            var type = model.data(index, GlobalMetaRecordModel.RoleInputType)
            var value = model.data(index, GlobalMetaRecordModel.RoleInputValue)
            if (type && type.mandatory === true
                    && (value === undefined || value === null || String(value).trim() === ""))
                return i
        }
        return -1
    }

    function save() {
        // An editor still open hands its text over first.
        screen.forceActiveFocus()
        var invalid = invalidRow()
        if (invalid >= 0) {
            rowList.positionViewAtIndex(invalid, ListView.Contain)
            var model = MetaModels.editContactModel
            var caption = model.data(model.index(invalid, 0), GlobalMetaRecordModel.RoleColumnCaption)
            messageBox.warning(tr.msg("MandatoryFieldMessage", "Please fill in the mandatory field: %1")
                                       .arg(caption === undefined || caption === null ? "" : caption),
                               tr.msg("InvalidFieldCaption", "Contact not saved"))
            return
        }
        // The logo first: an entry is never stored naming a logo that is not in the folder.
        if (typeof additionalLogoSaveAction === "function" && !additionalLogoSaveAction()) {
            messageBox.error(tr.msg("LogoNotCopiedMessage",
                                    "The logo file could not be copied into the logo folder. The contact was not saved."),
                             tr.msg("InvalidFieldCaption", "Contact not saved"))
            return
        }
        additionalLogoSaveAction = null
        var edited = MetaModels.editContactModel.getRecord()
        if (isNew)
            MetaModels.createRecord(edited)
        else
            MetaModels.updateModelsAfterEdit(modelBefore, edited)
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

        // Between the command columns.
        ListView {
            id: rowList
            objectName: "contactRows"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: MetaModels.editContactModel
            property bool displayOptional: true
            delegate: ObjectContentListItem {
                objectName: "editor_" + model.modelData_BoundColumn
                listItemButtonEnabled: false
                allowedComboBoxValueHack: model.modelData_BoundColumn === "P_Type"
                                          ? screen.allowedTypes() : undefined
                onEnsureVisibility: rowList.positionViewAtIndex(index, ListView.Contain)
            }
        }
    }
}
