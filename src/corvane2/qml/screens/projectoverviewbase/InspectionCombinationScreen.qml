import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import projectoverview 1.0
import screens.screens 1.0
import utils 1.0

// Two abandoned inspections of a pipe, one run downstream and one upstream, marked and combined
// into one new inspection, which the screen hands back.
ScreenBase {
    id: screen

    property var pipeObject: DomainObjectProvider.invalidObject
    readonly property alias inspectionModel: inspectionModel
    readonly property alias combineCommand: combineCommand

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.InspectionsCombinationScreen" }
    Translator { id: trDelegate; translationClassName: "CombineInspectionDelegate" }

    caption: tr.txt("TxtCaption", "Create combined inspection")
    cacheable: false

    function directionText(direction) {
        if (direction === "upstream")
            return trDelegate.txt("UpstreamText", "Upstream")
        if (direction === "downstream")
            return trDelegate.txt("DownstreamText", "Downstream")
        return direction
    }

    AbandonedInspectionModel { id: inspectionModel; dbObject: screen.pipeObject }
    CombineInspections {
        id: combineCommand
        abandonedInspectionModel: inspectionModel
        dbObject: screen.pipeObject
        icon: typeof design !== "undefined" ? design.icons.ok : null
        onInspectionsCombined: {
            screen.result = inspection
            screenManager.close()
        }
    }
    ExitScreen { id: exitCommand; enabled: !combineCommand.running }

    InspectionCombinationCommandPanel {
        id: panel
        anchors.fill: parent
        combineCommand: combineCommand
        cancelCommand: exitCommand

        Controls.ListView {
            id: list
            objectName: "abandonedInspections"
            anchors.fill: parent
            spacing: 0
            model: inspectionModel
            delegate: InspectionCombinationItemDelegate {
                width: list.width
                dateText: model.modelData_InspectionDate
                nameText: model.modelData_InspectionName
                directionText: screen.directionText(model.modelData_InspectionDirection)
                marked: model.modelData_MarkedToCombine === true
                onTapped: model.modelData_MarkedToCombine = !marked
            }
        }
        Controls.WaitingAnimation {
            anchors.centerIn: parent
            visible: combineCommand.running
        }
    }
}
