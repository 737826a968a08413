import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import screens.screens 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/velk/devices/exportdevice"

// The USB file dialog command between the drive list, the clean-removal lock, the question and
// the file dialog screen. The drives and the lock are the unit's hardware: recorded here; the
// message bus hands out plain UI messages.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    PageStack { id: pageStack; anchors.fill: parent }
    ScreenManager { id: screenManager }

    // Hands out real UI messages, so that answering one runs its callback.
    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: messenger
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(root, { title: title, body: body })
        }
    }

    Component {
        id: drivesComponent
        QtObject {
            property var answer: ["", false]
            function getUSBMountPathRoot() { return answer }
        }
    }
    Component {
        id: lockComponent
        QtObject {
            property var calls: []
            function lock(path) {
                calls = calls.concat(["lock " + path])
                return true
            }
            function unlock() {
                calls = calls.concat(["unlock"])
                return true
            }
        }
    }
    Component {
        id: commandComponent
        UsbDriveFileDialog {
            property var chosen: null
            msgBoxText: "Export to the drive?"
            msgBoxCaption: "Export"
            fileSelection: true
            disallowBrowsingUp: true
            nameFilters: ["*.png"]
            fileDialogCallback: function(paths) { chosen = paths }
        }
    }

    Component {
        id: monitorComponent
        QtObject {
            property var folders: []
            function exportDeviceList(folder) {
                folders = folders.concat([folder])
                return true
            }
        }
    }
    Component { id: exportDevicesComponent; ExportDevices { } }

    TestCase {
        name: "UsbDriveFileDialog"
        when: windowShown

        property var drives
        property var lock

        function init() {
            while (pageStack.depth > 0) {
                var item = pageStack._stack[pageStack.depth - 1]
                pageStack._stack = pageStack._stack.slice(0, pageStack.depth - 1)
                item.destroy()
            }
            screenManager._screens = ({})
            screenManager._postponedScreensQueue = []
            screenManager._postponedCloseScreen = 0
            screenManager.init(pageStack)
            MessageBox.init(screenManager, messenger)
            screenManager.show("Screens::InspectionScreen", {})
            drives = createTemporaryObject(drivesComponent, root)
            lock = createTemporaryObject(lockComponent, root)
        }

        function command() {
            return createTemporaryObject(commandComponent, root,
                                         { usbDevices: drives, driveAccess: lock })
        }

        function test_refusedWithoutAUsableDrive_data() {
            return [
                { tag: "no drive", answer: ["", false],
                  text: "No USB drive detected. Please mount an external drive and try again.",
                  caption: "No USB drive" },
                { tag: "wrong file system", answer: ["/media/usbdrive", false],
                  text: "One of connected USB drives uses unsupported file system. Please use "
                        + "drives formatted with FAT/VFAT/FAT32 or NTFS only.",
                  caption: "Wrong File System" }
            ]
        }

        function test_refusedWithoutAUsableDrive(data) {
            drives.answer = data.answer
            var dialog = command()
            dialog.execute()
            var box = pageStack.top()
            compare(box._key, "MessageBox")
            compare(box.uiMessage.body, data.text)
            compare(box.uiMessage.title, data.caption)
            compare(lock.calls, [])
            verify(!dialog.running)
        }

        function test_noToTheQuestionUnlocks() {
            drives.answer = ["/media/usbdrive", true]
            var dialog = command()
            dialog.execute()
            compare(lock.calls, ["lock /media/usbdrive"])
            var box = pageStack.top()
            compare(box.uiMessage.body, "Export to the drive?")
            var message = box.uiMessage
            box.answer()
            message.finish(MessageBox.Action.No)
            compare(lock.calls, ["lock /media/usbdrive", "unlock"])
            compare(pageStack.top()._key, "Screens::InspectionScreen")
            verify(!dialog.running)
        }

        function test_yesOpensTheFileDialogOnTheDrive() {
            drives.answer = ["/media/usbdrive", true]
            var dialog = command()
            dialog.execute()
            var box = pageStack.top()
            var message = box.uiMessage
            box.answer()
            message.finish(MessageBox.Action.Yes)
            var files = pageStack.top()
            compare(files._key, "Input::FileDialogScreen")
            compare(files.initialPath, "/media/usbdrive")
            verify(files.fileSelection)
            verify(files.disallowBrowsingUp)
            compare(files.nameFilters, ["*.png"])
            verify(!dialog.running)
            // A choice goes to the deriving command, which releases the drive itself.
            files.pick(["/media/usbdrive/logo.png"])
            compare(dialog.chosen, ["/media/usbdrive/logo.png"])
            compare(lock.calls, ["lock /media/usbdrive"])
            dialog.onUSBAccessFinalized()
            compare(lock.calls, ["lock /media/usbdrive", "unlock"])
        }

        function test_cancelledDialogUnlocks() {
            drives.answer = ["/media/usbdrive", true]
            var dialog = command()
            dialog.execute()
            var box = pageStack.top()
            var message = box.uiMessage
            box.answer()
            message.finish(MessageBox.Action.Yes)
            pageStack.top().cancel()
            compare(dialog.chosen, undefined)
            compare(lock.calls, ["lock /media/usbdrive", "unlock"])
        }

        // A command of the program that makes its dialog itself makes the shell's command: the
        // drive is found, locked, asked for, and released after the chosen folder was written.
        function test_exportDevicesMakesTheShellsDialog() {
            drives.answer = ["/media/usbdrive", true]
            var monitor = createTemporaryObject(monitorComponent, root)
            var command = createTemporaryObject(exportDevicesComponent, root, { monitor: monitor })
            var dialog = command.dialog()
            compare(dialog.noUsbDriveCaption, "No USB drive")
            dialog.usbDevices = drives
            dialog.driveAccess = lock
            command.execute()
            var box = pageStack.top()
            compare(box.uiMessage.body, "Do you want to export all devices to external drive")
            var message = box.uiMessage
            box.answer()
            message.finish(MessageBox.Action.Yes)
            var files = pageStack.top()
            compare(files._key, "Input::FileDialogScreen")
            compare(files.initialPath, "/media/usbdrive")
            verify(!files.fileSelection)
            verify(files.allowCreateFolder)
            verify(files.exportMode)
            files.pick(["/media/usbdrive/devices"])
            compare(monitor.folders, ["/media/usbdrive/devices"])
            compare(lock.calls, ["lock /media/usbdrive", "unlock"])
        }
    }
}
