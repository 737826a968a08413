import QtQuick 2.15
import velk.screens 1.0

// A square button of the grid (two cells wide in the long form) with its background, its icon
// by state, or its text in help mode.
Item {
    id: button

    property bool typeLong: false
    property bool typeTextWithIcon: false
    property bool typeTextWithAdditionalText: false
    property bool typeTransparentBackground: false
    property bool backgroundVisible: !typeLong
    property bool textVisible: false
    property string text: ""
    property bool upperCaseText: true
    property string iconText: ""
    property var icon: null
    property bool checked: false
    property url imageBackgroundSource: typeTransparentBackground
                                        ? design.misc.button.backgroundTransparent
                                        : design.misc.button.background
    property url imageBackgroundLongSource: design.misc.button.backgroundLong
    readonly property bool isPressed: touchArea.pressed

    readonly property url iconSource: !icon ? ""
                                            : !enabled ? icon.disabled
                                                       : (isPressed || checked) ? icon.active
                                                                              : icon.enabled
    readonly property color textColor: !enabled ? design.colors.backgroundGrey
                                                : (isPressed || checked) ? design.colors.green
                                                                       : design.colors.white

    signal clicked()
    signal pressAndHold()
    signal pressed()
    signal released()

    function _colourful() {
        return typeof merivane !== "undefined" && merivane && merivane.appSettings
                && merivane.appSettings.buttonsColorMode === "ON"
    }
    function selectCameraBackground() {
        return _colourful() ? design.misc.button.backgroundBlue : design.misc.button.background
    }
    function selectCrawlerOrReelBackground() {
        return _colourful() ? design.misc.button.backgroundGreen : design.misc.button.background
    }
    function selectPhotoVideoOrObservationBackground() {
        return _colourful() ? design.misc.button.backgroundPurple : design.misc.button.background
    }
    function selectMeasurementBackground() {
        return _colourful() ? design.misc.button.backgroundOrange : design.misc.button.background
    }
    function selectCameraBackgroundLong() {
        return _colourful() ? design.misc.button.backgroundLongBlue : design.misc.button.backgroundLong
    }
    function selectCrawlerOrReelBackgroundLong() {
        return _colourful() ? design.misc.button.backgroundLongGreen : design.misc.button.backgroundLong
    }
    function selectPhotoVideoOrObservationBackgroundLong() {
        return _colourful() ? design.misc.button.backgroundLongPurple
                            : design.misc.button.backgroundLong
    }
    function selectMeasurementBackgroundLong() {
        return _colourful() ? design.misc.button.backgroundLongOrange
                            : design.misc.button.backgroundLong
    }

    width: typeLong ? 2 * Raster.rasterSize : Raster.rasterSize
    height: Raster.rasterSize

    Image {
        id: background
        visible: button.backgroundVisible && !button.typeLong
        source: button.imageBackgroundSource
        anchors.centerIn: parent
    }
    Image {
        id: backgroundLong
        visible: button.typeLong
        source: button.imageBackgroundLongSource
        anchors.centerIn: parent
    }

    Image {
        id: iconImage
        objectName: "buttonIcon"
        source: button.iconSource
        visible: button.typeLong || !label.visible
        x: button.typeLong ? (Raster.rasterSize - width) / 2 : (button.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
    }

    Text {
        id: label
        objectName: "buttonText"
        visible: button.typeLong || button.textVisible || iconImage.status !== Image.Ready
                 || button.iconSource.toString() === ""
        text: button.upperCaseText ? button.text.toUpperCase() : button.text
        color: button.textColor
        font.bold: true
        font.family: typeof font_SemiBold !== "undefined" ? font_SemiBold.name : "DejaVu Sans"
        font.pointSize: design.misc.button.fontSize
        // A word longer than the button shrinks rather than running over the icon.
        fontSizeMode: Text.Fit
        minimumPointSize: 7
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        x: button.typeLong ? Raster.rasterSize - design.misc.button.textMarginLong
                           : design.misc.button.textMargin
        y: design.misc.button.textMargin
        width: (button.typeLong ? Raster.rasterSize : button.width) - 2 * design.misc.button.textMargin
        height: button.height - 2 * design.misc.button.textMargin
    }

    Text {
        id: secondLabel
        objectName: "buttonSecondText"
        visible: (button.typeTextWithIcon && !button.textVisible) || button.typeTextWithAdditionalText
        text: button.iconText
        color: button.textColor
        font.family: label.font.family
        font.pointSize: design.misc.button.fontSize
        // Drawn over the icon: the outline keeps it readable on the glyph.
        style: Text.Outline
        styleColor: design.colors.black
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignBottom
        anchors.fill: parent
        anchors.margins: design.misc.button.textMarginLong
    }

    MouseArea {
        id: touchArea
        property bool _releaseDue: false
        anchors.fill: parent
        onClicked: button.clicked()
        onPressAndHold: button.pressAndHold()
        onPressed: {
            _releaseDue = true
            button.pressed()
        }
        onReleased: {
            if (_releaseDue) {
                _releaseDue = false
                button.released()
            }
        }
        // A press taken over by a swiping view ends without a release.
        onCanceled: {
            if (_releaseDue) {
                _releaseDue = false
                button.released()
            }
        }
    }
}
