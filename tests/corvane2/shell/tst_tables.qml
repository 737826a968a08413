import QtQuick 2.15
import QtTest 1.15
import utils 1.0
import velk.screens 1.0
import "../../../src/corvane2/qml/screenresources/Resources.js" as Registry

Item {
    id: root
    width: 1280
    height: 800

    // What the unit-length functions ask of the main window.
    QtObject {
        id: formatHelper
        property string unit: "m"
        function distanceUnitString() { return unit }
    }

    Item {
        id: grid
        x: 13
        y: 94
        width: 1254
        height: 690
        Item {
            id: nested
            x: 114
            y: 10
            Item { id: probe }
        }
    }

    TestCase {
        name: "Tables"

        function test_registry_data() {
            return [
                { tag: "empty", key: "", exists: false },
                { tag: "unknown", key: "Screens::Nothing", exists: false },
                { tag: "home", key: "Screens::InspectionScreen", exists: true,
                  url: "qrc:///qml/velk/screens/InspectionScreen.qml" },
                { tag: "message box", key: "MessageBox", exists: true,
                  url: "qrc:///qml/screens/inputscreensbase/MessageBoxScreen.qml" },
                { tag: "legal form file", key: "Impressum::VelkImpressumScreen", exists: true,
                  url: "qrc:///qml/velk/impressum/VelkImpressumScreenForm.ui.qml" },
                { tag: "area spelling", key: "ProjectManagment::ProjectManagmentScreen", exists: true,
                  url: "qrc:///qml/screens/projectmanagementbase/ProjectManagementScreen.qml" }
            ]
        }

        function test_registry(data) {
            compare(Registry.exists(data.key), data.exists)
            compare(Registry.get(data.key), data.exists ? data.url : undefined)
        }

        function test_registrySharedFiles() {
            compare(Registry.get("ProjectOverview::CreateNodeObjectScreen"),
                    Registry.get("ProjectOverview::CreateObjectScreen"))
            compare(Registry.get("ProjectOverview::EditNodeObjectScreen"),
                    Registry.get("ProjectOverview::EditObjectScreen"))
            // The table's keys less the five screens no description tells of.
            compare(Object.keys(Registry._screens).length, 96)
        }

        function test_keyboardLocales_data() {
            return [
                { tag: "en_GB", code: "en_GB", locale: "en_GB", active: ["en_GB"] },
                { tag: "de", code: "de", locale: "de_DE", active: ["de_DE"] },
                { tag: "da", code: "da", locale: "da_DK", active: ["da_DK", "is_IS"] },
                { tag: "es_SPA", code: "es_SPA", locale: "es_ES", active: ["es_ES"] },
                { tag: "no_NO", code: "no_NO", locale: "nb_NO", active: ["nb_NO", "is_IS"] },
                { tag: "sr_SP", code: "sr_SP", locale: "sr_SP", active: ["sr_SP", "en_GB", "ru_RU"] },
                { tag: "uk_UA", code: "uk_UA", locale: "uk_UA", active: ["uk_UA", "ru_RU", "en_GB"] },
                { tag: "unknown", code: "xx_YY", locale: "en_GB", active: ["en_GB"] },
                { tag: "empty", code: "", locale: "en_GB", active: ["en_GB"] }
            ]
        }

        function test_keyboardLocales(data) {
            compare(KeyboardLocales.keyboardLocale(data.code), data.locale)
            compare(KeyboardLocales.activeLocales(data.code), data.active)
        }

        function test_nameValidator_data() {
            var rows = [
                { tag: "plain", text: "Manhole 12", ok: true },
                { tag: "dots and dashes", text: "A-1.2_b", ok: true },
                { tag: "leading blank", text: " Manhole", ok: false },
                { tag: "leading tab", text: "\tManhole", ok: false },
                { tag: "empty", text: "", ok: false }
            ]
            var refused = "<>'\"/;:&()#@*^!+$`%"
            for (var i = 0; i < refused.length; ++i)
                rows.push({ tag: "refuses " + refused[i], text: "ab" + refused[i] + "c", ok: false })
            return rows
        }

        function test_nameValidator(data) {
            compare(Validators.specialCharacters.test(data.text), data.ok)
        }

        function test_raster_data() {
            return [
                { tag: "three cells wide", value: Raster.calcWidth(3), expected: 342 },
                { tag: "six cells high", value: Raster.calcHeight(6), expected: 684 },
                { tag: "HD content width", value: Raster.videoContentWidth, expected: 1024 },
                { tag: "HD screen width", value: Raster.videoScreenWidth, expected: 1920 },
                { tag: "HD ratio", value: Raster.videoRatio, expected: 1080 / 1920 },
                { tag: "SD ratio", value: Raster.videoRatioSd, expected: 0.75 },
                { tag: "content to signal", value: Raster.videoConvContentToSignal, expected: 1.875 }
            ]
        }

        function test_raster(data) {
            fuzzyCompare(data.value, data.expected, 1e-9)
        }

        function test_rasterRelativeToRootItem() {
            Raster.rootItem = grid
            // Column 2 of the grid in the coordinates of the probe's parent (x 114 in the grid).
            compare(Raster.calcRelativeX(2, probe), 114)
            compare(Raster.calcRelativeY(1, probe), 104)
            Raster.rootItem = null
        }

        function test_rounding_data() {
            return [
                { tag: "inch two decimals", value: 12.345, unit: "inch", force: false, expected: "12.35" },
                { tag: "mm half away from zero", value: 12.5, unit: "mm", force: false, expected: "13" },
                { tag: "mm negative half", value: -12.5, unit: "mm", force: false, expected: "-13" },
                { tag: "forced integer", value: 3.456, unit: "inch", force: true, expected: "3" },
                { tag: "other unit unchanged", value: 12.345, unit: "m", force: false, expected: 12.345 }
            ]
        }

        function test_rounding(data) {
            compare(Units.roundValues(data.value, data.unit, data.force), data.expected)
        }

        function test_units() {
            formatHelper.unit = "m"
            compare(Units.initUnit(), "mm")
            formatHelper.unit = "ft"
            compare(Units.initUnit(), "inch")
            compare(Units.displayUnit("inch"), "\"")
            compare(Units.displayUnit("mm"), "mm")
        }
    }
}
