import QtQuick 2.15
import utils 1.0
import ".."

// The fields of the selected part.
DetailsPanelBase {
    id: panel

    property var selectedEditor: null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.NodePartsDetailsPanel" }

    contentModel: selectedEditor ? selectedEditor.contentModel : null
    viewName: "nodePartsDetails"
    emptyText: tr.txt("TxtNoPartSelected", "No part selected")
}
