import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC

// The combo box of the device-side dialogs, in the design's background and indicator.
QQC.ComboBox {
    id: combo

    anchors.fill: parent
    anchors.leftMargin: 1
    anchors.topMargin: 1
    anchors.bottomMargin: 1
    anchors.rightMargin: 3

    background: Loader { sourceComponent: design.controls.comboBox_Background }
    indicator: Loader {
        x: combo.width - width - combo.rightPadding
        y: (combo.height - height) / 2
        sourceComponent: design.controls.indicator_ComboBox
    }
    delegate: QQC.ItemDelegate {
        width: combo.width
        highlighted: combo.highlightedIndex === index
        contentItem: Text {
            text: combo.textRole ? (Array.isArray(combo.model) ? modelData[combo.textRole]
                                                              : model[combo.textRole])
                                 : modelData
            color: "black"
            font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
            font.pointSize: design.misc.button.fontSize
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
}
