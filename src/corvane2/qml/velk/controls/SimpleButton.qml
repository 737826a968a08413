import QtQuick 2.15

// A text-only button without on state; how it shows a press depends on the region it stands in.
Item {
    id: button

    property string text: ""
    property color surroundRegionColor: design.colors.white
    property int btnWidth: 100
    property int btnHeight: 50
    property var runfunction: null
    property alias btnRect: rect
    property alias btnMouseArea: touchArea
    property alias btnText: label
    readonly property bool _onClearGrey: Qt.colorEqual(surroundRegionColor,
                                                       design.colors.backgroundClearGrey)

    function run() {
        if (typeof runfunction === "function")
            runfunction()
    }

    width: btnWidth
    height: btnHeight

    Rectangle {
        id: rect
        anchors.fill: parent
        color: button._onClearGrey ? (touchArea.pressed ? design.colors.green : "white")
                                   : design.colors.backgroundClearGrey
        opacity: button._onClearGrey ? 1.0 : 0.9
    }
    Text {
        id: label
        anchors.fill: parent
        anchors.margins: design.misc.button.textMargin
        text: button.text
        color: button._onClearGrey ? "black" : (touchArea.pressed ? design.colors.green : "white")
        font.bold: true
        font.family: typeof font_SemiBold !== "undefined" ? font_SemiBold.name : "DejaVu Sans"
        font.pixelSize: design.misc.button.fontPixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    MouseArea {
        id: touchArea
        anchors.fill: parent
        onClicked: button.run()
    }
}
