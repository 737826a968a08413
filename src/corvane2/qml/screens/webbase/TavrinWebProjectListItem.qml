import QtQuick 2.15
import "../../utils"
import "../../controls"

// One project of a cloud screen's list: its tick, name, size (local, cloud or both), creation
// date and, while it is transferred, the transfer's progress.
Rectangle {
    id: row

    // The row object of the list (the role "modelData_ProjectItem").
    property var item: null
    // 0 local, 1 cloud, 2 both places.
    property int tab: 0
    property var columnWidths: [64, 300, 200, 200, 200]
    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.TavrinWebProjectListItem"
    }
    signal ticked(bool checked)

    readonly property bool _downloading: item !== null && item.downloadActive === true
    readonly property bool _uploading: item !== null && item.uploadActive === true

    height: tab === 2 ? 72 : 56
    color: index % 2 === 0 ? "#303030" : "#383838"

    Row {
        anchors.fill: parent
        Item {
            width: row.columnWidths[0]
            height: row.height
            CheckBox {
                objectName: "tick"
                anchors.centerIn: parent
                checked: row.item !== null && row.item.projectSelected === true
                onClicked: {
                    row.item.projectSelected = checked
                    row.ticked(checked)
                    checked = Qt.binding(function() {
                        return row.item !== null && row.item.projectSelected === true
                    })
                }
            }
        }
        Repeater {
            model: [
                row.item ? row.item.projectName : "",
                !row.item ? ""
                          : row.tab === 0 ? row.item.projectSizeLocalFormattedString
                          : row.tab === 1 ? row.item.projectSizeWebFormattedString
                          : row.item.projectSizeLocalFormattedString + "\n"
                            + row.item.projectSizeWebFormattedString,
                row.item ? row.item.creationDateFormattedString : ""
            ]
            Item {
                width: row.columnWidths[index + 1]
                height: row.height
                Text {
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 20
                    text: modelData
                }
            }
        }
        Item {
            width: row.columnWidths[4]
            height: row.height
            ProgressBar {
                objectName: "transferProgress"
                anchors { left: parent.left; right: parent.right; margins: 8
                          verticalCenter: parent.verticalCenter }
                visible: row._downloading || row._uploading
                minValue: 0
                maxValue: 100
                // On the list's dark rows.
                textColor: "white"
                value: !row.item ? 0 : row._downloading ? row.item.downloadProgress
                                                        : row.item.uploadProgress
                barReady: row._downloading ? row.tr.txt("WebPrjLoaded", "Done")
                                           : row.tr.txt("WebPrjPushed", "Done")
            }
        }
    }
}
