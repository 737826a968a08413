import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Before the 3D view of an inspection: its start node must have a position, else the operator
// is told where to set it. Called through run(inspection, callback), not execute().
CommandBase {
    id: command

    property var messageBox: MessageBox

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.StartNode3dPositionCheck"
    }

    function run(inspection, callback) {
        running = false
        var node = inspection && inspection.valid === true ? inspection.getStartNode() : null
        if (!node || node.valid !== true || !node.hasWktPosition()) {
            messageBox.error(tr.msg("TxtStartingNodePosition",
                                    "The starting node is not positioned. Please fix the error in the 'structure data' view."),
                             tr.msg("TxtStartingNodePositionCaption", "Starting node"), null)
            return
        }
        if (callback)
            callback()
    }
}
