import QtQuick 2.15
import controls 1.0 as StandardControls
import velk.screens 1.0

// Layout of the status bar; StatusBar binds the values. Its texts are plain labels: a project,
// structure or screen name shows as it was typed, whatever characters it holds.
Item {
    id: form

    property bool velkIpressumButtomVisible: false
    property bool distancePopupButtonEnabled: false
    property bool isFullScreenMode: false
    property int wifiLevel: 0
    property int marginLeftLabels: 135
    property bool localeChanged: false
    readonly property int itemStatusbarHeight: 24
    readonly property int itemStatusbarSpacing: 6
    readonly property int iconStatusbarWidth: 32
    readonly property int stringStatusbarLeftWidth: 352
    readonly property int stringStatusbarRightWidth: 347

    property alias backgroundNormal: backgroundNormalImage
    property alias backgroundFullScreen: backgroundFullScreenImage
    property alias logo: logoImage
    property alias logoButtonBackground: logoBackground
    property alias logoTouchArea: logoArea
    property alias leftColumn: leftColumnItem
    property alias remainingTimeText: remainingText
    property alias captionText: captionLabel
    property alias touchOffIcon: touchIcon
    property alias flipIcon: flipIconImage
    property alias wifiIcon: wifiIconImage
    property alias networkIcon: networkIconImage
    property alias cruiseControlIcon: cruiseIcon
    property alias battery1Icon: battery1Image
    property alias powerSupplyIcon: powerImage
    property alias battery2Icon: battery2Image
    property alias atexIcon: atexIconImage
    property alias recordingIcon: recordingIconImage
    property alias pressureIcon: pressureIconImage
    property alias clock: clockItem
    property alias rightColumn: rightColumnItem
    property alias projectText: projectLabel
    property alias structureText: structureLabel
    property alias distanceBackground: distanceBackgroundImage
    property alias distanceTouchArea: distanceArea
    property alias overallDistanceText: overallLabel
    property alias sectionDistanceText: sectionLabel
    property alias autostopDistanceText: autostopLabel
    property alias autostopLine: autostopRow

    signal distanceCountersClicked()

    height: Raster.topMargin

    Image {
        id: backgroundNormalImage
        objectName: "statusBarBackground"
        anchors.fill: parent
        fillMode: Image.Pad
        source: design.misc.statusBar.background.normalScreen
    }
    Image {
        id: backgroundFullScreenImage
        anchors.fill: parent
        fillMode: Image.Pad
        opacity: 0
        source: design.misc.statusBar.background.fullScreen
    }

    Item {
        id: frame
        y: 10
        height: 61
        width: parent.width

        Item {
            id: logoArea_
            width: form.marginLeftLabels
            height: parent.height
            Image {
                id: logoBackground
                y: -6
                visible: form.velkIpressumButtomVisible
                source: design.misc.statusBar.velkImpressumBackground.normal
                MouseArea {
                    id: logoArea
                    objectName: "logoTouchArea"
                    anchors.fill: parent
                    enabled: form.velkIpressumButtomVisible
                }
            }
            Image {
                id: logoImage
                x: 22
                width: 96
                height: parent.height
                fillMode: Image.PreserveAspectFit
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Item {
            id: leftColumnItem
            x: form.marginLeftLabels
            width: 400
            height: parent.height

            Row {
                id: line1
                spacing: form.itemStatusbarSpacing
                height: form.itemStatusbarHeight
                Image {
                    width: form.iconStatusbarWidth
                    height: form.itemStatusbarHeight
                    fillMode: Image.PreserveAspectFit
                    source: design.misc.statusBar.storage
                }
                StandardControls.Label {
                    id: remainingText
                    objectName: "remainingTimeText"
                    color: "white"
                    font.pixelSize: 18
                    height: form.itemStatusbarHeight
                    wrapMode: Text.NoWrap
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Image {
                id: touchIcon
                anchors.right: parent.right
                anchors.rightMargin: -10
                width: form.iconStatusbarWidth
                height: form.itemStatusbarHeight
                fillMode: Image.PreserveAspectFit
                source: design.misc.statusBar.touch.icon
            }
            Row {
                anchors.right: touchIcon.left
                height: form.itemStatusbarHeight
                Image { id: flipIconImage; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit; source: design.icons.pictureFlipActiveStatus }
                Image { id: wifiIconImage; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.wifi.icon }
                Image { id: networkIconImage; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.network.icon }
                Image { id: cruiseIcon; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.cruiseControl }
                Image { id: battery1Image; objectName: "battery1Icon"; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit }
                Image { id: powerImage; objectName: "powerSupplyIcon"; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit }
                Image { id: battery2Image; objectName: "battery2Icon"; width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit }
            }
            Row {
                y: form.itemStatusbarHeight + form.itemStatusbarSpacing
                spacing: form.itemStatusbarSpacing
                height: form.itemStatusbarHeight
                Image {
                    width: form.iconStatusbarWidth
                    height: form.itemStatusbarHeight
                    fillMode: Image.PreserveAspectFit
                    source: design.misc.statusBar.misc.screenDialog
                }
                StandardControls.Label {
                    id: captionLabel
                    objectName: "statusBarCaption"
                    color: "white"
                    font.pixelSize: 18
                    width: form.stringStatusbarLeftWidth
                    height: form.itemStatusbarHeight
                    // A long caption gets smaller before it is cut: the operator reads it whole.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        Item {
            id: centre
            x: form.marginLeftLabels + 400
            y: 3
            width: 210
            height: parent.height
            Image {
                id: atexIconImage
                width: 43
                height: 43
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Image {
                id: recordingIconImage
                width: 43
                height: 43
                anchors.right: atexIconImage.left
            }
            Image {
                id: pressureIconImage
                width: 43
                height: 43
                anchors.left: atexIconImage.right
            }
            TimeDisplay {
                id: clockItem
                objectName: "statusBarClock"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
            }
        }

        Item {
            id: rightColumnItem
            x: centre.x + centre.width + 10
            width: 392
            height: parent.height
            Column {
                spacing: form.itemStatusbarSpacing
                Row {
                    spacing: form.itemStatusbarSpacing
                    Image { width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.misc.project }
                    StandardControls.Label { id: projectLabel; objectName: "projectText"; color: "white"; font.pixelSize: 18; width: form.stringStatusbarRightWidth; height: form.itemStatusbarHeight; wrapMode: Text.NoWrap }
                }
                Row {
                    spacing: form.itemStatusbarSpacing
                    Image { width: form.iconStatusbarWidth; height: form.itemStatusbarHeight; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.misc.section }
                    StandardControls.Label { id: structureLabel; objectName: "structureText"; color: "white"; font.pixelSize: 18; width: form.stringStatusbarRightWidth; height: form.itemStatusbarHeight; wrapMode: Text.NoWrap }
                }
            }
        }

        Item {
            id: distances
            x: rightColumnItem.x + rightColumnItem.width
            width: 138
            height: parent.height
            Image {
                id: distanceBackgroundImage
                width: 127
                height: 85
                visible: form.distancePopupButtonEnabled
                source: design.misc.statusBar.distanceCountersBackground.normal
            }
            Column {
                x: 9
                Row {
                    spacing: 6
                    height: 25
                    Image { width: 18; height: 25; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.meterCounter.general }
                    StandardControls.Label { id: overallLabel; objectName: "overallDistanceText"; width: 89; height: 25; color: "white"; font.pixelSize: 16; wrapMode: Text.NoWrap }
                }
                Row {
                    spacing: 6
                    height: 25
                    Image { width: 18; height: 25; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.meterCounter.section }
                    StandardControls.Label { id: sectionLabel; objectName: "sectionDistanceText"; width: 89; height: 25; color: "white"; font.pixelSize: 16; wrapMode: Text.NoWrap }
                }
                Row {
                    id: autostopRow
                    spacing: 6
                    height: 25
                    Image { width: 18; height: 25; fillMode: Image.PreserveAspectFit; source: design.misc.statusBar.meterCounter.autoStop }
                    StandardControls.Label { id: autostopLabel; objectName: "autostopDistanceText"; width: 89; height: 25; color: "white"; font.pixelSize: 16; wrapMode: Text.NoWrap }
                }
            }
            MouseArea {
                id: distanceArea
                objectName: "distanceTouchArea"
                anchors.fill: distanceBackgroundImage
                enabled: form.distancePopupButtonEnabled
                onClicked: form.distanceCountersClicked()
            }
        }
    }

    states: State {
        name: "fullscreen"
        when: form.isFullScreenMode
        PropertyChanges { target: leftColumnItem; opacity: 0 }
        PropertyChanges { target: rightColumnItem; opacity: 0 }
        PropertyChanges { target: backgroundNormalImage; opacity: 0 }
        PropertyChanges { target: clockItem; opacity: 0 }
        PropertyChanges { target: backgroundFullScreenImage; opacity: 1 }
    }
    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 200 }
    }
}
