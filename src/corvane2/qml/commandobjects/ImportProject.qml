import QtQuick 2.15
import Tavrin.Application 1.0
import screens.screens 1.0
import utils 1.0

// "Import Project": the operator picks project folders (or viewer exports) on a USB drive; they
// are checked for a usable name, a database, room on the unit and clashing names before the
// import screen copies them. The drive stays locked from the start until a check fails, the dialog returns
// nothing, or the import screen closes.
UsbDriveFileDialog {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var codes: _merivane ? _merivane.errorCodeHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    // The command's own checks; the import screen gets the same object.
    property QtObject importHelper: ProjectImportHelper { }

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.ImportProject"
    }

    text: tr.txt("ImportProjectCommand", "Import Project")
    icon: typeof design !== "undefined" ? design.icons.importButton : null
    useMsgBoxInfo: true
    msgBoxCaption: tr.msg("MsgConfirmProjectImportCaption", "Confirmation required")
    msgBoxText: tr.msg("MsgConfirmProjectImport",
                       "To proceed, press Ok and select the desired project directory in your USB storage device.")
    currentPathDescription: tr.txt("TxtCurrentPath", "Current path")
    fileSelection: false
    importProjectMode: true
    acceptActiveOnProject: true
    acceptActiveOnRegularFiles: false
    markProjectItem: true
    disallowBrowsingUp: false
    disallowFolderCreation: true
    allowCreateFolder: false

    fileDialogCallback: function(paths) { command.importPicked(paths) }

    function quoted(names) {
        var parts = []
        for (var i = 0; i < names.length; ++i)
            parts.push("\"" + names[i] + "\"")
        return parts.join(", ")
    }

    function importPicked(paths) {
        var picks = []
        if (paths) {
            for (var i = 0; i < paths.length; ++i)
                picks.push(String(paths[i]))
        }
        if (picks.length === 0) {
            onUSBAccessFinalized()
            return
        }
        var helper = importHelper
        helper.setImportProjectPaths(picks)
        var several = picks.length > 1

        // A hidden copy would never show in the project list, and its name would stay taken.
        var invalid = helper.listProjectsWithInvalidNames()
        if (invalid.length > 0) {
            fail(several, tr.msg("InvalidProjectName", "A project name cannot begin with \".\"")
                          + ": " + quoted(invalid), "")
            return
        }
        // Nothing is copied from a folder whose database cannot be found: the checks below would
        // only measure and name folders that cannot become projects.
        var missing = helper.projectPathsWithoutDatabaseFiles()
        if (missing.length > 0) {
            fail(several, (missing.length > 1
                           ? tr.msg("MissingDatabaseFiles", "Database files not found")
                           : tr.msg("MissingDatabaseFile", "Database file not found"))
                          + ": " + quoted(missing),
                 "importProjectMissingDatabaseErrorCode")
            return
        }
        // Compared in bytes: the whole megabytes of the text may be equal when the copy does not fit.
        if (!helper.isEnoughSpaceToImportProjects()) {
            fail(several, (several
                           ? tr.msg("NotEnoughSpaceToImportProjects",
                                    "There is not enough space to import projects")
                           : tr.msg("NotEnoughSpaceToImportProject",
                                    "There is not enough space to import project"))
                          + " - available: " + helper.importSpaceAvailable() + "MB, needed: "
                          + helper.projectsCumulativeSize() + "MB",
                 "importProjectNotEnoughSpaceErrorCode")
            return
        }
        var onUnit = helper.listProjectsWithConflictingNames()
        if (onUnit.length > 0) {
            fail(several, (onUnit.length > 1
                           ? tr.msg("ProjectsConflictingNames",
                                    "Projects will have conflicting names after import")
                           : tr.msg("ProjectConflictingNames",
                                    "Project will have conflicting name after import"))
                          + ": " + quoted(onUnit),
                 "importProjectDuplicatedNameErrorCode")
            return
        }
        var amongPicks = helper.listProjectsWithConflictingInterNames()
        if (amongPicks.length > 0) {
            fail(several, (amongPicks.length > 1
                           ? tr.msg("ProjectsAlreadyExist", "Projects with the same name already exist")
                           : tr.msg("ProjectAlreadyExists", "Project with the same name already exists"))
                          + ": " + quoted(amongPicks),
                 "importProjectDuplicatedInterNameErrorCode")
            return
        }

        // Behind a message box the screen only waits and calls back when it closes.
        var postponed = screens !== null && typeof screens.topScreenKey === "function"
                && screens.topScreenKey() === "MessageBox"
        var shown = screens ? screens.show("ProjectManagment::ProjectImportScreen", {
            screenCallback: function() { command.importScreenClosed() },
            projectPaths: picks,
            projectImportHelper: helper
        }) : null
        // A screen that does not open never calls back: the drive must not stay locked.
        if (!shown && !postponed)
            onUSBAccessFinalized()
    }

    function importScreenClosed() {
        onUSBAccessFinalized()
        importHelper.updateProjectsList()
    }

    function fail(several, message, codeName) {
        onUSBAccessFinalized()
        var code = codes ? codes[codeName] : null
        messageBox.error(message,
                         several ? tr.msg("FailedToImportProjects", "Failed to import projects")
                                 : tr.msg("FailedToImportProject", "Failed to import project"),
                         null, { errorCode: code ? code.errorCode : 0 })
    }
}
