import QtQuick 2.15
import utils 1.0
import ".."

// The connections of the node tab, in their order.
ReorderableListPanel {
    Translator { id: tr; translationClassName: "Velk.Corvane.App.ConnectionsListPanel" }

    headerText: tr.txt("TxtConnectionsHeader", "Connections")
    emptyText: tr.txt("TxtConnectionsEmptyState", "No connections available")
    fallbackCaption: tr.txt("TxtConnectionFallbackCaption", "Connection")
}
