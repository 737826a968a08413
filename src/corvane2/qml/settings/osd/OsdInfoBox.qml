import QtQuick 2.15
import VideoOverlay 1.0
import "../../utils"

// What the details panel says about an element: its name, its type and where it stands.
Rectangle {
    id: box

    property var element: null
    // The general preview shows its own first line and no element.
    property bool general: false
    property bool emptyFreeTextShown: false
    property string warning: ""

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsDisplayOverview" }
    Translator { id: infoTr; translationClassName: "Tavrin.Merivane.App.InfoBox" }

    function firstLine() {
        if (general)
            return tr.txt("LabelGeneralTextFirst", "General OSD text settings")
        if (!element)
            return ""
        switch (element.type) {
        case VideoOverlayElement.FreeText:
            return emptyFreeTextShown ? tr.txt("FreeTextBoxLabel", "OSD Free Text Box") : ""
        case VideoOverlayElement.StaticText:
            return element.text
        }
        return element.caption
    }

    function typeLine() {
        if (!element)
            return ""
        switch (element.type) {
        case VideoOverlayElement.StaticText:
            return infoTr.txt("LabelTypeStaticText", "(static text)")
        case VideoOverlayElement.SystemText:
            return infoTr.txt("LabelTypeSystemText", "(system text)")
        case VideoOverlayElement.FreePicture:
            return infoTr.txt("LabelTypeFreePic", "(free picture)")
        case VideoOverlayElement.InspText:
            return infoTr.txt("LabelTypeInspText", "(inspection text)")
        case VideoOverlayElement.InspStaticText:
            return infoTr.txt("LabelTypeInspText", "(inspection static text)")
        case VideoOverlayElement.FreeText:
            return infoTr.txt("LabelTypeFreeText", "(free text)")
        }
        return ""
    }

    function positionLine() {
        if (!element)
            return ""
        var line = tr.txt("LabelRow", "row:") + " " + element.row + "  "
                + tr.txt("LabelCol", "col:") + " " + element.column
        if (element.type === VideoOverlayElement.FreePicture)
            line += "  " + tr.txt("LabelSize", "size:") + " " + Math.round(element.width) + "x"
                    + Math.round(element.height) + "px"
        if (element.type === VideoOverlayElement.InspText
                || element.type === VideoOverlayElement.FreeText)
            line += "  " + tr.txt("LabelTimeout", "timeout:") + " " + element.timeout + " s"
        return line
    }

    readonly property var lines: [firstLine(), typeLine(), positionLine(), warning]
            .filter(function(line) { return line.length > 0 })

    width: 300
    height: infoColumn.height + 16
    radius: 4
    color: "#404040"
    visible: general || element !== null

    Column {
        id: infoColumn
        x: 8
        y: 8
        width: parent.width - 16
        Repeater {
            model: box.lines
            Text {
                width: infoColumn.width
                color: box.warning.length > 0 && modelData === box.warning
                       ? "#ff6060" : "white"
                font.pixelSize: index === 0 ? 16 : 13
                font.bold: index === 0
                wrapMode: Text.WordWrap
                text: modelData
            }
        }
    }
}
