import QtQuick 2.15
import Tavrin.Database 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import utils.contactmanagement 1.0
import "../utils"
import "../screens/contactmanagementbase"

// The global address book: clients, contractors and managers in three tabs, with create, edit,
// delete, import from and export to a USB drive. Opened by a project property screen with an
// active tab it is a picker: "Ok" hands the selected record back as the screen's result.
ScreenBase {
    id: screen

    property int activeTab: -1
    property bool projectParticipantSelectionInProgress: false
    // Import and export need the unit's access to external drives.
    property bool externalDriveSupported: typeof merivane === "undefined" || !merivane
                                          || !merivane.appFeatures
                                          || merivane.appFeatures.externalDriveAccessSupported
    property int currentTab: activeTab >= 0 ? activeTab : 0
    property var selectedRecord: undefined
    property bool importExportOpen: false
    property var screens: screenManager
    property var messageBox: typeof MessageBox !== "undefined" ? MessageBox : null
    property var device: typeof Velk !== "undefined" ? Velk : null
    readonly property var currentModel: MetaModels.globalModels[currentTab]
    readonly property var typeCodes: ["CLI", "CON", "MAN"]
    property alias importDialog: importDialog
    property alias exportDialog: exportDialog
    property alias contactImport: contactImport
    readonly property alias list: participantList

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ContactManagementScreen" }
    Translator { id: trTab; translationClassName: "Tavrin.Merivane.App.ParticipantTabDescription" }
    Translator { id: trImport; translationClassName: "Tavrin.Merivane.App.ImportContacts" }
    Translator { id: trExport; translationClassName: "Tavrin.Merivane.App.ExportContacts" }

    caption: tr.txt("Caption", "Contact Management")

    function enterScreen() {
        // The import and export buttons start folded, also after an import or export.
        importExportOpen = false
        MetaModels.init()
        participantList.selectedKey = MetaModels.lastSelectedRecordKey
    }
    function enter() { enterScreen() }
    // The screen is kept between uses: a picker opens on its own tab, and nothing chosen in an
    // earlier use is handed back.
    function init() {
        if (activeTab >= 0)
            currentTab = activeTab
        selectedRecord = undefined
        participantList.currentIndex = -1
    }

    function showTab(tab) {
        if (activeTab >= 0)
            return
        currentTab = tab
        participantList.currentIndex = -1
        selectedRecord = undefined
        participantList.reselect()
    }

    // Opened on one tab, the list keeps its entries to that type.
    function editScreenProperties(record) {
        return { record: record, objectType: MetaModels.recordObjectType(record),
                 singleType: activeTab >= 0, modelBefore: currentModel }
    }

    function createContact() {
        screens.show("ContactManagement::EditContactScreen",
                     editScreenProperties(MetaModels.globalClients.newRecord(currentTab)))
    }

    function editContact() {
        if (selectedRecord !== undefined)
            screens.show("ContactManagement::EditContactScreen", editScreenProperties(selectedRecord))
    }

    function deleteContact() {
        var model = selectedRecord !== undefined ? MetaModels.determineGlobalModel(selectedRecord)
                                                 : null
        if (!model)
            return
        model.remove(selectedRecord)
        selectedRecord = undefined
        participantList.currentIndex = -1
    }

    function writeFailed() {
        if (contactImport.running) {
            contactImport.targetFailed()
            return
        }
        if (messageBox) {
            messageBox.error(tr.txt("AddressBookFailedMessage",
                                    "The address book could not be read or changed."),
                             tr.txt("WriteFailedCaption", "Contact Management"))
        }
    }

    function pick() {
        if (selectedRecord === undefined)
            return
        result = selectedRecord
        screens.close()
    }

    // The file dialog answers with a path or a list of them.
    function firstPath(paths) {
        var path = Array.isArray(paths) ? (paths.length > 0 ? paths[0] : "") : paths
        return path === undefined || path === null ? "" : String(path)
    }

    // The command asks for the confirmation, then opens the file dialog on the drive.
    function importContacts() {
        importDialog.execute()
    }

    function exportContacts() {
        exportDialog.execute()
    }

    UsbDriveFileDialog {
        id: importDialog
        msgBoxText: trImport.txt("ConfirmationMessage", "To proceed, press Ok and select the desired contact database in your USB storage device.")
        msgBoxCaption: trImport.txt("ConfirmationCaption", "Confirmation required")
        fileSelection: true
        disallowBrowsingUp: true
        nameFilters: ["*.db3", "*.dat"]
        allowedExtensions: ["db3", "dat"]
        // The import ends the drive access when it finishes.
        fileDialogCallback: function(paths) {
            var path = screen.firstPath(paths)
            if (path !== "")
                contactImport.start(path)
            else
                importDialog.onUSBAccessFinalized()
        }
    }

    UsbDriveFileDialog {
        id: exportDialog
        msgBoxText: trExport.txt("ConfirmationMessage", "Do you want to export global contact database to external drive?")
        msgBoxCaption: trExport.txt("ConfirmationCaption", "Confirmation required")
        fileSelection: false
        allowCreateFolder: true
        exportMode: true
        fileDialogCallback: function(paths) {
            var destination = screen.firstPath(paths)
            if (destination === ""
                    || !device.setting.exportUserContactBookCheckPrecondiction(destination)) {
                exportDialog.onUSBAccessFinalized()
                return
            }
            // The export screen releases the drive when the copy has ended.
            screens.show("ContactManagement::ContactsExportScreen",
                         { destination: destination, usbAccess: exportDialog })
        }
    }

    ContactImport {
        id: contactImport
        targets: MetaModels.globalModels
        messageBox: screen.messageBox
        logoImporter: typeof ContactLogoImporter !== "undefined" ? ContactLogoImporter : null
        uiHelper: screen.device ? screen.device.uiHelper : null
        onFinished: {
            importDialog.onUSBAccessFinalized()
            MetaModels.reloadGlobalModels()
        }
    }

    ContactManagementCommandPanel {
        id: panel
        anchors.fill: parent
        pickerMode: screen.projectParticipantSelectionInProgress
        hasSelection: screen.selectedRecord !== undefined
        externalDriveSupported: screen.externalDriveSupported
        importExportOpen: screen.importExportOpen
        onCreateClicked: screen.createContact()
        onDeleteClicked: screen.deleteContact()
        onEditClicked: screen.editContact()
        onImportExportClicked: screen.importExportOpen = !screen.importExportOpen
        onImportClicked: screen.importContacts()
        onExportClicked: screen.exportContacts()
        onOkClicked: screen.pick()
        onCancelClicked: screen.screens.close()

        // Between the command columns.
        Item {
            anchors.fill: parent

            Row {
                id: tabBar
                height: 48
                enabled: screen.activeTab < 0
                Repeater {
                    model: 3
                    Rectangle {
                        objectName: "tab" + index
                        visible: screen.activeTab < 0 || screen.activeTab === index
                        width: 200
                        height: 48
                        color: screen.currentTab === index ? "#4a6a9a" : "#404040"
                        Text {
                            anchors.centerIn: parent
                            color: "white"
                            text: MetaModels.templateParticipantStringMap[screen.typeCodes[index]]
                        }
                        MouseArea { anchors.fill: parent; onClicked: screen.showTab(index) }
                    }
                }
            }

            ParticipantList {
                id: participantList
                anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }
                participants: screen.currentModel
                columns: [
                    { title: trTab.txt("LblCompany", "Company"), role: "modelData_Company", ratio: 0.4 },
                    { title: trTab.txt("LblRespPerson", "Responsible Person"),
                      role: "modelData_ResponsiblePerson", ratio: 0.3 },
                    { title: trTab.txt("LblPhone", "Phone"), role: "modelData_Phone", ratio: 0.3 }
                ]
                onSelected: {
                    screen.selectedRecord = record
                    selectedKey = record[MetaModels.p_guid]
                    MetaModels.lastSelectedRecordKey = selectedKey
                }
                onCleared: screen.selectedRecord = undefined
                onActivated: {
                    if (screen.projectParticipantSelectionInProgress)
                        screen.pick()
                    else
                        screen.editContact()
                }
            }

            // A create, edit or delete that the address book could not store is told; during
            // an import the import ends on it.
            Connections {
                target: MetaModels.globalClients
                ignoreUnknownSignals: true
                function onSqlErrorOccurred() { screen.writeFailed() }
            }
            Connections {
                target: MetaModels.globalContractors
                ignoreUnknownSignals: true
                function onSqlErrorOccurred() { screen.writeFailed() }
            }
            Connections {
                target: MetaModels.globalManagers
                ignoreUnknownSignals: true
                function onSqlErrorOccurred() { screen.writeFailed() }
            }

            Connections {
                target: MetaModels
                function onNewRecordInserted() {
                    participantList.selectedKey = MetaModels.lastSelectedRecordKey
                    participantList.reselect()
                }
                function onLastSelectedRecordKeyChanged() {
                    participantList.selectedKey = MetaModels.lastSelectedRecordKey
                }
            }

            // The shell's turning wheel, which also blocks the list and the tabs under it.
            Controls.WaitingAnimation {
                objectName: "waiting"
                anchors.fill: parent
                visible: MetaModels.globalModelsWorking || MetaModels.templateLoading
            }
        }
    }
}
