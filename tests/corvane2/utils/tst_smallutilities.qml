import QtQuick 2.15
import QtTest 1.15
import screens.screens 1.0
import utils 1.0
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    Item {
        id: area
        y: 100
        width: 1000
        height: 600
        ColorPicker { id: picker; enabledCancel: true }
    }

    QtObject {
        id: messenger
        function setStandardMessage(caption, text, type, buttons, timeout, code) {
            return { caption: caption, text: text, type: type, code: code }
        }
    }
    QtObject {
        id: manager
        property var shown: []
        function _show(key, properties) {
            var list = shown
            list.push(properties.uiMessage)
            shown = list
        }
    }
    QtObject {
        id: dbCheck
        property int result: 0
        property string asked: ""
        signal versionChecked(string databaseFileName, int result)
        // Answers only when the test says so, as the pool's read does later.
        function startVersionCheck(databaseFileName) {
            asked = databaseFileName
        }
        function convertResultToErrorCode(value) { return 7000 + value }
    }
    CheckDBVersion { id: checker; dbCheck: dbCheck }

    TestCase {
        name: "SmallUtilities"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            var kids = item.children
            for (var i = 0; i < kids.length; ++i) {
                var found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function init() {
            MessageBox.init(manager, messenger)
            manager.shown = []
            picker.cancel()
        }

        function test_pickerHighlight_data() {
            return [
                { tag: "red at half alpha", color: "#80ff0000", visible: true, cell: 2 },
                { tag: "white", color: "#ffffff", visible: true, cell: 0 },
                { tag: "transparent", color: "transparent", visible: false, cell: -1 },
                { tag: "no colour", color: undefined, visible: false, cell: -1 },
                { tag: "not offered", color: "#123456", visible: false, cell: -1 }
            ]
        }
        function test_pickerHighlight(data) {
            picker.open(data.color, function() {})
            verify(picker.visible)
            var highlight = findChild(picker, "highlight")
            compare(highlight.visible, data.visible)
            if (data.visible) {
                var cell = findChild(picker, "colorCell" + data.cell)
                var centre = cell.mapToItem(highlight.parent, cell.width / 2, cell.height / 2)
                compare(highlight.x + highlight.width / 2, centre.x)
                compare(highlight.y + highlight.height / 2, centre.y)
            }
        }

        function test_tapOnTransparentCell() {
            var chosen = []
            picker.open("transparent", function(color) { chosen.push(color) })
            verify(!findChild(picker, "highlight").visible)
            mouseClick(findChild(picker, "colorCell19"))
            compare(chosen.length, 1)
            compare(chosen[0].a, 0)
            verify(!picker.visible)
            picker.visible = true
            var highlight = findChild(picker, "highlight")
            verify(highlight.visible)
            var cell = findChild(picker, "colorCell19")
            compare(highlight.x + 30, cell.x + 22 + findChild(picker, "colorGrid").children[0].x)
        }

        function test_tapOnColourCallsOnce() {
            var chosen = []
            picker.open("#000000", function(color) { chosen.push(String(color)) })
            mouseClick(findChild(picker, "colorCell4"))
            compare(chosen, ["#0000ff"])
            // Forgotten after use: a later tap goes nowhere.
            picker.visible = true
            mouseClick(findChild(picker, "colorCell5"))
            compare(chosen, ["#0000ff"])
        }

        function test_cancelNeverCalls_data() {
            return [
                { tag: "cancel button", how: "button" },
                { tag: "outside the box", how: "outside" },
                { tag: "by call", how: "call" }
            ]
        }
        function test_cancelNeverCalls(data) {
            var calls = 0
            picker.open("#ff0000", function() { calls += 1 })
            if (data.how === "button")
                mouseClick(findChild(picker, "cancelButton"))
            else if (data.how === "outside")
                mouseClick(picker, 5, 30)
            else
                picker.cancel()
            verify(!picker.visible)
            picker.visible = true
            mouseClick(findChild(picker, "colorCell0"))
            compare(calls, 0)
        }

        function test_filterOutAlpha_data() {
            return [
                { tag: "alpha removed", color: "#80ff0000", result: "#ff0000" },
                { tag: "opaque unchanged", color: "#00ff00", result: "#00ff00" },
                { tag: "transparent unchanged", color: "#00000000", result: "#00000000" }
            ]
        }
        function test_filterOutAlpha(data) {
            // Tinting with transparent turns the text into a colour value unchanged.
            compare(String(picker.filterOutAlpha(Qt.tint(data.color, "transparent"))), data.result)
        }

        function test_planMemorySizes_data() {
            return [
                { tag: "24 MiB", bytes: 24 * 1024 * 1024, mb: 24 },
                { tag: "one byte more", bytes: 24 * 1024 * 1024 + 1, mb: 24 },
                { tag: "half rounds up", bytes: 1.5 * 1024 * 1024, mb: 2 }
            ]
        }
        function test_planMemorySizes(data) {
            compare(MessageBoxUtils.megabytes(data.bytes), data.mb)
        }

        function test_fileTooLargeText() {
            var called = 0
            MessageBoxUtils.showErrorFileTooLarge({ currentWidth: 9000, currentHeight: 7000,
                                                    maxWidth: 8192, maxHeight: 8192,
                                                    currentSize: 24 * 1024 * 1024 + 1,
                                                    maxSize: 16 * 1024 * 1024 }, function() { called += 1 })
            compare(manager.shown.length, 1)
            compare(manager.shown[0].text.split("\n"), [
                "Loading file failed.", "The file is too large.", "Current size: 9000 x 7000",
                "Max size: 8192 x 8192", "", "Current memory size: 24 MegaBytes",
                "Max memory size: 16 MegaBytes"
            ])
            compare(manager.shown[0].caption, "Plan file loading failed")
        }

        function test_databaseVersion_data() {
            return [
                { tag: "ok", result: 0, warned: false },
                { tag: "too old", result: 1, warned: true, text: "Project database version is older" },
                { tag: "newer", result: 2, warned: false },
                { tag: "invalid", result: 3, warned: true, text: "Project database version contains corrupted data." }
            ]
        }
        function test_databaseVersion(data) {
            dbCheck.result = data.result
            dbCheck.asked = ""
            checker.validateDB("/p/B/DB/B.db3")
            compare(dbCheck.asked, "/p/B/DB/B.db3")
            // Nothing before the answer, and another file's answer is not this one's.
            compare(manager.shown.length, 0)
            dbCheck.versionChecked("/p/A/DB/A.db3", data.result)
            compare(manager.shown.length, 0)
            dbCheck.versionChecked("/p/B/DB/B.db3", data.result)
            compare(manager.shown.length, data.warned ? 1 : 0)
            // One answer per question.
            dbCheck.versionChecked("/p/B/DB/B.db3", data.result)
            compare(manager.shown.length, data.warned ? 1 : 0)
            if (data.warned) {
                compare(manager.shown[0].text.indexOf(data.text), 0)
                compare(manager.shown[0].caption, "Warning")
                compare(manager.shown[0].code, 7000 + data.result)
            }
        }
    }
}
