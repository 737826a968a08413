import QtQuick 2.15
import Tavrin.UiTools 1.0
import "../../utils"
import "../../commandobjects/CommandTexts.js" as CommandTexts

// Copies the picked project folders (or the projects of viewer exports) into the projects
// folder under their new names.
ProjectCopyScreen {
    id: screen

    property var projectPaths: []
    property var projectImportHelper: null
    property var _resolved: []

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectImportScreen" }
    Translator { id: trForm; translationClassName: "Tavrin.Merivane.App.ProjectImportScreenForm" }
    FileSystemHelper { id: files }

    caption: tr.txt("TxtCaption", "Project Import")
    label: trForm.txt("TxtProjectSelectedForImport", "Selected project:")
    projectsText: CommandTexts.quoted(shownNames())
    failedText: tr.msg("ProjectImportFailedMessage", "Project import failed") + ": "
                + CommandTexts.quoted(shownNames())
    failedCaption: tr.msg("ProjectImportFailedTitle", "Project Import Failed")

    function shownNames() {
        var names = []
        for (var i = 0; i < projectPaths.length; ++i)
            names.push(files.dirNameFromPath(String(projectPaths[i])))
        return names
    }

    function enter() {
        if (copier.state !== 0 || _resolved.length > 0)
            return
        _resolved = projectImportHelper.getRealProjectsPaths(projectPaths)
        copier.copyDirectories(_resolved, projectImportHelper.getNewProjectsPaths(_resolved))
    }

    onCompleted: {
        projectImportHelper.updateProjectsList()
        var names = []
        for (var i = 0; i < _resolved.length; ++i)
            names.push(files.dirNameFromPath(String(_resolved[i])))
        messageBox.info(tr.msg("ProjectImportedMessage",
                               "Project imported. Close this dialog and then you can safely remove USB stick")
                        + ": " + CommandTexts.quoted(names),
                        tr.msg("ProjectImportedTitle", "Information"),
                        function() { screen.screens.close() })
    }
    onCancelled: {
        copier.reset()
        messageBox.info(tr.msg("ProjectImportCanceledMessage", "Project import canceled") + ": "
                        + CommandTexts.quoted(shownNames()),
                        tr.msg("ProjectImportCanceledTitle", "Project Import Canceled"),
                        function() { screen.screens.close() })
    }
}
