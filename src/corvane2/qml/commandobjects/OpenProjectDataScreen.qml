import QtQuick 2.15
import utils 1.0
import utils.contactmanagement 1.0

// "Project Data Overview": the active project's data screen, in participant edit mode.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var metaModels: MetaModels
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenProjectDataScreenCommand"
    }

    text: tr.txt("TxtCommandProjectDataOverview", "Project Data Overview")
    icon: typeof design !== "undefined" ? design.icons.projectOverview : null
    available: _projectActive
    executionEnabled: _projectActive

    function run() {
        metaModels.init()
        var shown = screens ? screens.show("ProjectManagment::ProjectEditScreen", {
            screenCallback: function() { command.running = false },
            projectObject: stateData.activeProject,
            jobObject: stateData.activeJob,
            rejectButtonText: tr.txt("TxtButtonCancel", "Cancel"),
            acceptButtonText: tr.txt("TxtButtonOK", "OK")
        }) : null
        if (!shown)
            running = false
    }
}
