import QtQuick 2.15

// The general overlay values. The SQ18B values come once from the settings store; from then on
// they live in the profile's general settings.
Item {
    id: general

    property var elementModel: VideoOverlayElementListModel
    property var settings: merivane.appSettings

    function takeSq18bFromSettingsOnce() {
        if (settings.getCustomSetting("SQ18B_SettingsInProfile", "false") === "true")
            return false
        elementModel.sq18State = settings.getCustomSetting("SQ18B_State", "false") === "true"
        elementModel.sq18Row = parseInt(settings.getCustomSetting("SQ18B_RowPercent", "0"))
        elementModel.sq18Col = parseInt(settings.getCustomSetting("SQ18B_ColPercent", "0"))
        settings.setCustomSetting("SQ18B_SettingsInProfile", "true")
        return true
    }

    Component.onCompleted: takeSq18bFromSettingsOnce()

    property alias transparencyField: transparencyField

    Column {
        spacing: 8
        Row {
            spacing: 8
            Text { color: "white"; text: "general items transparency" }
            OsdNumberField {
                id: transparencyField
                objectName: "transparencyField"
                from: 0
                to: 100
                value: general.elementModel.transparency
                onValueModified: general.elementModel.transparency = value
            }
            Text { color: "white"; text: "%" }
        }
        Row {
            spacing: 8
            Text { color: "white"; text: "external OSD text (video output on SQ18B)" }
            OsdToggle { checked: general.elementModel.sq18State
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
