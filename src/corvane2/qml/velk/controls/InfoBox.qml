import QtQuick 2.15

// An information box: a header line, a body text and, where needed, a progress bar or a bar of
// steps.
Rectangle {
    id: box

    property string setHeaderLine: ""
    property string setBodyText: ""
    property bool progressBarVisible: false
    property int setValueProgressBar: 0
    property alias stepsProgressBar: stepBar
    property alias currentStep: stepBar.currentStep
    property int marginSize: 10
    property int rectHeight: 96
    property string textFontFamily: typeof font_Regular !== "undefined" ? font_Regular.name
                                                                         : "DejaVu Sans"
    property int textPixelSize: design.misc.button.fontPixelSize

    width: parent ? parent.width : 0
    height: rectHeight
    color: design.colors.backgroundClearGrey

    Text {
        id: header
        objectName: "infoHeader"
        x: box.marginSize
        y: box.marginSize
        width: box.width - 2 * box.marginSize
        text: box.setHeaderLine
        color: "white"
        font.bold: true
        font.family: box.textFontFamily
        font.pixelSize: box.textPixelSize
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    Text {
        id: body
        objectName: "infoBody"
        anchors.top: header.bottom
        x: box.marginSize
        width: header.width
        text: box.setBodyText
        color: "white"
        font.family: box.textFontFamily
        font.pixelSize: box.textPixelSize
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: box.progressBarVisible ? 2 : 3
        elide: Text.ElideRight
    }
    InfoBoxProgressBar {
        objectName: "infoProgressBar"
        anchors.top: body.bottom
        anchors.topMargin: 2
        x: body.x
        width: body.width
        height: 20
        visible: box.progressBarVisible
        value: box.setValueProgressBar
    }
    InfoBoxStepProgressBar {
        id: stepBar
        objectName: "infoStepBar"
        anchors.top: header.bottom
        anchors.topMargin: 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        x: body.x
        width: body.width
        z: 1
        visible: false
        visibleHeight: 20
    }
}
