import QtQuick 2.15
import QtTest 1.2
import Tavrin.Database 1.0
import Tavrin.UiMessenger 1.0
import contactmanagement 1.0
import screens.screens 1.0
import utils.contactmanagement 1.0
import "../../../src/corvane2/qml/screens/inputscreensbase"

// The address book screens over the real global models: listing, creating, editing with a type
// change, deleting, picking, importing from a USB drive and exporting to it.
TestCase {
    id: testCase
    name: "ContactScreens"
    when: windowShown
    width: 1280
    height: 720
    visible: true

    Component { id: listComponent; ContactManagementScreen { width: 1280; height: 720; visible: true } }
    Component { id: editComponent; EditContactScreen { width: 1280; height: 720; visible: true } }
    Component { id: exportComponent; ContactsExportScreen { width: 1280; height: 720; visible: true } }
    Component { id: fileDialogComponent; FileDialogScreen { width: 1280; height: 720; visible: true } }

    // The shell's message boxes as the message box script shows them: every box in order; a
    // test answers the oldest open one, whose callback hears Yes or No.
    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: boxes
        readonly property var kinds: ["error", "warning", "question", "info"]
        property var shown: []
        property var open: []
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(testCase, { title: title, body: body, level: type })
        }
        function _show(key, properties) {
            var message = properties.uiMessage
            var box = { kind: kinds[message.level], text: message.body, caption: message.title,
                        message: message, extra: properties }
            shown = shown.concat([box])
            open = open.concat([box])
            return null
        }
        function confirm(answer) {
            var box = open[0]
            open = open.slice(1)
            box.message.finish(answer === false ? MessageBox.Action.No : MessageBox.Action.Yes)
        }
        function reset() {
            shown = []
            open = []
        }
    }

    // The USB drive and its clean-removal lock, which the unit's hardware gives.
    Component {
        id: drivesComponent
        QtObject {
            function getUSBMountPathRoot() { return [usbDrive, true] }
        }
    }
    Component {
        id: lockComponent
        QtObject {
            property var calls: []
            function lock(path) { calls = calls.concat(["lock"]); return true }
            function unlock() { calls = calls.concat(["unlock"]); return true }
        }
    }
    property var drives: null
    property var lock: null

    function init() {
        contactsTest.sql("DROP TRIGGER IF EXISTS refuse_write; DELETE FROM PARTICIPANT;")
        contactsTest.remove(globalLogos + "ahr.png")
        contactsTest.remove(globalLogos + "linked.png")
        screenManager.reset()
        boxes.reset()
        MessageBox.init(boxes, boxes)
        drives = createTemporaryObject(drivesComponent, testCase)
        lock = createTemporaryObject(lockComponent, testCase)
        contactsDeviceSetting.pretendedRoom = -1
        MetaModels.lastSelectedRecordKey = ""
        reloaded()
    }

    function reloaded() {
        MetaModels.reloadGlobalModels()
        tryVerify(function() { return !MetaModels.globalModelsWorking }, 10000)
    }

    function rows(sql) { return contactsTest.sql(sql) }

    function save(item, name) {
        waitForRendering(item)
        var saved = false
        item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function() { return saved }, 5000)
    }

    function button(item, name) {
        var found = findChild(item, name)
        verify(found !== null, name)
        return found
    }

    function listScreen(properties) {
        var screen = createTemporaryObject(listComponent, testCase, properties || {})
        for (var dialog of [screen.importDialog, screen.exportDialog]) {
            dialog.usbDevices = drives
            dialog.driveAccess = lock
        }
        screen.enter()
        tryVerify(function() { return !MetaModels.globalModelsWorking }, 10000)
        return screen
    }

    // The edit screen the list asked for, with the properties it passed.
    function openedEditScreen() {
        compare(screenManager.shown[screenManager.shown.length - 1],
                "ContactManagement::EditContactScreen")
        return createTemporaryObject(editComponent, testCase, screenManager.lastProperties)
    }

    function test_createEditDelete() {
        var screen = listScreen()
        mouseClick(button(screen, "createButton"))
        var edit = openedEditScreen()
        compare(edit.caption, "Create Contact")
        tryVerify(function() { return edit.rows.count === 6 })
        verify(edit.setValue("P_Name1", "Stadt Süd"))
        verify(edit.setValue("P_Phone", "0711 42"))
        save(edit, "edit-create")
        mouseClick(button(edit, "saveButton"))
        compare(screenManager.closes, 1)
        // The shell takes a closed screen away.
        edit.visible = false
        tryCompare(MetaModels.globalClients, "pendingDBwrite", false)
        compare(rows("SELECT P_Name1, P_Phone, P_Type FROM PARTICIPANT;"), "Stadt Süd|0711 42|CLI")
        var key = rows("SELECT P_PK FROM PARTICIPANT;")
        tryCompare(MetaModels, "lastSelectedRecordKey", key)
        tryCompare(screen.list, "count", 1)
        tryCompare(screen.list, "currentIndex", 0)
        compare(screen.selectedRecord[":p_name1"], "Stadt Süd")
        save(screen, "list-clients")

        // A client becomes a manager: it leaves the clients and shows up among the managers.
        mouseClick(button(screen, "editButton"))
        edit = openedEditScreen()
        compare(edit.caption, "Edit Contact")
        // Opened from the list, the type can change.
        tryVerify(function() { return findChild(edit, "editor_P_Type") !== null })
        verify(!findChild(edit, "editor_P_Type").inputDelegate.policyReadOnly)
        edit.setValue("P_Type", "MAN")
        mouseClick(button(edit, "saveButton"))
        edit.visible = false
        tryCompare(MetaModels.globalManagers, "pendingModelReload", false)
        tryVerify(function() { return MetaModels.globalManagers.rowCount() === 1 }, 10000)
        compare(MetaModels.globalClients.rowCount(), 0)
        compare(rows("SELECT P_Type, P_PK FROM PARTICIPANT;"), "MAN|" + key)
        compare(MetaModels.lastSelectedRecordKey, key)
        tryCompare(screen.list, "count", 0)
        // The entry left this tab: nothing here is selected, so Delete and Edit cannot reach it.
        compare(screen.selectedRecord, undefined)
        verify(!button(screen, "deleteButton").enabled)
        verify(!button(screen, "editButton").enabled)

        screen.showTab(2)
        tryCompare(screen.list, "count", 1)
        tryCompare(screen.list, "currentIndex", 0)
        compare(screen.selectedRecord[":p_pk"], key)
        verify(button(screen, "deleteButton").enabled)
        mouseClick(button(screen, "deleteButton"))
        tryVerify(function() { return rows("SELECT count(*) FROM PARTICIPANT;") === "0" }, 10000)
        tryCompare(screen.list, "count", 0)
    }

    function test_pickerReturnsTheRecord() {
        contactsTest.sql("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                         + "('c1','CON','Bau Nord'),('c2','CON','Asphalt Süd'),('x','CLI','Kunde');")
        reloaded()
        var screen = listScreen({ activeTab: 1, projectParticipantSelectionInProgress: true })
        verify(!findChild(screen, "tab0").visible)
        verify(findChild(screen, "tab1").visible)
        verify(button(screen, "okButton").visible)
        verify(!findChild(screen, "homeButton").visible)
        tryCompare(screen.list, "count", 2)
        mouseClick(findChild(screen, "participantRow1"))
        save(screen, "picker-contractors")
        mouseClick(button(screen, "okButton"))
        compare(screen.result[":p_pk"], "c1")
        compare(screen.result[":p_name1"], "Bau Nord")
        compare(screenManager.closes, 1)
        // The edit screen of a picker keeps the type.
        mouseClick(button(screen, "editButton"))
        var edit = openedEditScreen()
        verify(edit.singleType)
        tryVerify(function() { return findChild(edit, "editor_P_Type") !== null })
        var type = findChild(edit, "editor_P_Type").inputDelegate
        verify(type.overrideComboBox)
        verify(type.policyReadOnly)
        compare(edit.allowedTypes(), ["CON"])
    }

    // While the address book reloads, the shell's turning wheel covers the list.
    function test_reloadShowsTheWaitingWheel() {
        var screen = listScreen()
        var waiting = findChild(screen, "waiting")
        verify(!waiting.visible)
        // The models answer through the event loop: until then they are reloading.
        MetaModels.reloadGlobalModels()
        verify(MetaModels.globalModelsWorking)
        verify(waiting.visible)
        verify(findChild(waiting, "wheel") !== null)
        tryVerify(function() { return !waiting.visible }, 10000)
    }

    // Opened on one tab outside a picker, the list still keeps its entries to that type.
    function test_oneTabKeepsItsType() {
        contactsTest.sql("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                         + "('m1','MAN','Amt Ost');")
        reloaded()
        var screen = listScreen({ activeTab: 2 })
        verify(!findChild(screen, "tab0").visible)
        verify(findChild(screen, "tab2").visible)
        verify(!button(screen, "okButton").visible)
        tryCompare(screen.list, "count", 1)
        tryCompare(screen.list, "currentIndex", 0)
        mouseClick(button(screen, "editButton"))
        var edit = openedEditScreen()
        verify(edit.singleType)
        tryVerify(function() { return findChild(edit, "editor_P_Type") !== null })
        verify(findChild(edit, "editor_P_Type").inputDelegate.policyReadOnly)
        compare(edit.allowedTypes(), ["MAN"])
    }

    // A logo chosen in the form is copied before the entry is stored: a failed copy stores
    // nothing and tells the operator; the screen stays.
    function test_logoCopyComesBeforeTheEntry() {
        var screen = listScreen()
        mouseClick(button(screen, "createButton"))
        var edit = openedEditScreen()
        tryVerify(function() { return edit.rows.count === 6 })
        verify(edit.setValue("P_Name1", "Logo GmbH"))
        verify(edit.setValue("P_LogoFile", "firm.png"))
        var copies = 0
        edit.additionalLogoSaveAction = function() { copies += 1; return false }
        mouseClick(button(edit, "saveButton"))
        compare(copies, 1)
        compare(screenManager.closes, 0)
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].kind, "error")
        compare(boxes.shown[0].caption, "Contact not saved")
        wait(200)
        compare(rows("SELECT count(*) FROM PARTICIPANT;"), "0")

        edit.additionalLogoSaveAction = function() { copies += 1; return true }
        mouseClick(button(edit, "saveButton"))
        compare(copies, 2)
        compare(screenManager.closes, 1)
        edit.visible = false
        tryCompare(MetaModels.globalClients, "pendingDBwrite", false)
        compare(rows("SELECT P_Name1, P_LogoFile FROM PARTICIPANT;"), "Logo GmbH|firm.png")
    }

    // The address book refuses the write (a trigger of the database): the operator is told once,
    // and the rows stay as the database holds them. During an import the import's own message is
    // the one box.
    function test_refusedWriteIsTold_data() {
        return [
            { tag: "create", when: "INSERT", rows: "0" },
            { tag: "delete", when: "DELETE", rows: "1" },
            { tag: "import", when: "INSERT", rows: "0",
              text: "Cannot import from selected database." },
            // The clients and contractors are stored before the managers are refused.
            { tag: "import, managers refused", when: "INSERT", filter: " WHEN NEW.P_Type = 'MAN'",
              rows: "2", text: "Cannot import from selected database. Contacts imported before "
                               + "the error remain in the address book: Stadt Ahrweiler, Bau Kessler" },
            // Three clients wait to be written to one model: the first refusal is the one box,
            // and the rows behind it are not written afterwards.
            { tag: "import of three, all refused", when: "INSERT", rows: "0",
              file: "three.dat", text: "Cannot import from selected database." },
            { tag: "import of three, second refused", when: "INSERT",
              filter: " WHEN NEW.P_Name1 = 'Berta'", rows: "1", names: "Anton",
              file: "three.dat", text: "Cannot import from selected database. Contacts "
                               + "imported before the error remain in the address book: Anton" }
        ]
    }

    function entityFile(names) {
        var text = "[Corvane.entityfile]\n"
        for (var n = 1; n <= names.length; ++n) {
            for (var p = 1; p <= 10; ++p) {
                var prefix = n + "\\property\\" + p + "\\"
                text += prefix + "code=c\n" + prefix + "id=" + p + "\n" + prefix + "value="
                        + (p === 1 ? names[n - 1] : "") + "\n"
            }
            text += n + "\\property\\size=10\n" + n + "\\type=client\n"
        }
        return text
    }

    function test_refusedWriteIsTold(data) {
        if (data.tag === "delete") {
            contactsTest.sql("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                             + "('d1','CLI','Bleibt');")
            reloaded()
        }
        contactsTest.sql("CREATE TRIGGER refuse_write BEFORE " + data.when + " ON PARTICIPANT"
                         + (data.filter || "") + " BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        var screen = listScreen()
        var boxesBefore = 0
        if (data.tag === "create") {
            mouseClick(button(screen, "createButton"))
            var edit = openedEditScreen()
            tryVerify(function() { return edit.rows.count === 6 })
            verify(edit.setValue("P_Name1", "Abgelehnt"))
            mouseClick(button(edit, "saveButton"))
            edit.visible = false
        } else if (data.tag === "delete") {
            tryCompare(screen.list, "count", 1)
            tryCompare(screen.list, "currentIndex", 0)
            mouseClick(button(screen, "deleteButton"))
        } else {
            if (data.file === "three.dat")
                verify(contactsTest.write(usbDrive + "/three.dat",
                                          entityFile(["Anton", "Berta", "Caesar"])))
            importFile(screen, usbDrive + "/" + (data.file || "contacts.db3"))
            // The confirmation before the file dialog.
            boxesBefore = 1
        }
        tryVerify(function() { return boxes.shown.length === boxesBefore + 1 }, 10000)
        tryVerify(function() { return !MetaModels.globalModelsWorking }, 10000)
        verify(!screen.contactImport.running)
        compare(boxes.shown.length, boxesBefore + 1)
        var box = boxes.shown[boxesBefore]
        compare(box.kind, "error")
        if (data.text !== undefined) {
            compare(box.text, data.text)
            compare(box.caption, "Failed to import contacts.")
        } else {
            compare(box.text, "The address book could not be read or changed.")
            compare(box.caption, "Contact Management")
        }
        compare(rows("SELECT count(*) FROM PARTICIPANT;"), data.rows)
        if (data.names !== undefined)
            compare(rows("SELECT group_concat(P_Name1) FROM PARTICIPANT;"), data.names)
        contactsTest.sql("DROP TRIGGER refuse_write;")
    }

    // The command asks, then the file dialog on the drive offers the two kinds of file.
    function importFile(screen, path) {
        screen.importContacts()
        compare(boxes.open[0].kind, "question")
        compare(boxes.open[0].text, "To proceed, press Ok and select the desired contact database in your USB storage device.")
        boxes.confirm(true)
        compare(screenManager.shown[screenManager.shown.length - 1], "Input::FileDialogScreen")
        compare(screenManager.lastProperties.nameFilters, ["*.db3", "*.dat"])
        verify(screenManager.lastProperties.fileSelection)
        compare(lock.calls[lock.calls.length - 1], "lock")
        screenManager.answer([path])
    }

    function test_importsDatabaseAndEntityFile() {
        var screen = listScreen()
        screen.importExportOpen = true
        save(screen, "list-import-export")
        importFile(screen, usbDrive + "/contacts.db3")
        tryVerify(function() { return boxes.shown.length === 2 }, 10000)
        compare(boxes.shown[1].kind, "info")
        compare(boxes.shown[1].text, "Contacts import completed succesfully.")
        compare(boxes.shown[1].caption, "Import completed")
        compare(rows("SELECT P_Type, P_Name1 FROM PARTICIPANT ORDER BY P_Type;"),
                "CLI|Stadt Ahrweiler\nCON|Bau Kessler\nMAN|Amt Nord")
        // The logos beside the file: the regular one copied, the link not followed, the
        // logo of a name already there kept and reported.
        compare(contactsTest.read(globalLogos + "ahr.png"), "ahr logo")
        verify(!contactsTest.exists(globalLogos + "linked.png"))
        verify(!contactsTest.exists(globalLogos + "folder"))
        compare(contactsTest.read(globalLogos + "city.png"), "city logo")
        compare(contactsTest.read(outsideFolder + "/secret.png"), "outside")
        boxes.confirm()
        compare(boxes.shown[2].kind, "warning")
        verify(boxes.shown[2].text.indexOf("city.png") >= 0)
        boxes.confirm()

        // Again: nothing twice.
        importFile(screen, usbDrive + "/contacts.db3")
        tryVerify(function() { return boxes.shown.length === 5 }, 10000)
        compare(rows("SELECT count(*) FROM PARTICIPANT;"), "3")
        boxes.confirm()
        boxes.confirm()
        compare(boxes.shown.length, 6)

        // An entity file with too few properties: imported, completion first, then the warning.
        importFile(screen, usbDrive + "/contacts.dat")
        tryVerify(function() { return boxes.shown.length === 8 }, 10000)
        compare(boxes.shown[7].text, "Contacts import completed succesfully.")
        boxes.confirm()
        compare(boxes.shown[8].kind, "warning")
        compare(boxes.shown[8].text, "Contacts file contains less properties than expected.")
        compare(boxes.shown[8].caption, "Contacts file warning")
        compare(boxes.shown[8].extra.errorCode, Velk.uiHelper.contactManagementImportParserWarningCode)
        boxes.confirm()
        boxes.confirm()
        compare(rows("SELECT count(*) FROM PARTICIPANT WHERE P_Type = 'CON';"), "2")
        tryVerify(function() { return !MetaModels.globalModelsWorking }, 10000)
        // Each import ended its drive access.
        compare(lock.calls, ["lock", "unlock", "lock", "unlock", "lock", "unlock"])
    }

    function test_structureErrorImportsNothing() {
        var screen = listScreen()
        importFile(screen, usbDrive + "/broken.dat")
        tryVerify(function() { return boxes.shown.length === 2 }, 10000)
        compare(boxes.shown[1].kind, "error")
        compare(boxes.shown[1].text, "Invalid Contacts data structure.")
        compare(boxes.shown[1].caption, "Contacts file error")
        compare(boxes.shown[1].extra.errorCode, Velk.uiHelper.contactManagementImportParserErrorCode)
        compare(rows("SELECT count(*) FROM PARTICIPANT;"), "0")
        verify(!contactsTest.exists(globalLogos + "ahr.png"))
        verify(!screen.contactImport.running)
    }

    function test_exportCopiesDatabaseAndLogos() {
        contactsTest.sql("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES ('e1','CLI','Export');")
        var screen = listScreen()
        var destination = usbDrive + "/export"
        contactsTest.remove(destination)
        verify(contactsTest.makeFolder(destination))
        // Without room on the drive the export stops before anything is copied.
        contactsDeviceSetting.pretendedRoom = 10
        screen.exportContacts()
        compare(boxes.open[0].text, "Do you want to export global contact database to external drive?")
        boxes.confirm(true)
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        verify(!screenManager.lastProperties.fileSelection)
        verify(screenManager.lastProperties.allowCreateFolder)
        screenManager.answer([usbDrive])
        compare(screenManager.shown, ["Input::FileDialogScreen"])
        verify(contactsDeviceSetting.lastMessage.indexOf("MB.") > 0)
        compare(lock.calls, ["lock", "unlock"])

        contactsDeviceSetting.pretendedRoom = -1
        screen.exportContacts()
        boxes.confirm(true)
        screenManager.answer([destination])
        compare(screenManager.shown, ["Input::FileDialogScreen", "Input::FileDialogScreen",
                                      "ContactManagement::ContactsExportScreen"])
        // The drive stays locked while the export screen copies.
        compare(lock.calls, ["lock", "unlock", "lock"])
        var exporting = createTemporaryObject(exportComponent, testCase, screenManager.lastProperties)
        exporting.init()
        tryVerify(function() { return boxes.open.length === 1 }, 10000)
        compare(boxes.open[0].text, "Contacts exported. Close this dialog and then you can safely remove USB stick.")
        // The screen is entered again when the box over it goes: that starts no second copy.
        exporting.enter()
        compare(exporting.stage, 2)
        save(exporting, "export-done")
        compare(lock.calls, ["lock", "unlock", "lock", "unlock"])
        compare(contactsTest.diff(exporting.exportHelper.globalContactsDBPath(), destination + "/Meta.db3"), 0)
        compare(contactsTest.diff(globalLogos, destination + "/Logos"), 0)
        boxes.confirm()
        compare(screenManager.closes, 1)
    }

    // Cancel while the contact database is still being read (a pipe that the test fills only
    // after the tap): the drive is released, nothing stays on it, and confirming the message
    // closes the screen.
    Component { id: pipeHelperComponent; QtObject { function globalContactsDBPath() { return usbDrive + "/pipe.db3" } } }
    function test_cancelledExportClosesOnConfirm() {
        contactsTest.remove(usbDrive + "/pipe.db3")
        contactsTest.remove(usbDrive + "/export")
        verify(contactsTest.makeFolder(usbDrive + "/export"))
        verify(contactsTest.makePipe(usbDrive + "/pipe.db3"))
        var screen = listScreen()
        screen.exportContacts()
        boxes.confirm(true)
        screenManager.answer([usbDrive + "/export"])
        compare(screenManager.shown[screenManager.shown.length - 1],
                "ContactManagement::ContactsExportScreen")
        var properties = screenManager.lastProperties
        properties.exportHelper = createTemporaryObject(pipeHelperComponent, testCase)
        var exporting = createTemporaryObject(exportComponent, testCase, properties)
        exporting.init()
        save(exporting, "export-copying")
        var cancel = button(exporting, "cancelButton")
        verify(cancel.visible)
        mouseClick(cancel)
        // The copy reads the pipe to its end, then finds itself cancelled.
        verify(contactsTest.feedPipe(usbDrive + "/pipe.db3", "contacts"))
        tryVerify(function() { return boxes.open.length === 1 }, 10000)
        compare(boxes.open[0].kind, "info")
        compare(boxes.open[0].text, "Contacts export canceled.")
        compare(boxes.open[0].caption, "Contacts Export Canceled")
        verify(!cancel.visible)
        compare(lock.calls, ["lock", "unlock"])
        verify(!contactsTest.exists(usbDrive + "/export/pipe.db3"))
        compare(screenManager.closes, 0)
        boxes.confirm()
        compare(screenManager.closes, 1)
        contactsTest.remove(usbDrive + "/pipe.db3")
    }

    // A copy that cannot write its destination: the drive is released, the error shows with the
    // copy's code, and confirming it closes the screen. The database's own destination below a
    // regular file, or a regular file where the logos folder goes.
    function test_failedExportFreesTheDrive_data() {
        return [
            { tag: "contact database", destination: "/blocked/export", blocker: "/blocked",
              databaseCopied: false },
            { tag: "logos folder", destination: "/export", blocker: "/export/Logos",
              databaseCopied: true }
        ]
    }

    function test_failedExportFreesTheDrive(data) {
        contactsTest.remove(usbDrive + "/blocked")
        contactsTest.remove(usbDrive + "/export")
        verify(contactsTest.makeFolder(usbDrive + "/export"))
        verify(contactsTest.write(usbDrive + data.blocker, "not a folder"))
        // The drive's room is not what fails here.
        contactsDeviceSetting.pretendedRoom = 1e12
        var screen = listScreen()
        screen.exportContacts()
        boxes.confirm(true)
        screenManager.answer([usbDrive + data.destination])
        compare(screenManager.shown, ["Input::FileDialogScreen",
                                      "ContactManagement::ContactsExportScreen"])
        compare(lock.calls, ["lock"])
        var exporting = createTemporaryObject(exportComponent, testCase, screenManager.lastProperties)
        exporting.init()
        tryVerify(function() { return boxes.open.length === 1 }, 10000)
        compare(boxes.open[0].kind, "error")
        compare(boxes.open[0].caption, "Contacts Export Failed")
        compare(boxes.open[0].text, "Contacts export failed.")
        // Module 0x0B, component 1 of the file copy: its destination could not be opened.
        compare(boxes.open[0].extra.errorCode, 0x000B0103)
        compare(lock.calls, ["lock", "unlock"])
        compare(contactsTest.read(usbDrive + data.blocker), "not a folder")
        compare(contactsTest.exists(usbDrive + "/export/Meta.db3"), data.databaseCopied)
        compare(screenManager.closes, 0)
        boxes.confirm()
        compare(screenManager.closes, 1)
        compare(lock.calls, ["lock", "unlock"])
    }

    // The program's file dialog, opened with what the command asked the screen manager for,
    // used by taps: a double tap opens the folder of that name, a tap makes a row current, Select
    // ends it. The screen manager hands the result on.
    function fileDialogRow(dialog, name) {
        var rows = dialog.list.contentItem.children
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].nameLabel && rows[i].nameLabel.text === name)
                return rows[i]
        }
        verify(false, "no row " + name)
    }
    function pickInFileDialog(folder, name) {
        var dialog = createTemporaryObject(fileDialogComponent, testCase, screenManager.lastProperties)
        dialog.init()
        waitForRendering(dialog)
        if (folder !== "") {
            mouseDoubleClickSequence(fileDialogRow(dialog, folder))
            waitForRendering(dialog)
        }
        if (name !== "")
            mouseClick(fileDialogRow(dialog, name))
        var closes = screenManager.closes
        mouseClick(findChild(dialog, "selectButton"))
        compare(screenManager.closes, closes + 1)
        screenManager.answer(dialog.result)
    }

    function test_importAndExportThroughTheFileDialog() {
        var screen = listScreen()
        screen.importContacts()
        boxes.confirm(true)
        pickInFileDialog("", "contacts.db3")
        tryVerify(function() { return boxes.shown.length === 2 }, 10000)
        compare(boxes.shown[1].text, "Contacts import completed succesfully.")
        compare(rows("SELECT P_Type, P_Name1 FROM PARTICIPANT ORDER BY P_Type;"),
                "CLI|Stadt Ahrweiler\nCON|Bau Kessler\nMAN|Amt Nord")
        while (boxes.open.length > 0)
            boxes.confirm()
        tryVerify(function() { return !MetaModels.globalModelsWorking }, 10000)

        var destination = usbDrive + "/export"
        contactsTest.remove(destination)
        verify(contactsTest.makeFolder(destination))
        contactsDeviceSetting.pretendedRoom = -1
        screen.exportContacts()
        boxes.confirm(true)
        // Export mode: Select takes the folder the dialog shows, here the one opened.
        pickInFileDialog("export", "")
        compare(screenManager.shown[screenManager.shown.length - 1],
                "ContactManagement::ContactsExportScreen")
        var exporting = createTemporaryObject(exportComponent, testCase, screenManager.lastProperties)
        exporting.init()
        tryVerify(function() { return boxes.open.length === 1 }, 10000)
        compare(contactsTest.diff(exporting.exportHelper.globalContactsDBPath(), destination + "/Meta.db3"), 0)
        compare(lock.calls, ["lock", "unlock", "lock", "unlock"])
        boxes.confirm()
    }
}
