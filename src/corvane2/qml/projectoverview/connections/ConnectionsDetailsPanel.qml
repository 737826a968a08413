import QtQuick 2.15
import utils 1.0
import ".."

// The fields of the selected connection.
DetailsPanelBase {
    id: panel

    property var selectedItem: null
    signal fieldEdited()

    Translator { id: tr; translationClassName: "Velk.Corvane.App.ConnectionsDetailsPanel" }

    contentModel: selectedItem ? selectedItem.contentModel : null
    viewName: "connectionDetails"
    emptyText: tr.txt("TxtNoConnectionSelected", "No connection selected")

    Connections {
        target: panel.list
        function onFieldEdited(boundColumn, value) { panel.fieldEdited() }
    }
}
