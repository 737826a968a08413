import QtQuick 2.15
import Tavrin.Application 1.0
import Tavrin.Database 1.0

// "Combine Inspections" of a section or lateral whose inspections can be combined.
StateScreenOpener {
    id: command

    property var pipeObject: DomainObjectProvider.invalidObject
    signal inspectionCreated(var inspection)

    property CombinedPipeInspectionHelper _helper: CombinedPipeInspectionHelper {
        dbObject: command.pipeObject
    }

    translationClassName: "Tavrin.Merivane.App.OpenInspectionCombinationScreen"
    text: tr.txt("TxtButtonCombineInspection", "Combine Inspections")
    executionEnabled: _helper.canCreateCombinedInspection

    function run() {
        openScreen("ProjectOverview::InspectionCombinationScreen", { pipeObject: pipeObject },
                   function(inspection) {
                       if (inspection)
                           command.inspectionCreated(inspection)
                   })
    }
}
