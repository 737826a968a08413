import QtQuick 2.15

// One row of the as-built plan options: a heading, a label with its value, or a label with its
// colour. View-only rows are greyed; a tap on a colour opens the picker, on a value the input.
Item {
    id: row

    property var colorPicker: null
    signal valueInputRequested(int index, string label, string value)

    readonly property bool heading: modelData_CategorySeparator === true
    readonly property bool viewOnly: modelData_ViewOnly === true
    readonly property bool colorRow: modelData_ColorPicker === true

    width: ListView.view ? ListView.view.width : 0
    height: 60

    Rectangle {
        anchors.fill: parent
        color: row.viewOnly ? "#D6D6D6" : "white"
    }
    Text {
        x: 20
        width: row.heading ? parent.width - 40 : parent.width / 2 - 40
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: row.heading ? Text.AlignHCenter : Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: 22
        font.bold: row.heading
        color: "black"
        text: modelData_Label === undefined ? "" : modelData_Label
    }
    Rectangle {
        visible: !row.heading
        x: parent.width / 2
        width: 1
        height: parent.height
        color: "black"
    }
    Text {
        visible: !row.heading && !row.colorRow
        x: parent.width / 2 + 20
        width: parent.width * 0.4
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 22
        color: "black"
        text: modelData_Value === undefined ? "" : modelData_Value
    }
    Rectangle {
        id: colorBar
        objectName: "colorBar"
        visible: row.colorRow
        x: parent.width / 2 + 20
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.4
        height: 40
        border.color: "black"
        border.width: 1
        color: row.colorRow ? modelData_Value : "transparent"
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "black"
    }
    MouseArea {
        anchors.fill: parent
        enabled: !row.heading && !row.viewOnly
        onClicked: {
            if (row.colorRow) {
                if (row.colorPicker)
                    row.colorPicker.open(modelData_Value, function(chosen) {
                        modelData_Value = String(chosen)
                    })
                return
            }
            row.ListView.view.currentIndex = index
            row.valueInputRequested(index, modelData_Label, modelData_Value)
        }
    }
}
