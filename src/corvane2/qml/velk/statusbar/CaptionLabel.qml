import QtQuick 2.15

// A plain white caption in the regular font.
Text {
    color: "white"
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
    font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
    font.pointSize: design.controls.dialogLabel.fontSize
}
