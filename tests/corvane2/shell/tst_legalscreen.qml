import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.design 1.0
import velk.impressum 1.0

Item {
    id: root
    width: 1280
    height: 800


    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    QtObject {
        id: fakeVelk
        property QtObject system: QtObject {
            property string velkSerialNumber: "RT850-0042"
            property string uniqueHwId: "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
        }
        property var setting: null
        property var controlPanel: null
    }
    QtObject { id: statusBar; property bool velkIpressumButtomVisible: false }
    QtObject {
        id: screenManager
        property var screens: []
        function show(key, properties) {
            var list = screens
            list.push(key)
            screens = list
        }
        property var _stackView: null
    }
    Component {
        id: screenComponent
        VelkImpressumScreenForm {
            width: 1254
            height: 700
            system: fakeVelk.system
            devVersionText: "2.15.0_SD-12-g2c59a13a"
        }
    }

    TestCase {
        name: "LegalScreen"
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

        function cleanup() {
            merivane.appSettings.logoQuorrel = "inactive"
        }

        function open() {
            var screen = createTemporaryObject(screenComponent, root)
            screen.visible = true
            return screen
        }

        function test_valuesAndNotCached() {
            var screen = open()
            verify(!screen.cacheable)
            compare(screen.boxSize, 96)
            compare(findChild(screen, "versionLine").text, "Version: " + Qt.application.version)
            compare(findChild(screen, "serialLine").text, "SN: RT850-0042")
            compare(findChild(screen, "bodyBox").height, 438)
            compare(findChild(screen, "boxes").width, 672)
            screen.enter()
            verify(statusBar.velkIpressumButtomVisible)
            screen.leave()
            verify(!statusBar.velkIpressumButtomVisible)
        }

        function test_logo_data() {
            return [
                { tag: "maker", setting: "inactive", height: 81, logo: "Velk_logo_text_white" },
                { tag: "partner", setting: "active", height: 112, logo: "quorrel_logo" }
            ]
        }
        function test_logo(data) {
            merivane.appSettings.logoQuorrel = data.setting
            var logo = findChild(open(), "makerLogo")
            compare(logo.height, data.height)
            verify(String(logo.source).indexOf(data.logo) >= 0)
        }

        function test_developmentVersionTakesNoSpaceWhenOff() {
            var screen = open()
            var column = findChild(screen, "versionColumn")
            var devLine = findChild(screen, "devVersionLine")
            // The program's development flag is off.
            verify(!screen.devVersionShown)
            verify(!devLine.visible)
            var heightWithout = column.height
            screen.devVersionShown = true
            verify(devLine.visible)
            tryVerify(function() { return column.height > heightWithout }, 5000)
            compare(devLine.text, "2.15.0_SD-12-g2c59a13a")
        }

        function test_longHardwareIdWrapsToTwoLines() {
            var line = findChild(open(), "hardwareIdLine")
            compare(line.text.indexOf("Hw ID: 0123"), 0)
            verify(line.lineCount <= 2)
            verify(line.truncated || line.lineCount === 2)
        }

        function test_leftColumnRows() {
            var screen = open()
            compare(screen.caption, "Impressum")
            var network = findChild(screen, "openLimitedSettingsButton")
            var rows = network.parent.children
            compare(rows.length, 6)
            for (var row = 0; row < 6; ++row) {
                if (row === 2) {
                    compare(rows[row], network)
                    compare(network.commandObject.text, "Open Network Settings")
                } else {
                    compare(rows[row].objectName, "emptyButton" + row)
                    compare(rows[row].commandObject, null)
                    verify(rows[row].backgroundVisible, "row " + row)
                }
                verify(rows[row].visible, "row " + row)
            }
        }

        function test_networkSettingsButton() {
            var screen = open()
            mouseClick(findChild(screen, "openLimitedSettingsButton"))
            compare(screenManager.screens, ["Settings::LimitedSettingsPlusScreen"])
        }
    }
}
