import QtQuick 2.15

// "Inspections Overview" of a full project while no inspection is open.
StateScreenOpener {
    translationClassName: "Tavrin.Merivane.App.OpenProjectOverviewScreenCommand"
    text: tr.txt("TxtCommandInspectionsOverview", "Inspections Overview")
    icon: typeof design !== "undefined" ? design.icons.projectOverview : null
    available: projectActive && !simpleProjectActive && !inspectionActive
    executionEnabled: available

    function run() {
        openScreen("ProjectOverview::ProjectOverviewScreen",
                   { projectObject: stateData.activeProject }, function() { })
    }
}
