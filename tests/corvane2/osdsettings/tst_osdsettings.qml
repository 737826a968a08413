import QtQuick 2.15
import QtTest 1.2
import Tavrin.UiTools 1.0
import VideoOverlay 1.0
import settings.osd 1.0
import velk.commands 1.0
import "../../../src/corvane2/qml/settings/osd/OsdSettingsLogic.js" as Logic

TestCase {
    id: testCase
    name: "OsdSettings"
    when: windowShown
    width: 1280
    height: 720

    property var model: VideoOverlayElementListModel

    Component { id: tableScreenComponent; OsdSettingsTableScreen {} }
    Component { id: layerComponent; OsdSelectionLayer { width: 960; height: 540 } }
    Component { id: formatHelperComponent; FormatHelper {} }
    Component { id: simulationComponent; OsdInspectionSimulation {} }
    Component { id: counterToggleComponent; ToggleOsdCounterElement {} }

    function cleanup() {
        model.reset()
        while (model.rowCount() > 0)
            model.remove(model.rowCount() - 1)
    }

    // The tabs other than the current one are built in the background.
    function tableOf(screen, index) {
        tryVerify(function() { return screen.table(index) !== null }, 5000)
        return screen.table(index)
    }

    function staticText(text, enabled) {
        var element = model.createStaticText(text)
        element.enabled = enabled
        return element
    }

    function test_dropPastTheLastCell_data() {
        return [
            { tag: "past the last row", x: 90, y: 5000, row: 26, column: 5 },
            { tag: "past the last column", x: 5000, y: 30, row: 2, column: 53 },
            { tag: "before the first", x: -50, y: -50, row: 0, column: 0 },
        ]
    }

    function test_dropPastTheLastCell(data) {
        var layer = createTemporaryObject(layerComponent, testCase)
        var element = staticText("drop", true)
        layer.dropElement(element, data.x, data.y)
        compare(element.row, data.row)
        compare(element.column, data.column)
    }

    // The selection layer draws a picture element from its file, whatever its name holds.
    function test_layerShowsPictureWithOddName() {
        var picture = model.createImage(usbOddPicture)
        picture.enabled = true
        testCase.visible = true
        var layer = createTemporaryObject(layerComponent, testCase, { showContent: true })
        var image = findChild(layer, "elementPicture")
        verify(image, "the layer draws no picture element")
        tryCompare(image, "status", Image.Ready, 5000)
        compare(image.sourceSize.width, 400)
        testCase.visible = false
    }

    function test_filteredTabActsOnItsOwnRow() {
        var first = staticText("first", true)
        var picture = model.createImage("/nonexistent/a.png")
        var second = staticText("second", true)
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        var staticTab = tableOf(screen, 1)
        compare(staticTab.proxy.rowCount(), 2)
        var previewed = null
        staticTab.previewRequested.connect(function(element) { previewed = element })
        staticTab.preview(1)
        compare(previewed, second)
        // Row 1 of the tab is the third row of the list: the picture must stay.
        verify(staticTab.removeRow(1))
        compare(model.rowCount(), 2)
        compare(staticTab.proxy.rowCount(), 1)
        compare(staticTab.elementAt(0), first)
        var pictureTab = tableOf(screen, 6)
        compare(pictureTab.proxy.rowCount(), 1)
        compare(pictureTab.elementAt(0), picture)
    }

    function test_inspectionTabsCoveredWithoutProject() {
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        for (var tab = 2; tab <= 5; ++tab)
            verify(tableOf(screen, tab).covered, "tab " + tab)
        verify(!tableOf(screen, 0).covered)
        screen.projectWithCatalog = true
        for (tab = 2; tab <= 5; ++tab)
            verify(!tableOf(screen, tab).covered, "tab " + tab)
    }

    function test_favoriteRules() {
        var favorites = VideoOverlayFreeTextFavorites
        while (favorites.rowCount() > 0)
            favorites.remove(0)
        verify(Logic.addFavorite(favorites, "one\ntwo"))
        verify(!Logic.addFavorite(favorites, "one\ntwo"))
        verify(!Logic.addFavorite(favorites, ""))
        verify(Logic.addFavorite(favorites, "edited"))
        compare(favorites.rowCount(), 2)
        // The newest text stands first; an edited favourite keeps the earlier one.
        compare(favorites.data(favorites.index(0, 0)), "edited")
        compare(favorites.data(favorites.index(1, 0)), "one\ntwo")
    }

    function test_pictureTooLarge() {
        verify(Logic.pictureTooLarge(2000, 100, 1.0, 1920, 1080))
        verify(!Logic.pictureTooLarge(1920, 1080, 1.0, 1920, 1080))
        verify(Logic.pictureTooLarge(400, 300, 4.0, 1920, 1080))
        compare(Logic.maximumScale(400, 300, 1920, 1080), 3.6)
    }

    function test_scaleSlider() {
        var range = Logic.scaleSliderRange(Logic.maximumScale(400, 300, 1920, 1080))
        fuzzyCompare(range.to, Math.log(3.6) / Math.LN10, 1e-9)
        fuzzyCompare(range.from, Math.log(0.18) / Math.LN10, 1e-9)
        compare(Logic.scaleFromSlider(0.015), 1)
        compare(Logic.scaleFromSlider(-0.02), 1)
        fuzzyCompare(Logic.scaleFromSlider(0.5), Math.sqrt(10), 1e-9)
    }

    function test_unitList() {
        var helper = createTemporaryObject(formatHelperComponent, testCase)
        var entries = Logic.unitEntries("TOTAL_DISTANCE_COUNTER", helper, Qt.locale("en_US"))
        compare(entries.length, 6)
        // A stored unit outside the list shows the locale default.
        var distanceDefault = Logic.unitDefault("TOTAL_DISTANCE_COUNTER", helper)
        compare(distanceDefault, helper.distanceUnitStringForOsd())
        verify(distanceDefault === "m[.xx]" || distanceDefault === "ft[.xx]", distanceDefault)
        compare(Logic.shownUnitIndex(entries, "yard", distanceDefault),
                distanceDefault === "ft[.xx]" ? 2 : 0)
        compare(Logic.shownUnitIndex(entries, "inch[.x]", ""), 5)
        var speed = Logic.unitEntries("SPEED", helper, Qt.locale("en_US"))
        compare(Logic.shownUnitIndex(speed, "km/h", Logic.unitDefault("SPEED", helper)), 0)
        var time = Logic.unitEntries("TIME", helper, Qt.locale("en_US"))
        compare(time[1].value, "h:mm:ss AP t")
    }

    function test_sq18bTakenOnceFromSettings() {
        var settings = merivane.appSettings
        settings.setCustomSetting("SQ18B_SettingsInProfile", "false")
        settings.setCustomSetting("SQ18B_State", "true")
        settings.setCustomSetting("SQ18B_RowPercent", "40")
        settings.setCustomSetting("SQ18B_ColPercent", "60")
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        tableOf(screen, 8)
        compare(model.sq18State, true)
        compare(model.sq18Row, 40)
        compare(model.sq18Col, 60)
        compare(settings.getCustomSetting("SQ18B_SettingsInProfile", ""), "true")
        // From now on the values live in the profile.
        model.sq18Row = 10
        settings.setCustomSetting("SQ18B_RowPercent", "77")
        var again = createTemporaryObject(tableScreenComponent, testCase)
        tableOf(again, 8)
        compare(model.sq18Row, 10)
    }

    function test_generalFieldRanges() {
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        var general = tableOf(screen, 8)
        model.transparency = 44
        verify(!general.transparencyField.enter("150"))
        compare(model.transparency, 44)
        verify(general.transparencyField.enter("80"))
        compare(model.transparency, 80)
        var row = findChild(general, "sq18RowField")
        verify(!row.enter("0"))
        verify(row.enter("100"))
        compare(model.sq18Row, 100)
    }

    function inspectionText(key, type, timeout) {
        var element = model.createStaticText(key)
        element.type = type
        element.timeout = timeout
        element.enabled = true
        return element
    }

    function test_inspectionSimulationEndsWithItsTimers() {
        var timed = inspectionText("timed", VideoOverlayElement.InspText, 1)
        var lasting = inspectionText("lasting", VideoOverlayElement.InspStaticText, 0)
        var other = staticText("other", true)
        var simulation = createTemporaryObject(simulationComponent, testCase)
        simulation.toggle("node")
        compare(simulation.mode, "node")
        compare(simulation.runningTimers, 1)
        verify(timed.visible)
        verify(lasting.visible)
        verify(other.visible)
        tryCompare(simulation, "mode", "", 10000)
        verify(!timed.visible)
        compare(simulation.runningTimers, 0)
    }

    function test_inspectionSimulationToggles() {
        var timed = inspectionText("timed", VideoOverlayElement.InspText, 30)
        var simulation = createTemporaryObject(simulationComponent, testCase)
        simulation.toggle("section")
        verify(timed.visible)
        // The other mode stops the running one and starts anew.
        simulation.toggle("node")
        compare(simulation.mode, "node")
        compare(simulation.runningTimers, 1)
        // The same mode again stops it: timers expire, inspection texts hide.
        simulation.toggle("node")
        compare(simulation.mode, "")
        verify(!timed.visible)
    }

    // The dashboard's counter toggles act on the first element bound exactly to their counter,
    // found again when a profile is loaded (the model resets); without one they are disabled.
    function test_overlayCounterToggle_data() {
        return [
            { tag: "total", source: "TOTAL_DISTANCE_COUNTER" },
            { tag: "section", source: "SECTION_DISTANCE_COUNTER" }
        ]
    }
    function test_overlayCounterToggle(data) {
        var toggle = createTemporaryObject(counterToggleComponent, testCase,
                                           { columnBound: data.source })
        verify(!toggle.executionEnabled)
        verify(!toggle.active)
        model.beginReset()
        osdTest.makeSystemText(data.source.toLowerCase(), "m")
        osdTest.makeSystemText("SAT_" + data.source, "m")
        model.endReset()
        verify(!toggle.executionEnabled)
        model.beginReset()
        var counter = osdTest.makeSystemText(data.source, "m")
        var second = osdTest.makeSystemText(data.source, "m")
        model.endReset()
        compare(toggle.element, counter)
        verify(toggle.executionEnabled)
        verify(toggle.active)
        toggle.execute()
        verify(!counter.enabled)
        verify(!toggle.active)
        verify(second.enabled)
        verify(!toggle.running)
        toggle.execute()
        verify(counter.enabled)
        verify(toggle.active)
        // Another profile without it: nothing to toggle.
        model.reset()
        while (model.rowCount() > 0)
            model.remove(model.rowCount() - 1)
        verify(!toggle.executionEnabled)
    }

    function test_emptyFreeTextBox() {
        var text = Logic.emptyFreeTextBox(3)
        var lines = text.split("\n")
        compare(lines.length, 4)
        compare(lines[1].length, 54)
        compare(lines[0].length, 38)
    }

    function test_screenshots() {
        staticText("Total distance 12.34 m", true)
        model.createImage("/nonexistent/b.png")
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 1
        waitForRendering(screen)
        var saved = false
        screen.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/osd-table-static.png")
        })
        tryVerify(function() { return saved }, 5000)
        screen.currentTab = 2
        waitForRendering(screen)
        saved = false
        screen.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/osd-table-inspection-covered.png")
        })
        tryVerify(function() { return saved }, 5000)
    }
}
