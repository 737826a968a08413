import QtQuick 2.15
import Tavrin.Database 1.0
import utils 1.0

// "Create Project": opens the creation screen; the project it returns becomes the active
// project with its first job.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true
    signal projectCreated(var project)

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenProjectCreationScreen"
    }

    text: tr.txt("TxtCommandOpenProjectCreationScreen", "Create Project")
    icon: typeof design !== "undefined" ? design.icons.newProject : null
    available: !_projectActive
    executionEnabled: !_projectActive

    function run() {
        var shown = screens ? screens.show("ProjectManagment::ProjectCreationScreen", {
            screenCallback: function(project) { command._closed(project) }
        }) : null
        if (!shown)
            running = false
    }

    function _closed(project) {
        running = false
        if (!project || !project.valid)
            return
        stateData.activeProject = project
        stateData.activeJob = project.getChildObject(Database.ObjectTypeJob, 0)
        projectCreated(project)
    }
}
