import QtQuick 2.15
import utils 1.0

// Opens the inspections overview of the active project while no inspection is entered.
CommandBase {
    id: command

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    readonly property bool _possible: stateData !== null && stateData.activeProject.valid
                                      && !stateData.simpleProjectActive
                                      && !stateData.activeInspection.valid

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenProjectOverviewScreenCommand"
    }

    text: tr.txt("TxtCommandInspectionsOverview", "Inspections Overview")
    icon: typeof design !== "undefined" ? design.icons.projectOverview : null
    available: _possible
    executionEnabled: _possible

    function run() {
        var shown = screens ? screens.show("ProjectOverview::ProjectOverviewScreen", {
            projectObject: stateData.activeProject,
            screenCallback: function() { command.running = false }
        }) : false
        if (!shown)
            running = false
    }
}
