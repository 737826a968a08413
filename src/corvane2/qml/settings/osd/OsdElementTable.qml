import QtQuick 2.15
import Tavrin.UiTools.Models 1.0

// One tab of the element tables: the rows of the list model that the filter lets through.
// Every row action goes to the element shown in that row, through the proxy's mapping.
Item {
    id: table

    property var elementModel: VideoOverlayElementListModel
    property string typeName: ""
    property string tableKeyPattern: ""
    property bool covered: false
    property bool deletable: false

    signal previewRequested(var element)

    readonly property alias proxy: proxyModel

    SortFilterProxyModel {
        id: typeFilter
        sourceModel: table.elementModel
        filterRoleName: "type"
        filterRegExp: new RegExp(table.typeName)
        caseSensitiveFilter: false
    }

    // The inspection tabs narrow the rows once more by the source's table key.
    SortFilterProxyModel {
        id: proxyModel
        sourceModel: typeFilter
        filterRoleName: table.tableKeyPattern.length > 0 ? "tDirKey" : ""
        filterWildcard: table.tableKeyPattern
        caseSensitiveFilter: false
    }

    function sourceRow(row) {
        return typeFilter.mapToSource(proxyModel.mapToSource(row))
    }

    function elementAt(row) {
        return proxyModel.data(row, "display")
    }

    function removeRow(row) {
        var element = elementAt(row)
        if (!element || !element.canDelete)
            return false
        return elementModel.remove(sourceRow(row))
    }

    function removeAll() {
        for (var row = proxyModel.rowCount() - 1; row >= 0; --row)
            removeRow(row)
    }

    function preview(row) {
        previewRequested(elementAt(row))
    }

    function setAllEnabled(enabled) {
        for (var row = 0; row < proxyModel.rowCount(); ++row)
            elementAt(row).enabled = enabled
    }

    ListView {
        id: rows
        anchors.fill: parent
        enabled: !table.covered
        model: proxyModel.count
        delegate: Rectangle {
            width: rows.width
            height: 40
            color: index % 2 ? "#303030" : "#383838"
            property var element: table.elementAt(index)
            Row {
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: 420
                    color: "white"
                    text: element ? (element.type === 0 ? element.text
                                     : (element.caption.length > 0 ? element.caption
                                                                   : "<id:" + element.id + ">")) : ""
                }
                OsdToggle { checked: element ? element.enabled : false
                            onToggled: element.enabled = checked }
                Text { color: "white"; text: element ? "row " + element.row : "" }
                Text { color: "white"; text: element ? "col " + element.column : "" }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: table.covered
        color: "#c0000000"
        Text {
            anchors.centerIn: parent
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            text: "These elements are available after\nloading a Project with catalog!"
        }
    }
}
