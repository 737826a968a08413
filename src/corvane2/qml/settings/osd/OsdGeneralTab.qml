import QtQuick 2.15
import "../../utils"

// The general overlay values. The SQ18B values come once from the settings store; from then on
// they live in the profile's general settings.
Item {
    id: general

    property var elementModel: VideoOverlayElementListModel
    property var settings: merivane.appSettings
    property var screens: null
    property var picker: null
    // Without the HD control panel the analogue output can carry the overlay.
    readonly property var _capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property bool analogVideoAvailable: _capability ? !_capability.controlPanelHdAvailable : false
    readonly property string previewKey: "OsdSettings::GeneralPreview"

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.GeneralTableHeader" }

    function takeSq18bFromSettingsOnce() {
        if (settings.getCustomSetting("SQ18B_SettingsInProfile", "false") === "true")
            return false
        elementModel.sq18State = settings.getCustomSetting("SQ18B_State", "false") === "true"
        elementModel.sq18Row = parseInt(settings.getCustomSetting("SQ18B_RowPercent", "0"))
        elementModel.sq18Col = parseInt(settings.getCustomSetting("SQ18B_ColPercent", "0"))
        settings.setCustomSetting("SQ18B_SettingsInProfile", "true")
        return true
    }

    function openPreview() {
        if (screens)
            screens.show(previewKey, {})
    }

    Component.onCompleted: takeSq18bFromSettingsOnce()

    property alias transparencyField: transparencyField

    // The first column below each header is as wide as its header's text reads, in any language.
    readonly property real firstColumnWidth: Math.max(52, previewHeader.implicitWidth,
                                                      visibleHeader.implicitWidth)

    component PreviewButton: Item {
        width: general.firstColumnWidth
        height: 32
        OsdIconButton { onClicked: general.openPreview() }
        // Taps land on the button wherever the column is tapped.
        MouseArea { anchors.fill: parent; onClicked: general.openPreview() }
    }

    component Label: Text {
        width: 320
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
    }

    Column {
        x: 8
        y: 8
        spacing: 10
        Row {
            spacing: 12
            Text { width: 320; color: "white"; font.bold: true
                   text: tr.txt("TxtGeneralOsdText", "general OSD text") }
            Text { id: previewHeader; width: general.firstColumnWidth; color: "white"
                   text: tr.txt("LabelPreview", "preview") }
            Text { color: "white"; text: tr.txt("LabelValue", "value") }
        }
        Row {
            spacing: 12
            Label { text: tr.txt("TxtGeneralTransparency", "general items transparency") }
            PreviewButton { objectName: "transparencyPreview" }
            OsdNumberField {
                id: transparencyField
                objectName: "transparencyField"
                from: 0
                to: 100
                value: general.elementModel.transparency
                onValueModified: general.elementModel.transparency = value
            }
            Text { anchors.verticalCenter: parent.verticalCenter; color: "white"; text: "%" }
        }
        Row {
            spacing: 12
            Label { text: tr.txt("TxtGeneralTextColor", "general text color") }
            PreviewButton {}
            OsdColorButton {
                objectName: "generalTextColor"
                picker: general.picker
                title: tr.txt("LabelTextColor", "Text Color")
                value: general.elementModel.textColor
                invalidColor: general.elementModel.invalidColor
                onColorChosen: general.elementModel.textColor = color
            }
        }
        Row {
            spacing: 12
            Label { text: tr.txt("TxtGeneralBackgroundColor", "general background color") }
            PreviewButton {}
            OsdColorButton {
                objectName: "generalBackgroundColor"
                picker: general.picker
                title: tr.txt("LabelBackgroundColor", "Background Color")
                value: general.elementModel.backgroundColor
                invalidColor: general.elementModel.invalidColor
                onColorChosen: general.elementModel.backgroundColor = color
            }
        }
        Row {
            objectName: "analogVideoRow"
            spacing: 12
            visible: general.analogVideoAvailable
            Label { text: tr.txt("TxtAnalogVideo", "enable OSD for analog video output") }
            Item {
                width: general.firstColumnWidth
                height: 32
                OsdToggle { checked: general.elementModel.analogVideo
                            onToggled: general.elementModel.analogVideo = checked }
            }
        }
        Item { width: 1; height: 16 }
        Row {
            spacing: 12
            Text { width: 320; color: "white"; font.bold: true; wrapMode: Text.WordWrap
                   text: tr.txt("TxtOsdSettingsTableExternalOsdTextOnSQ18B",
                                "external OSD text (video output on SQ18B)") }
            Text { id: visibleHeader; width: general.firstColumnWidth; color: "white"
                   text: tr.txt("LabelVisible", "visible") }
            Text { width: 80; color: "white"; text: tr.txt("LabelRow", "row") }
            Text { width: 80; color: "white"; text: tr.txt("LabelColumn", "column") }
        }
        Row {
            spacing: 12
            Label { text: tr.txt("TxtTotalDistanceCounter", "total distance counter") }
            OsdToggle { objectName: "sq18StateToggle"; width: general.firstColumnWidth
                        checked: general.elementModel.sq18State
                        onToggled: general.elementModel.sq18State = checked }
            OsdNumberField { objectName: "sq18RowField"; from: 1; to: 100
                             value: general.elementModel.sq18Row
                             onValueModified: general.elementModel.sq18Row = value }
            OsdNumberField { objectName: "sq18ColField"; from: 1; to: 100
                             value: general.elementModel.sq18Col
                             onValueModified: general.elementModel.sq18Col = value }
        }
    }
}
