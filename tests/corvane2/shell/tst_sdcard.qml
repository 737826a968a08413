import QtQuick 2.15
import QtTest 1.15
import utils 1.0

Item {
    id: root

    QtObject {
        id: panel
        property var repairs: []
        function fixSDcardFileSystem() { repairs = repairs.concat(["fileSystem"]) }
        function fixMultiplePartition() { repairs = repairs.concat(["multiplePartition"]) }
        function fixNotFormatted() { repairs = repairs.concat(["notFormatted"]) }
        function remountSDcard() { repairs = repairs.concat(["remount"]) }
    }
    QtObject {
        id: power
        property bool shutdownActive: false
    }
    QtObject {
        id: helper
        readonly property var sdCardFatPartitionErrorCode: 0x8030001F
        readonly property var sdCardFileSystemExtCorruptedErrorCode: 0x80300020
        readonly property var sdCardMultiplePartitionsErrorCode: 0x80300021
        readonly property var sdCardNotFormattedErrorCode: 0x80300022
        readonly property var sdCardCardUnknownPartitionErrorCode: 0x80300023
        readonly property var noSdCardErrorCode: 0x80300024
    }
    QtObject {
        id: translator
        function msg(key, text) { return key + ":" + text }
    }
    QtObject {
        id: messageBox
        property var boxes: []
        function error(msg, caption, callback, args) {
            boxes = boxes.concat([{ msg: msg, caption: caption, callback: callback, args: args }])
        }
    }
    Component {
        id: messageComponent
        QtObject {
            property var fields
            signal finished(int result)
        }
    }
    QtObject {
        id: messenger
        property var messages: []
        function showMessage(title, body, level, buttons, category, errorCode) {
            var message = messageComponent.createObject(root, {
                fields: { title: title, body: body, level: level, buttons: buttons,
                          category: category, errorCode: errorCode }
            })
            messages = messages.concat([message])
            return message
        }
    }

    TestCase {
        name: "SdCardCheck"

        function init() {
            panel.repairs = []
            power.shutdownActive = false
            messageBox.boxes = []
            messenger.messages = []
        }

        function check(status) {
            return SdCardCheck.check(status, { controlPanel: panel, power: power, uiHelper: helper },
                                     { messageBox: messageBox, messenger: messenger,
                                       translator: translator })
        }

        function test_repairs_data() {
            return [
                { tag: "corrupted", status: 7, key: "MsgSDCardFileSystemCorrupted",
                  code: 0x80300020, repair: "fileSystem" },
                { tag: "multiple partitions", status: 3, key: "MsgSDCardNotPartitionedProperly",
                  code: 0x80300021, repair: "multiplePartition" },
                { tag: "not formatted", status: 2, key: "MsgSDCardNotFormattedProperly",
                  code: 0x80300022, repair: "notFormatted" },
                { tag: "unknown type", status: 5, key: "MsgSDCardPartitionNotCorrect",
                  code: 0x80300023, repair: "remount" }
            ]
        }

        function test_repairs(data) {
            compare(check(data.status), "repair")
            compare(messageBox.boxes.length, 0)
            compare(messenger.messages.length, 1)
            var message = messenger.messages[0]
            verify(message.fields.body.indexOf(data.key + ":") === 0)
            compare(message.fields.title, "MSGCaptionError:Error")
            compare(message.fields.level, 0)
            compare(message.fields.buttons, 4 | 8)
            compare(message.fields.category, 0)
            compare(message.fields.errorCode, data.code)
            // No keeps the card as it is; Yes repairs.
            message.finished(2)
            compare(panel.repairs, [])
            message.finished(1)
            compare(panel.repairs, [data.repair])
        }

        function test_extCardShowsNothing() {
            compare(check(6), "")
            compare(messageBox.boxes.length, 0)
            compare(messenger.messages.length, 0)
        }

        function test_fatCardWarns() {
            compare(check(4), "fat")
            compare(messageBox.boxes.length, 1)
            var box = messageBox.boxes[0]
            verify(box.msg.indexOf("MsgSDCardFatFormat:") === 0)
            compare(box.caption, "MSGCaptionWarning:Warning")
            compare(box.args.errorCode, 0x8030001F)
        }

        function test_noCardPowersOffWhenClosed_data() {
            return [ { tag: "not found", status: 1 }, { tag: "parser error", status: 0 } ]
        }

        function test_noCardPowersOffWhenClosed(data) {
            compare(check(data.status), "noCard")
            var box = messageBox.boxes[0]
            verify(box.msg.indexOf("MsgSDCardNotFound:") === 0)
            compare(box.args.errorCode, 0x80300024)
            verify(!power.shutdownActive)
            box.callback(1)
            verify(power.shutdownActive)
        }
    }
}
