import QtQuick 2.15
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0

// Shows or removes a distance counter on the live video overlay: the first element of the
// overlay's list bound to `columnBound`. Offered only while the current profile has one.
CommandBase {
    id: command

    property var model: typeof VideoOverlayElementListModel !== "undefined"
                        ? VideoOverlayElementListModel : null
    // The source name of the counter, matched exactly.
    property string columnBound: ""
    property var element: null

    function findElement() {
        element = boundRows.rowCount() > 0 ? boundRows.data(boundRows.index(0, 0)) || null : null
    }

    hasActiveState: true
    executionEnabled: element !== null
    active: element !== null && element.enabled === true

    function run() {
        element.enabled = !active
        running = false
    }

    property SortFilterProxyModel _rows: SortFilterProxyModel {
        id: boundRows
        sourceModel: command.model
        filterRoleName: "columnBound"
        caseSensitiveFilter: true
        filterRegExp: "^" + command.columnBound + "$"
        onModelReset: command.findElement()
        onRowsInserted: command.findElement()
        onRowsRemoved: command.findElement()
    }
    Component.onCompleted: findElement()
}
