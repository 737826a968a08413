import QtQuick 2.15

// The caption of a dialog row; with a unit it reads "text [unit]".
Rectangle {
    id: label

    property string text: ""
    property var unit: undefined
    // What the row shows, the unit included.
    readonly property alias shownText: caption.text
    property alias verticalAlignment: caption.verticalAlignment
    property alias horizontalAlignment: caption.horizontalAlignment
    property alias font: caption.font
    property alias textColor: caption.color
    property alias backgroundColor: label.color

    implicitWidth: caption.implicitWidth + caption.leftPadding + caption.rightPadding
    implicitHeight: design.controls.dialogLabel.height
    color: enabled ? design.colors.inactiveTableBackground : design.colors.activeTableBackground

    Text {
        id: caption
        anchors.fill: parent
        leftPadding: design.screens.text.leftPadding
        rightPadding: design.screens.text.rightPadding
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        // A caption too long for its row gets smaller rather than cut.
        fontSizeMode: Text.Fit
        minimumPointSize: Math.max(6, Math.round(design.controls.dialogLabel.fontSize * 0.6))
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name
                                                       : Qt.application.font.family
        font.pointSize: design.controls.dialogLabel.fontSize
        color: label.enabled ? design.colors.inactiveTableText : design.colors.activeTableText
        text: label.unit !== undefined && label.unit !== null && String(label.unit).length > 0
              ? label.text + " [" + label.unit + "]" : label.text
    }
}
