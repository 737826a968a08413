import QtQuick 2.15

// A text of a pop-up box: white, bold, centred, wrapped.
Text {
    width: parent ? parent.width : 0
    color: "white"
    font.bold: true
    font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
    padding: 10
}
