import QtQuick 2.15
import "../../utils"
import Tavrin.Dialogs.Models 1.0

// The column captions of a cloud screen's list; the name, size and date captions sort the list,
// first descending, then ascending.
Rectangle {
    id: header

    property var proxyModel: null
    // 0 local, 1 cloud, 2 both places.
    property int tab: 0
    property var columnWidths: [64, 300, 200, 200, 200]
    property bool descending: true
    property Translator tr: Translator {
        translationClassName: header.tab === 2
                              ? "Tavrin.Merivane.App.TavrinWebAndLocalProjectsListViewHeader"
                              : "Tavrin.Merivane.App.TavrinWebProjectsListViewHeader"
    }

    function sortBy(role) {
        proxyModel.sortRole = role
        proxyModel.sort(0, descending ? Qt.DescendingOrder : Qt.AscendingOrder)
        descending = !descending
    }

    height: tab === 2 ? 72 : 56
    color: "#202020"

    Row {
        anchors.fill: parent
        Repeater {
            model: [
                { text: header.tr.txt("TxtSelection", "Selection"), role: -1 },
                { text: header.tr.txt("TxtProjectName", "Project Name"),
                  role: ImportExportProjectsProxyModel.RoleProjectName },
                { text: header.tab === 2 ? header.tr.txt("TxtProjectSizeLocal", "Size Local [MB]")
                                           + "\n" + header.tr.txt("TxtProjectSizeWeb", "Size Web [MB]")
                                         : header.tr.txt("TxtProjectSize", "Project Size [MB]"),
                  role: header.tab === 1 ? ImportExportProjectsProxyModel.RoleProjectSizeWeb
                                         : ImportExportProjectsProxyModel.RoleProjectSizeLocal },
                { text: header.tr.txt("TxtCreationDate", "Creation Date"),
                  role: ImportExportProjectsProxyModel.RoleCreationDate },
                { text: header.tr.txt("TxtStatus", "Status"), role: -1 }
            ]
            Item {
                objectName: "sort" + index
                width: header.columnWidths[index]
                height: header.height
                Text {
                    anchors { fill: parent; leftMargin: 8 }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 18
                    font.bold: true
                    text: modelData.text
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: modelData.role >= 0 && header.proxyModel !== null
                    onClicked: header.sortBy(modelData.role)
                }
            }
        }
    }
}
