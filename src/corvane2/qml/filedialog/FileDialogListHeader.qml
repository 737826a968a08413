import QtQuick 2.15
import controls 1.0 as ShellControls
import "../utils"

// The list's column header; a tap on a column asks to sort by it.
Rectangle {
    id: header

    property bool sizeColumnShown: true
    readonly property real sizeWidth: sizeColumnShown ? 160 : 0
    readonly property real dateWidth: 300

    signal sortRequested(string column)

    color: design.colors.headerBackground

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.FileDialogListHeader" }

    Repeater {
        model: [
            { column: "name", key: "lblFileName", text: "Name" },
            { column: "size", key: "lblFileSize", text: "Size" },
            { column: "date", key: "lblFileModDate", text: "Modification Date" }
        ]
        delegate: Item {
            objectName: "header_" + modelData.column
            x: modelData.column === "name" ? 0
               : modelData.column === "size" ? header.width - header.dateWidth - header.sizeWidth
                                             : header.width - header.dateWidth
            width: modelData.column === "name" ? header.width - header.dateWidth - header.sizeWidth
                   : modelData.column === "size" ? header.sizeWidth : header.dateWidth
            height: header.height
            visible: width > 0
            ShellControls.Label {
                anchors { fill: parent; leftMargin: modelData.column === "name" ? 74 : 8 }
                height: parent.height
                text: tr.txt(modelData.key, modelData.text)
                color: design.colors.headerText
                font.bold: true
                wrapMode: Text.NoWrap
            }
            MouseArea {
                anchors.fill: parent
                onClicked: header.sortRequested(modelData.column)
            }
        }
    }
}
