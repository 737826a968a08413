import QtQuick 2.15

// A measured length, given in metres, shown in centimetres, metres or feet.
Rectangle {
    id: root

    property int baseMargin: 10
    property real value: 0
    readonly property alias text: label.text

    function lengthText(metres) {
        var number
        var unit
        if (typeof formatHelper !== "undefined" && formatHelper !== null
                && formatHelper.distanceUnitString() === "ft") {
            number = metres * 3.28
            unit = "ft"
        } else if (metres < 1) {
            number = metres * 100
            unit = "cm"
        } else {
            number = metres
            unit = "m"
        }
        return Math.round(number) + " " + unit
    }

    z: 1
    radius: 5
    color: Qt.rgba(0.7, 0.7, 0.7, 0.4)
    implicitWidth: label.implicitWidth + 2 * baseMargin
    implicitHeight: label.implicitHeight + 2 * baseMargin

    Text {
        id: label
        anchors.top: parent.top
        anchors.topMargin: root.baseMargin
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.width - 2 * root.baseMargin)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
        font.pixelSize: design.misc.thumbnailItem.fontSize
        color: "black"
        text: root.lengthText(root.value)
    }
}
