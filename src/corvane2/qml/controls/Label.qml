import QtQuick 2.15

// The plain label of the screens.
Text {
    elide: Text.ElideRight
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    height: design.controls.dialogLabel.height
    font.pixelSize: design.controls.dialogLabel.fontSize
    font.family: font_Regular.name
    color: enabled ? design.controls.dialogLabel.textColor.enabled
                   : design.controls.dialogLabel.textColor.disabled
}
