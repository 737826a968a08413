import QtQuick 2.15
import velk.controls 1.0
import "../../utils"

// The command panel of the address book: create, delete, edit and the import and export
// slide-out on the left; "Ok" and "Cancel" on the right in picker mode, where the home, menu
// and back buttons are hidden.
CommandPanelBase {
    id: panel

    property bool pickerMode: false
    property bool hasSelection: false
    property bool externalDriveSupported: true
    property bool importExportOpen: false

    signal createClicked()
    signal deleteClicked()
    signal editClicked()
    signal importExportClicked()
    signal importClicked()
    signal exportClicked()
    signal okClicked()
    signal cancelClicked()

    Component.onCompleted: {
        for (var button of [homeButton, menuButton, backButton])
            button.visible = Qt.binding(function() { return !panel.pickerMode })
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ContactManagementCommandPanel" }
    Translator { id: trImport; translationClassName: "Tavrin.Merivane.App.ImportContacts" }
    Translator { id: trExport; translationClassName: "Tavrin.Merivane.App.ExportContacts" }

    function commandText(key, word) {
        return tr.txt(key, word) + " " + tr.txt("BtnTxtPart", "Participant")
    }

    Column {
        parent: panel.leftPanel
        CommandButton {
            objectName: "createButton"
            text: panel.commandText("CreateBtn", "Create")
            enabled: true
            onClicked: panel.createClicked()
        }
        CommandButton {
            objectName: "deleteButton"
            text: panel.commandText("DeleteBtn", "Delete")
            enabled: panel.hasSelection
            onClicked: panel.deleteClicked()
        }
        CommandButton {
            objectName: "editButton"
            text: panel.commandText("EditBtn", "Edit")
            enabled: panel.hasSelection
            onClicked: panel.editClicked()
        }
        CommandButton {
            objectName: "importExportButton"
            visible: panel.externalDriveSupported
            text: tr.txt("exportImport", "Import\nExport")
            enabled: true
            checked: panel.importExportOpen
            onClicked: panel.importExportClicked()
        }
        CommandButton {
            objectName: "importButton"
            visible: panel.externalDriveSupported && panel.importExportOpen
            text: trImport.txt("ImportCommand", "Import Contacts")
            enabled: true
            onClicked: panel.importClicked()
        }
        CommandButton {
            objectName: "exportButton"
            visible: panel.externalDriveSupported && panel.importExportOpen
            text: trExport.txt("ExportCommand", "Export Contacts")
            enabled: true
            onClicked: panel.exportClicked()
        }
    }

    // In picker mode the shell's buttons are hidden: these take the foot of the right column.
    Column {
        parent: panel.rightPanel
        anchors.bottom: parent.bottom
        CommandButton {
            objectName: "okButton"
            visible: panel.pickerMode
            enabled: panel.hasSelection
            text: tr.txt("GlobalContactManagementImportOk", "Ok")
            onClicked: panel.okClicked()
        }
        CommandButton {
            objectName: "cancelButton"
            visible: panel.pickerMode
            enabled: true
            text: tr.txt("GlobalContactManagementCancel", "Cancel")
            onClicked: panel.cancelClicked()
        }
    }
}
