import QtQuick 2.15
import VideoOverlay 1.0
import "../../utils"
import "OsdSettingsLogic.js" as Logic

// The selected element's details: the info box, its colours, its visibility and, for pictures,
// the logarithmic size slider.
Column {
    id: panel

    property var element: null
    property var picker: null
    property real videoScreenWidth: 1920
    property real videoScreenHeight: 1080
    property bool emptyFreeTextShown: false
    // Off while a timed element is on screen under a running simulation timer.
    property bool visibilityAvailable: true

    signal visibilityToggled(var element)

    readonly property bool picture: isPicture(element)
    readonly property bool pictureTooLarge: isPicture(element)
            && Logic.pictureTooLarge(element.imageSrcWidth, element.imageSrcHeight,
                                     element.scaleFactor, videoScreenWidth, videoScreenHeight)
    readonly property alias sizeSlider: sizeSlider
    readonly property alias infoBox: infoBox

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsDisplayOverview" }

    function isPicture(candidate) {
        return !!candidate && candidate.type === VideoOverlayElement.FreePicture
    }

    function toggleVisibility() {
        if (!element || !visibilityAvailable)
            return
        element.enabled = !element.enabled
        element.baseVisible = element.enabled
        visibilityToggled(element)
    }

    // The slider stands where the picture's own scale puts it.
    function placeSizeSlider() {
        if (!isPicture(element))
            return
        var range = Logic.scaleSliderRange(Logic.maximumScale(element.imageSrcWidth,
                element.imageSrcHeight, videoScreenWidth, videoScreenHeight))
        sizeSlider.from = range.from
        sizeSlider.to = range.to
        sizeSlider.value = Math.log(element.scaleFactor) / Math.LN10
    }

    onElementChanged: placeSizeSlider()

    spacing: 8
    visible: element !== null

    OsdInfoBox {
        id: infoBox
        width: panel.width
        element: panel.element
        emptyFreeTextShown: panel.emptyFreeTextShown
        warning: panel.pictureTooLarge
                 ? tr.txt("FreePictureTooLarge",
                          "Image is too large, please select smaller scaling factor!") : ""
    }

    OsdColorButton {
        objectName: "foregroundButton"
        visible: !panel.picture
        picker: panel.picker
        label: tr.txt("TxtOsdSettingsOverviewScreenColorForeground", "COLOR\nFOREGROUND")
        title: tr.txt("LabelTextColor", "Text Color")
        value: panel.element && !panel.picture ? panel.element.textColor : "transparent"
        onColorChosen: panel.element.textColor = color
    }

    OsdColorButton {
        objectName: "backgroundButton"
        visible: !panel.picture
        picker: panel.picker
        label: tr.txt("TxtOsdSettingsOverviewScreenColorBackground", "COLOR\nBACKGROUND")
        title: tr.txt("LabelBackgroundColor", "Background Color")
        value: panel.element && !panel.picture ? panel.element.backgroundColor : "transparent"
        onColorChosen: panel.element.backgroundColor = color
    }

    Rectangle {
        objectName: "visibilityButton"
        visible: panel.element !== null && panel.element.type !== VideoOverlayElement.FreeText
        enabled: panel.visibilityAvailable
        width: 150
        height: 56
        radius: 4
        color: enabled ? (panel.element && panel.element.enabled ? "#3a7a3a" : "#505050")
                       : "#303030"
        Text {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            color: parent.enabled ? "white" : "#808080"
            font.pixelSize: 13
            text: tr.txt("TxtOsdSettingsOverviewScreenVisibility", "VISIBILITY\nON/OFF")
        }
        MouseArea { anchors.fill: parent; onClicked: panel.toggleVisibility() }
    }

    OsdSlider {
        id: sizeSlider
        objectName: "sizeSlider"
        visible: panel.picture
        width: panel.width
        trackColor: panel.pictureTooLarge ? "#e02020" : "#808080"
        onMoved: {
            var scale = Logic.scaleFromSlider(value)
            if (scale === 1)
                value = 0
            panel.element.scaleFactor = scale
        }
    }
}
