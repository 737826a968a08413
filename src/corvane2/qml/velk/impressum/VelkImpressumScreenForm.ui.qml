import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Who made the unit and what it runs; built anew each time it opens.
ScreenBase {
    id: screen

    readonly property int boxSize: 96
    readonly property bool partnerLogo: merivane.appSettings.logoQuorrel === "active"
    readonly property string versionText: "Version: " + Qt.application.version
    property var system: Velk.system
    readonly property string serialText: "SN: " + (system ? system.velkSerialNumber : "")
    readonly property string hardwareIdText: "Hw ID: " + (system ? system.uniqueHwId : "")
    property bool devVersionShown: typeof AppRootDevVersionEnabled !== "undefined"
                                   && AppRootDevVersionEnabled === true
    property string devVersionText: typeof AppRootDevVersion !== "undefined" ? AppRootDevVersion : ""

    cacheable: false
    caption: translator.txt("TxtImpressumCaption", "Impressum")

    function enter() {
        statusBar.velkIpressumButtomVisible = true
    }
    function leave() {
        statusBar.velkIpressumButtomVisible = false
    }

    Translator {
        id: translator
        translationClassName: "Velk.Corvane.App.Impressum"
    }

    Rectangle {
        x: -13
        y: -97
        width: 1280
        height: 803
        color: design.colors.backgroundDark
    }

    ImpressumCommandPanel {
        id: panel

        Column {
            objectName: "boxes"
            y: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: 7 * screen.boxSize
            spacing: 18

            Rectangle {
                objectName: "captionBox"
                width: parent.width
                height: screen.boxSize
                clip: true
                color: design.colors.backgroundClearGrey
                Image {
                    id: infoIcon
                    width: 97
                    height: 97
                    fillMode: Image.PreserveAspectFit
                    source: design.icons.messageBox.info
                }
                Image {
                    anchors.left: infoIcon.right
                    anchors.leftMargin: 5 + 30
                    anchors.right: parent.right
                    anchors.rightMargin: 150
                    anchors.top: parent.top
                    anchors.topMargin: 10
                    anchors.bottom: parent.bottom
                    fillMode: Image.PreserveAspectFit
                    source: design.misc.general.logoCorvane
                }
            }

            Rectangle {
                id: body
                objectName: "bodyBox"
                width: parent.width
                height: 4 * screen.boxSize + 3 * (114 - screen.boxSize)
                color: design.colors.backgroundClearGrey

                Image {
                    id: makerLogo
                    objectName: "makerLogo"
                    x: 20
                    y: 20
                    height: screen.partnerLogo ? 112 : 81
                    width: body.width / 2 - 40
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignLeft
                    source: screen.partnerLogo ? design.misc.general.logoQuorrel : design.misc.general.logoVelk
                }
                Text {
                    objectName: "addressBlock"
                    anchors.top: makerLogo.bottom
                    anchors.topMargin: 20
                    x: 20
                    width: body.width / 2 - 20
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.bold: true
                    font.family: font_SemiBold.name
                    font.pixelSize: design.misc.impressumScreen.largeFontSize
                    text: (screen.partnerLogo ? "Quorrel Inspection Systems\n" : "Velk Inspection GmbH\n")
                          + "Kanalstrasse 12\n48155 Muenster\nGermany"
                }
                Column {
                    objectName: "versionColumn"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.bottom: rightsStrip.top
                    width: body.width / 2 - 30
                    Item { width: 1; height: 10 }
                    Text {
                        objectName: "versionLine"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.bold: true
                        font.pixelSize: design.misc.impressumScreen.regularFontSize
                        text: screen.versionText
                    }
                    Text {
                        objectName: "devVersionLine"
                        visible: screen.devVersionShown
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.pixelSize: design.misc.impressumScreen.smallFontSize
                        text: screen.devVersionText
                    }
                    Item { width: 1; height: 10 }
                    Text {
                        objectName: "serialLine"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.bold: true
                        font.pixelSize: design.misc.impressumScreen.regularFontSize
                        text: screen.serialText
                    }
                    Text {
                        objectName: "hardwareIdLine"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: "white"
                        font.pixelSize: design.misc.impressumScreen.smallFontSize
                        text: screen.hardwareIdText
                    }
                }
                Item {
                    id: rightsStrip
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 80
                    Text {
                        objectName: "rightsNotice"
                        anchors.fill: parent
                        anchors.topMargin: 25
                        anchors.leftMargin: 25
                        anchors.rightMargin: 25
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: "white"
                        font.bold: true
                        font.pixelSize: design.misc.impressumScreen.regularFontSize
                        text: "\u00a9 Velk Inspection GmbH. All rights reserved."
                    }
                }
            }

            Rectangle {
                objectName: "bottomBox"
                width: parent.width
                height: screen.boxSize
                color: design.colors.backgroundClearGrey
                Image {
                    anchors.centerIn: parent
                    width: 300
                    height: 100
                    anchors.margins: 10
                    fillMode: Image.PreserveAspectFit
                    source: design.misc.general.logoTavrin
                }
            }
        }
    }
}
