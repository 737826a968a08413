import QtQuick 2.15

// The create, delete and order commands of the object screens, acting on the parts tab or, while
// the connections tab is shown, on the connections tab.
QtObject {
    id: commands

    property var partsTab: null
    property var connectionsTab: null
    property string currentKind: ""
    readonly property bool _shown: currentKind === "parts" || currentKind === "connections"
    readonly property bool _connections: currentKind === "connections"

    property CreatePartOrConnectionCommand create: CreatePartOrConnectionCommand {
        available: commands._shown
        connectionTabActive: commands._connections
        buttonActive: commands.currentKind === "parts" && commands.partsTab.showTypeSelector
        onTriggered: {
            if (connectionTabActive)
                commands.connectionsTab.addConnection()
            else
                commands.partsTab.toggleTypeSelector()
        }
    }
    property DeletePartOrConnectionCommand remove: DeletePartOrConnectionCommand {
        available: commands._shown
        connectionTabActive: commands._connections
        buttonEnabled: connectionTabActive ? commands.connectionsTab.selectedConnectionItem !== null
                                           : commands.partsTab.selectedEditor !== null
        onTriggered: {
            if (connectionTabActive)
                commands.connectionsTab.deleteSelectedConnection()
            else
                commands.partsTab.deleteSelectedPart()
        }
    }
    property SortPartsOrConnectionsCommand sort: SortPartsOrConnectionsCommand {
        available: commands._shown
        buttonEnabled: commands._connections ? commands.connectionsTab.visibleConnectionItems.length > 1
                                             : commands.partsTab.visiblePartEditors.length > 1
        buttonActive: commands._connections ? commands.connectionsTab.reorderMode
                                            : commands.partsTab.reorderMode
        onTriggered: {
            if (commands._connections)
                commands.connectionsTab.toggleReorderMode()
            else
                commands.partsTab.toggleReorderMode()
        }
    }
}
