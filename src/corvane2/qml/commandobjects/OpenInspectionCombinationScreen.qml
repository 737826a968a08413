import QtQuick 2.15
import Tavrin.Application 1.0
import utils 1.0

// Opens the combination of two abandoned inspections of a pipe into one.
CommandBase {
    id: command

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property alias pipeObject: helper.dbObject
    signal inspectionCreated(var inspection)

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenInspectionCombinationScreen"
    }
    property CombinedPipeInspectionHelper _helper: CombinedPipeInspectionHelper { id: helper }

    text: tr.txt("TxtButtonCombineInspection", "Combine Inspections")
    executionEnabled: helper.canCreateCombinedInspection

    function run() {
        var shown = screens ? screens.show("ProjectOverview::InspectionCombinationScreen", {
            pipeObject: helper.dbObject,
            screenCallback: function(result) {
                command.running = false
                if (result && result.valid)
                    command.inspectionCreated(result)
            }
        }) : false
        if (!shown)
            running = false
    }
}
