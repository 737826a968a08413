import QtQuick 2.15
import Tavrin.Database 1.0

// The contact import: reads a contact database (".db3") or an entity file (".dat") chosen on the
// USB drive into an import model, merges its clients, contractors and managers into the global
// models one after the other (each waits until its target wrote everything), then takes the
// logos beside the file. Messages: completion first, then the file's warning; an error ends the
// import at once without logos. The imported database is closed on every way out.
QtObject {
    id: importer

    // The global models by entry type (clients, contractors, managers).
    property var targets: []
    property var messageBox: null
    property var logoImporter: null
    property var uiHelper: null
    property bool running: false
    property int warning: MetaEnum.NoWarning
    property var currentTarget: null
    property int step: -1
    property bool targetWrote: false
    property bool anyWritten: false
    // The names of the rows stored so far, for the message of an import that fails later.
    property var writtenNames: []

    signal finished(bool success)

    property MetaParticipantModel importModel: MetaParticipantModel {
        metaEntryType: MetaEnum.ALL
        onTransferPrepared: importer.runStep(0)
        onParserWarning: {
            importer.warning = warning
            importer.runStep(0)
        }
        onParserError: importer.fail(importer.parserErrorText(error),
                                     importer.txt("ContactParseErrorCaption", "Contacts file error"),
                                     importer.code("contactManagementImportParserErrorCode"))
        onSqlErrorOccurred: importer.failDatabase()
    }

    property Connections targetConnection: Connections {
        target: importer.currentTarget
        ignoreUnknownSignals: true
        function onPendingDBwriteChanged() {
            if (!importer.running)
                return
            if (importer.currentTarget.pendingDBwrite)
                importer.targetWrote = true
            else if (importer.targetWrote)
                importer.runStep(importer.step + 1)
        }
        // A row counts as imported once it was read back from the address book.
        function onNewRecordCreated(lastCreatedPk) {
            if (!importer.running)
                return
            importer.anyWritten = true
            var target = importer.currentTarget
            var name = target.modelDataByRoleNameString(target.indexByKey(String(lastCreatedPk)),
                                                        "modelData_Company")
            if (name !== undefined && name !== null && String(name) !== "")
                importer.writtenNames = importer.writtenNames.concat([String(name)])
        }
    }

    // The owner hears every failed write of the global models and hands those of a running
    // import here, so that one failure shows one message.
    function targetFailed() {
        if (running)
            failDatabase()
    }

    function txt(key, text) {
        return typeof merivane !== "undefined"
                ? merivane.translator.txt("Tavrin.Merivane.App.ImportContacts", key, text, []) : text
    }

    function code(name) { return uiHelper ? uiHelper[name] : 0 }

    function parserErrorText(error) {
        switch (error) {
        case MetaEnum.CannotOpenFile:
            return txt("CannotOpenFileMessage", "Cannot open Contacts file.")
        case MetaEnum.IncorrectFileFormat:
            return txt("IncorrectFileFormatMessage", "File has incorrect format.")
        case MetaEnum.DataStructureError:
            return txt("FileStructureErrorMessage", "Invalid Contacts data structure.")
        default:
            return txt("UnknownErrorMessage", "Unknown error.")
        }
    }

    function warningText(value) {
        if (value === MetaEnum.TooManyProperties)
            return txt("TooManyPropertiesMessage", "Contacts file contains more properties than expected. Only known properties will be imported.")
        return txt("TooFewPropertiesMessage", "Contacts file contains less properties than expected.")
    }

    function start(path) {
        warning = MetaEnum.NoWarning
        anyWritten = false
        writtenNames = []
        step = -1
        currentTarget = null
        running = true
        var isDatabase = path.toLowerCase().endsWith(".db3")
        importModel.metaStorageLocation = isDatabase ? MetaEnum.IMPORT_DB : MetaEnum.IMPORT_DAT
        importModel.setImportFilePath(path)
        importModel.prepareTransfer()
    }

    function runStep(index) {
        if (!running)
            return
        for (step = index; step < targets.length; ++step) {
            targetWrote = false
            currentTarget = targets[step]
            // A step that started writing goes on when its target is done; one that could not
            // start has failed the import.
            if (importModel.mergeContactsTo(currentTarget) || !running)
                return
        }
        finish()
    }

    function closeImport() {
        running = false
        // The rows still waiting are not written once the import has ended: a failure is told
        // once, and nothing arrives after it.
        if (currentTarget)
            currentTarget.dropPendingWrites()
        currentTarget = null
        if (importModel.metaStorageLocation === MetaEnum.IMPORT_DB)
            importModel.closeImportDB()
    }

    function finish() {
        closeImport()
        var logos = logoImporter ? logoImporter.importLogosBeside(importModel.importFilePath())
                                 : undefined
        // One box after the other, each shown when the one before is confirmed.
        var queue = [{ kind: "info",
                       text: txt("ImportCompletedMessage", "Contacts import completed succesfully."),
                       caption: txt("ImportCompletedCaption", "Import completed") }]
        if (warning !== MetaEnum.NoWarning) {
            queue.push({ kind: "warning", text: warningText(warning),
                         caption: txt("ContactParseWarningCaption", "Contacts file warning"),
                         extra: { errorCode: code("contactManagementImportParserWarningCode") } })
        }
        if (logos !== undefined && logos.kept.length > 0) {
            queue.push({ kind: "warning",
                         text: txt("LogosKeptMessage", "A different logo of the same name is already in the address book and was kept: ")
                               + logos.kept.join(", "),
                         caption: txt("ImportCompletedCaption", "Import completed") })
        }
        showQueue(queue)
        finished(true)
    }

    function showQueue(queue) {
        if (queue.length === 0)
            return
        var message = queue.shift()
        messageBox[message.kind](message.text, message.caption, function() { showQueue(queue) },
                                 message.extra)
    }

    // Rows go in one statement each: those written before the error stay.
    function failDatabase() {
        var text = txt("DatabaseCorruptedMessage", "Cannot import from selected database.")
        if (writtenNames.length > 0)
            text += " " + txt("PartialImportNamesMessage", "Contacts imported before the error remain in the address book:")
                    + " " + writtenNames.join(", ")
        else if (anyWritten)
            text += " " + txt("PartialImportMessage", "Contacts imported before the error remain in the address book.")
        fail(text, txt("FailedToImportContactsCaption", "Failed to import contacts."),
             code("contactManagementImportFailedErrorCode"))
    }

    function fail(text, caption, errorCode) {
        if (!running)
            return
        closeImport()
        messageBox.error(text, caption, undefined, { errorCode: errorCode })
        finished(false)
    }
}
