import QtQuick 2.15
import QtQuick.Controls 2.15
import Tavrin.UiMessenger 1.0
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

    caption: tr.txt("TxtCaptionManagingUpdates", "Managing Updates")
    cacheable: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.UpdateMenuScreen" }

    // The web view's warnings as UI messages of the device (level Warning), each action running
    // its function.
    function makeWarning(title, body, errorCode, actions) {
        var message = warningComponent.createObject(screen, {
            title: title, body: body, errorCode: errorCode || 0
        })
        var list = []
        for (var i = 0; i < actions.length; ++i)
            list.push(actionComponent.createObject(message, {
                text: actions[i].text, run: actions[i].triggered
            }))
        message.actions = list
        return message
    }

    Component {
        id: warningComponent
        UiMessage { category: 1; level: 1 }
    }
    Component {
        id: actionComponent
        UiMessageAction {
            property var run: null
            onTriggered: if (typeof run === "function") run()
        }
    }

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
            x: commandPanel.rasterWidth
            width: parent.width - 2 * commandPanel.rasterWidth
            height: parent.height

            TabBar {
                id: tabs
                width: parent.width
                currentIndex: 0
                TabButton { text: tr.txt("TxtWebUpdateTab", "Web Update") }
                TabButton { text: tr.txt("TxtUsbUpdateTab", "USB Update") }
            }
            WebUpdateView {
                id: webView
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
                visible: tabs.currentIndex === 0
                velk: screen.velk
                installedVersion: screen.installedVersion
                makeMessage: screen.makeWarning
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
