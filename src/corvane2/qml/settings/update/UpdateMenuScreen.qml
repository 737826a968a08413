import QtQuick 2.15
import QtQuick.Controls 2.15
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0 as Controls
import "../../utils"

// "UpdateSettings::UpdateMenuScreen": the web and the USB update in two tabs.
ScreenBase {
    id: screen

    property var velk: typeof Velk !== "undefined" ? Velk : null
    property string installedVersion: "V" + Qt.application.version
    readonly property var packages: velk && velk.updateDownloader ? velk.updateDownloader.packages : []
    readonly property string offeredVersion: packages.length > 0 ? String(packages[0].Version) : " - "
    readonly property alias webView: webView
    readonly property alias usbView: usbView
    readonly property alias usbFileDialog: usbFileDialog

    caption: tr.txt("TxtCaptionManagingUpdates", "Managing Updates")
    cacheable: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.UpdateMenuScreen" }

    // The package file on a USB drive.
    UsbDriveFileDialog { id: usbFileDialog }

    // The frame of the device screens: the left column's six places hold inactive buttons, the
    // right one leads home, to the menu and back.
    Controls.CommandPanelBase {
        id: commandPanel
        objectName: "updateMenuCommandPanel"

        Column {
            parent: commandPanel.leftPanel
            Repeater {
                model: 6
                Controls.CommandButton { objectName: "emptyLeft" + (index + 1); enabled: false }
            }
        }

        Item {
            id: contentArea
            anchors.fill: parent

            TabBar {
                id: tabs
                width: parent.width
                currentIndex: 0
                TabButton { objectName: "webTab"; text: tr.txt("TxtWebUpdateTab", "Web Update") }
                TabButton { objectName: "usbTab"; text: tr.txt("TxtUsbUpdateTab", "USB Update") }
            }
            WebUpdateView {
                id: webView
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
                visible: tabs.currentIndex === 0
                velk: screen.velk
                installedVersion: screen.installedVersion
            }
            USBUpdateView {
                id: usbView
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
                visible: tabs.currentIndex === 1
                velk: screen.velk
                installedVersion: screen.installedVersion
                fileDialog: usbFileDialog
            }
        }
    }
}
