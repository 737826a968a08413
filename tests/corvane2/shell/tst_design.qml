import QtQuick 2.15
import QtTest 1.15
import velk.design 1.0

Item {
    id: root

    Design { id: design }

    Component {
        id: imageComponent
        Image { asynchronous: false }
    }

    TestCase {
        name: "Design"

        // Every image URL of the design tree, with the path of its leaf.
        function collect(object, path, found, seen) {
            if (!object || typeof object !== "object" || seen.indexOf(object) >= 0)
                return
            seen.push(object)
            for (var name in object) {
                if (name === "objectName" || name === "parent" || name.indexOf("on") === 0
                        || typeof object[name] === "function")
                    continue
                var value = object[name]
                var text = value !== null && value !== undefined ? value.toString() : ""
                if (text.indexOf("qrc:///") === 0 && (text.indexOf(".png") > 0 || text.indexOf(".svg") > 0))
                    found.push({ path: path + "." + name, url: text })
                else if (value !== null && typeof value === "object" && !(value instanceof Array))
                    collect(value, path + "." + name, found, seen)
            }
        }

        function test_everyImageResolves() {
            var found = []
            collect(design, "design", found, [])
            verify(found.length > 1000, "images found: " + found.length)
            var failed = []
            for (var i = 0; i < found.length; ++i) {
                var image = imageComponent.createObject(root, { source: found[i].url })
                if (image.status !== Image.Ready)
                    failed.push(found[i].path + " " + found[i].url)
                image.destroy()
            }
            compare(failed, [])
        }

        function test_statedSizes_data() {
            return [
                { tag: "status bar background", url: design.misc.statusBar.background.normalScreen, w: 1280, h: 97 },
                { tag: "battery", url: design.misc.statusBar.battStatus.full, w: 32, h: 24 },
                { tag: "distance background", url: design.misc.statusBar.distanceCountersBackground.normal, w: 98, h: 65 },
                { tag: "legal button background", url: design.misc.statusBar.velkImpressumBackground.normal, w: 127, h: 77 },
                { tag: "button background", url: design.misc.button.background, w: 114, h: 114 },
                { tag: "long button background", url: design.misc.button.backgroundLong, w: 228, h: 114 },
                { tag: "section line 10 columns", url: design.misc.menuSection.line10Columns, w: 1140, h: 114 },
                { tag: "menu bar", url: design.misc.menuBar.background, w: 127, h: 703 },
                { tag: "rotation frame", url: design.misc.general.smartCameraRotationFrame, w: 480, h: 480 },
                { tag: "flip frame", url: design.misc.general.smartCameraflipFrame, w: 478, h: 478 },
                { tag: "cursor", url: design.icons.cursorIcon.enabled, w: 22, h: 22 },
                { tag: "fader track", url: design.misc.slider.backgroundVertical, w: 113, h: 570 },
                { tag: "fader track horizontal", url: design.misc.slider.backgroundHorizontal, w: 570, h: 114 },
                { tag: "fader button", url: design.misc.slider.handleButton, w: 114, h: 114 },
                { tag: "waiting wheel", url: design.controls.waitingAnimation.image, w: 53, h: 53 },
                { tag: "check box", url: design.controls.checkBox.checkmark.normal, w: 48, h: 48 },
                { tag: "next page arrow", url: design.icons.arrowNextPageIcon.enabled, w: 10, h: 64 },
                { tag: "button icon", url: design.icons.home.enabled, w: 96, h: 96 },
                { tag: "icon of 64", url: design.icons.deleteButton64.active, w: 64, h: 64 },
                { tag: "osd32", url: design.icons.osd32Timer.enabled, w: 32, h: 32 },
                { tag: "flip status", url: design.icons.pictureFlipActiveStatus, w: 24, h: 24 },
                { tag: "release info", url: design.misc.releaseInfo.icon, w: 50, h: 50 },
                { tag: "message icon", url: design.icons.messageBox.error, w: 97, h: 97 },
                { tag: "dark message icon", url: design.icons.messageBox.errorDark, w: 96, h: 96 },
                { tag: "atex category", url: design.icons.messageCategory.atex, w: 117, h: 102 },
                { tag: "full stop", url: design.icons.popUpArea.fullStop, w: 48, h: 48 },
                { tag: "remote control", url: design.icons.popUpArea.remoteControl, w: 59, h: 59 },
                { tag: "blank in the name", url: design.icons.editAssociatedObservation.disabled, w: 96, h: 96 },
                { tag: "pin drawing", url: design.icons.geoPositionCursor.marked, w: 64, h: 64 }
            ]
        }

        function test_statedSizes(data) {
            var image = imageComponent.createObject(root, { source: data.url })
            compare(image.status, Image.Ready)
            compare(image.sourceSize.width, data.w)
            compare(image.sourceSize.height, data.h)
            image.destroy()
        }

        function test_irregularGroups() {
            compare(design.icons.backFile.active.toString(), "qrc:///buttons/b_back_active.png")
            compare(design.icons.backFile.enabled.toString(), "qrc:///buttons/b_back_disabled.png")
            compare(design.icons.backFile.disabled.toString(), "qrc:///buttons/b_back_normal.png")
            compare(design.icons.osdCopy.active.toString(), "qrc:///buttons/b_copy64_disabled.png")
            compare(design.icons.cameraCopy.disabled.toString(), "qrc:///buttons/b_copy64_active.png")
            compare(design.icons.searchIcon.active.toString(), "")
            compare(design.icons.button3DZoomPlusPipeViewscreen.disabled.toString(), "")
            compare(design.icons.newButton.enabled.toString(), "qrc:///buttons/b_general_plus_enabled.png")
            compare(design.icons.home.enabled.toString(), "qrc:///buttons/b_home_normal.png")
        }

        function test_wifiLevels_data() {
            return [
                { tag: "0", level: 0, file: "wifi_0" }, { tag: "3", level: 3, file: "wifi_3" },
                { tag: "5", level: 5, file: "wifi_5" }, { tag: "6", level: 6, file: "wifi_0" },
                { tag: "-1", level: -1, file: "wifi_0" }
            ]
        }

        function test_wifiLevels(data) {
            design.misc.statusBar.wifi.level = data.level
            compare(design.misc.statusBar.wifi.icon.toString(), "qrc:///statusbar/" + data.file + ".png")
            design.misc.statusBar.wifi.level = 0
        }

        function test_largeFontFollowsLanguage() {
            var previous = merivane.appSettings.languageCode
            merivane.appSettings.languageCode = "zh_CN"
            compare(design.misc.listItem.fontSize, 26)
            compare(design.misc.listViewHeader.fontSize, 22)
            compare(design.controls.checkBox.fontSize, 26)
            merivane.appSettings.languageCode = "de"
            compare(design.misc.listItem.fontSize, 16)
            compare(design.misc.listViewHeader.fontSize, 14)
            compare(design.controls.textInput.fontSize, 18)
            merivane.appSettings.languageCode = previous
        }

        function test_paletteLinks() {
            compare(design.screens.generic.backgroundColor, design.colors.backgroundDark)
            compare(design.colors.activeTableBackground, design.colors.white)
            compare(design.controls.comboBox.caption.backgroundColor.mandatory, design.colors.strangeYellow)
            compare(design.misc.listItem.backgroundGradient.normal, null)
        }
    }
}
