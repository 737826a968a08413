import QtQuick 2.15
import utils 1.0

// "Project Management": the list of the unit's projects, while no project is open.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenProjectManagementScreenCommand"
    }

    text: tr.txt("TxtCommandProjectManagement", "Project Management")
    icon: typeof design !== "undefined" ? design.icons.projectManagement : null
    available: !_projectActive
    executionEnabled: !_projectActive

    function run() {
        if (screens)
            screens.show("ProjectManagment::ProjectManagmentScreen", {})
        running = false
    }
}
