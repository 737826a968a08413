import QtQuick 2.15
import QtTest 1.2
import Tavrin.UiMessenger 1.0
import VideoOverlay 1.0
import screens.screens 1.0
import settings.osd 1.0
import velk.screens 1.0
import "../../../src/corvane2/qml/settings/osd/OsdSettingsLogic.js" as Logic

// The overview with its details panel and command panel, the free-text and favourite screens,
// the general preview and the unit lists of the tables, over the real element list.
TestCase {
    id: testCase
    name: "OsdScreens"
    when: windowShown
    width: 1280
    height: 720
    visible: true

    property var model: VideoOverlayElementListModel
    property var favorites: VideoOverlayFreeTextFavorites

    // The USB drive is a folder of the test; the drive list and its lock are the unit's.
    Component {
        id: drivesComponent
        QtObject { function getUSBMountPathRoot() { return [usbDrivePath, true] } }
    }
    Component {
        id: driveLockComponent
        QtObject {
            property var calls: []
            function lock(path) { calls = calls.concat(["lock " + path]); return true }
            function unlock() { calls = calls.concat(["unlock"]); return true }
        }
    }

    // Hands out real UI messages, so that answering one runs its callback.
    Component { id: messageComponent; UiMessage { } }
    Component { id: spyComponent; SignalSpy { } }
    QtObject {
        id: messenger
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(testCase, { title: title, body: body })
        }
    }

    // Shown at once, as the screen manager shows a screen.
    Component { id: overviewComponent; OsdSettingsDisplayOverviewScreen { visible: true } }
    Component { id: tableScreenComponent; OsdSettingsTableScreen { visible: true } }
    Component { id: freeTextScreenComponent; OsdFreeTextPopupScreen { visible: true } }
    Component {
        id: stackComponent
        Item {
            x: Raster.horizontalMargin
            width: testCase.width - 2 * Raster.horizontalMargin
            height: testCase.height
        }
    }
    Component { id: favoriteInputComponent; FavoriteInputScreen { visible: true } }
    Component { id: previewComponent; GeneralPreview { visible: true } }

    function init() {
        screenManager.reset()
        OsdProfileSaver.saves = 0
        OsdProfileSaver.continues = true
        Velk.capability.controlPanelHdAvailable = false
        while (favorites.rowCount() > 0)
            favorites.remove(0)
        favorites.maxlinenumber = 3
    }

    function cleanup() {
        model.reset()
        while (model.rowCount() > 0)
            model.remove(model.rowCount() - 1)
    }

    function tableOf(screen, index) {
        tryVerify(function() { return screen.table(index) !== null }, 5000)
        return screen.table(index)
    }

    function staticText(text) {
        var element = model.createStaticText(text)
        element.enabled = true
        element.baseVisible = true
        return element
    }

    function overview() {
        var screen = createTemporaryObject(overviewComponent, testCase)
        screen.enter()
        return screen
    }

    function save(item, name) {
        waitForRendering(item)
        var saved = false
        item.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function() { return saved }, 5000)
    }

    // Columns and rows place their children when polished; a tap before that lands elsewhere.
    // A tap on the picker's cell of that colour.
    function choose(picker, color) {
        var index = findChild(picker, "colorGrid").colors.indexOf(color)
        verify(index >= 0, color)
        tap(findChild(picker, "colorCell" + index))
    }

    function tap(item) {
        waitForItemPolished(item.parent)
        mouseClick(item)
    }

    // Backgrounds carry the overlay's transparency in their alpha.
    function sameRgb(actual, expected) {
        var wanted = Qt.darker(expected, 1.0)
        return actual.r === wanted.r && actual.g === wanted.g && actual.b === wanted.b
    }

    function favoriteAt(row) {
        return favorites.data(favorites.index(row, 0))
    }

    // The frame the overview draws for an element.
    function frameOf(item, element) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.element === element && child.border !== undefined)
                return child
            var inner = frameOf(child, element)
            if (inner)
                return inner
        }
        return null
    }

    // A text in the last row that grows moves up to stay inside the picture: its frame moves
    // with it.
    function test_frameFollowsATextThatGrowsInTheLastRow() {
        var element = staticText("one")
        element.row = 26
        var screen = overview()
        var layer = screen.selectionLayer
        var frame = null
        tryVerify(function() { frame = frameOf(layer, element); return frame !== null }, 5000)
        compare(frame.y, element.y * layer.scaleY)
        var oneLine = element.y
        element.text = "one\ntwo\nthree"
        tryVerify(function() { return element.y < oneLine }, 5000)
        tryCompare(frame, "y", element.y * layer.scaleY, 5000)
        verify(frame.y + frame.height <= layer.height + 1)
        save(screen, "osd-frame-of-a-grown-text")
    }

    function test_detailsPanelEditsTheSelectedElement() {
        var element = staticText("Pipe 12")
        element.row = 4
        element.column = 7
        var screen = overview()
        var details = screen.details
        verify(!details.visible)
        screen.selectionLayer.selectedElement = element
        verify(details.visible)
        compare(details.infoBox.lines, ["Pipe 12", "(static text)", "row: 4  col: 7"])

        tap(findChild(details, "foregroundButton"))
        verify(screen.picker.visible)
        compare(screen.picker.title, "Text Color")
        choose(screen.picker, "#ff0000")
        verify(!screen.picker.visible)
        verify(Qt.colorEqual(element.textColor, "#ff0000"))

        tap(findChild(details, "backgroundButton"))
        compare(screen.picker.title, "Background Color")
        choose(screen.picker, "transparent")
        compare(element.backgroundColor.a, 0)
        verify(findChild(details, "backgroundButton").transparentValue)

        tap(findChild(details, "visibilityButton"))
        verify(!element.enabled)
        verify(!element.baseVisible)
        tap(findChild(details, "visibilityButton"))
        verify(element.enabled)
        verify(element.baseVisible)
    }

    function test_pictureSizeSlider() {
        var picture = model.createImage(usbPicture)
        compare(picture.imageSrcWidth, 400)
        var screen = overview()
        screen.selectionLayer.showContent = true
        screen.selectionLayer.selectedElement = picture
        var details = screen.details
        var slider = details.sizeSlider
        verify(slider.visible)
        verify(!findChild(details, "foregroundButton").visible)
        // The largest scale keeps 400x300 inside 1920x1080: 3.6.
        fuzzyCompare(slider.to, Math.log(3.6) / Math.LN10, 1e-9)
        fuzzyCompare(slider.from, Math.log(0.18) / Math.LN10, 1e-9)
        fuzzyCompare(slider.value, Math.log(picture.scaleFactor) / Math.LN10, 1e-9)

        slider.slideTo(Math.log(2) / Math.LN10)
        fuzzyCompare(picture.scaleFactor, 2, 1e-9)
        slider.slideTo(0.015)
        compare(picture.scaleFactor, 1)
        compare(slider.value, 0)
        slider.slideTo(5)
        fuzzyCompare(picture.scaleFactor, 3.6, 1e-9)
        verify(!details.pictureTooLarge)
        slider.slideTo(Math.log(0.5) / Math.LN10)
        save(screen, "osd-overview-picture")

        // A stored scale past the screen turns the slider red and says so.
        picture.scaleFactor = 4
        verify(details.pictureTooLarge)
        compare(details.infoBox.warning,
                "Image is too large, please select smaller scaling factor!")
        verify(details.infoBox.lines.indexOf(details.infoBox.warning) >= 0)
        save(screen, "osd-overview-picture-too-large")
    }

    function test_infoBoxLines_data() {
        return [
            { tag: "inspection text", type: VideoOverlayElement.InspText, timeout: 5,
              lines: ["Depth", "(inspection text)", "row: 0  col: 0  timeout: 5 s"] },
            { tag: "inspection static", type: VideoOverlayElement.InspStaticText, timeout: 5,
              lines: ["Depth", "(inspection static text)", "row: 0  col: 0"] },
            { tag: "system text", type: VideoOverlayElement.SystemText, timeout: 0,
              lines: ["Depth", "(system text)", "row: 0  col: 0"] },
        ]
    }

    function test_infoBoxLines(data) {
        var element = staticText("x")
        element.type = data.type
        element.caption = "Depth"
        element.timeout = data.timeout
        var screen = overview()
        screen.selectionLayer.selectedElement = element
        compare(screen.details.infoBox.lines, data.lines)
    }

    function test_tableResultSelectsTheElement() {
        staticText("first")
        var timed = staticText("timed")
        timed.timeout = 30
        timed.baseVisible = false
        var screen = overview()
        tap(findChild(screen, "poolButton"))
        compare(screenManager.shown, ["OsdSettings::OsdSettingsTableScreen"])
        verify(findChild(screen, "poolButton").checked)
        // Tapping the lit button closes the table again.
        tap(findChild(screen, "poolButton"))
        compare(screenManager.closes, 1)
        tap(findChild(screen, "poolButton"))
        screenManager.answer(1)
        compare(screen.selectedElement, timed)
        verify(timed.baseVisible)
        verify(screen.timeoutSimulation.running)
        compare(screen.timeoutSimulation.interval, 30000)
        // Under a running time-out the visibility cannot be switched.
        verify(!findChild(screen.details, "visibilityButton").enabled)
        screen.leave()
        compare(screen.selectedElement, null)
    }

    function test_freeTextFromTheTable() {
        var freeText = osdTest.makeFreeText()
        var screen = overview()
        tap(findChild(screen, "poolButton"))
        var row = model.rowCount() - 1
        screenManager.answer({ row: row, text: "" })
        compare(screen.selectedElement, freeText)
        verify(screen.emptyFreeTextShown)
        compare(freeText.text, Logic.emptyFreeTextBox(3))
        verify(freeText.baseVisible)
        compare(screen.details.infoBox.lines[0], "OSD Free Text Box")
        verify(!findChild(screen.details, "visibilityButton").visible)
        tap(findChild(screen, "freeTextBoxButton"))
        compare(freeText.text, "")
        verify(!freeText.baseVisible)

        tap(findChild(screen, "poolButton"))
        screenManager.answer({ row: row, text: "hello\nworld" })
        compare(freeText.text, "hello\nworld")
        verify(freeText.baseVisible)
        verify(!screen.emptyFreeTextShown)
    }

    // The navigation runs only after the profile saver: home closes down the stack, back closes
    // one screen, menu opens the dashboard menu.
    function test_leavingRunsSaveOnLeave_data() {
        return [ { tag: "home", button: "homeButton", closes: 1, shown: [] },
                 { tag: "menu", button: "menuButton", closes: 1,
                   shown: ["Velk::DashboardMenuScreen"] },
                 { tag: "back", button: "backButton", closes: 1, shown: [] } ]
    }

    function test_leavingRunsSaveOnLeave(data) {
        screenManager._stackView = {
            depth: 2,
            currentItem: { _key: "OsdSettings::OsdSettingsDisplayOverviewScreen" }
        }
        var element = staticText("moved")
        var screen = overview()
        screen.selectionLayer.dropElement(element, 200, 100)
        verify(element.row > 0)
        var saver = OsdProfileSaver
        saver.continues = false
        tap(findChild(screen.commandPanel, data.button))
        compare(saver.saves, 1)
        compare(screenManager.closes, 0)
        saver.goOn()
        compare(screenManager.closes, data.closes)
        compare(screenManager.shown, data.shown)
    }

    function test_simulationNeedsAProject() {
        var screen = overview()
        var node = findChild(screen, "nodeSimulationButton")
        verify(!node.enabled)
        verify(findChild(screen, "freeTextBoxButton").enabled)
        screen.projectActive = true
        verify(node.enabled)
        mouseClick(node)
        compare(screen.simulation.mode, "node")
        verify(node.checked)
        // With the table on top the simulations wait.
        tap(findChild(screen, "poolButton"))
        verify(!node.enabled)
        verify(!findChild(screen, "freeTextBoxButton").enabled)
    }

    function test_timeoutSimulationEndsTheSelection() {
        var timed = staticText("timed")
        timed.type = VideoOverlayElement.InspText
        timed.timeout = 1
        var screen = overview()
        screen.selectionLayer.selectedElement = timed
        tap(findChild(screen.details, "visibilityButton"))
        verify(!timed.enabled)
        // Switched on again, it shows for its time-out and then the selection ends.
        tap(findChild(screen.details, "visibilityButton"))
        verify(timed.enabled)
        verify(screen.timeoutSimulation.running)
        verify(!findChild(screen.details, "visibilityButton").enabled)
        tryCompare(screen, "selectedElement", null, 10000)
        verify(findChild(screen.details, "visibilityButton").enabled)
    }

    function test_leavingTheOverviewEndsTheSimulation() {
        var inspection = staticText("depth")
        inspection.type = VideoOverlayElement.InspText
        inspection.timeout = 30
        var screen = overview()
        screen.projectActive = true
        tap(findChild(screen, "sectionSimulationButton"))
        verify(inspection.visible)
        screen.selectionLayer.selectedElement = inspection
        screen.leave()
        compare(screen.simulation.mode, "")
        compare(screen.selectedElement, null)
        verify(!inspection.visible)
        // The next visit starts without the old simulation's timers.
        screen.enter()
        compare(screen.simulation.runningTimers, 0)
    }

    function test_profilesButtonDropsTheTableTabs() {
        var screen = overview()
        // Cached by the shell, not on screen.
        var table = createTemporaryObject(tableScreenComponent, testCase, { visible: false })
        tableOf(table, 0)
        screenManager._screens = { "OsdSettings::OsdSettingsTableScreen": table }
        tap(findChild(screen, "poolButton"))
        tap(findChild(screen, "profilesButton"))
        // The table screen closed, its tabs dropped, the profiles screen on top.
        compare(screenManager.closes, 1)
        compare(screenManager.shown, ["OsdSettings::OsdSettingsTableScreen",
                                      "OsdSettings::OsdSettingsProfilesScreen"])
        compare(table.table(0), null)
        verify(findChild(screen, "profilesButton").checked)
        tap(findChild(screen, "profilesButton"))
        compare(screenManager.closes, 2)
        // Entering the table screen builds them again.
        table.enter()
        verify(tableOf(table, 0) !== null)
    }

    function test_generalColoursOfDifferentTexts() {
        var red = staticText("red")
        red.textColor = "red"
        var blue = staticText("blue")
        blue.textColor = "blue"
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 8
        var general = tableOf(screen, 8)
        var cell = findChild(general, "generalTextColor")
        // The texts differ: the cell shows a question mark until a colour is chosen.
        verify(cell.undetermined)
        cell.open()
        choose(screen.picker, "#00ff00")
        verify(Qt.colorEqual(red.textColor, "#00ff00"))
        verify(Qt.colorEqual(blue.textColor, "#00ff00"))
        verify(!cell.undetermined)
    }

    // The analogue output carries the overlay only without the HD control panel.
    function test_analogVideoRowFollowsTheControlPanel_data() {
        return [
            { tag: "HD control panel", hd: true, shown: false },
            { tag: "other control panel", hd: false, shown: true }
        ]
    }
    function test_analogVideoRowFollowsTheControlPanel(data) {
        Velk.capability.controlPanelHdAvailable = data.hd
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 8
        var row = findChild(tableOf(screen, 8), "analogVideoRow")
        verify(row)
        compare(row.visible, data.shown)
        Velk.capability.controlPanelHdAvailable = !data.hd
        compare(row.visible, !data.shown)
    }

    function test_freeTextScreenStoresTheLines() {
        var freeText = osdTest.makeFreeText()
        var screen = createTemporaryObject(freeTextScreenComponent, testCase)
        screen.setLine(5, "stale")
        screen.enter()
        compare(screen.line(0), "add new free text")
        compare(screen.line(5), "")
        compare(screen.shownLines, 3)
        verify(!screen.lineRepeater.itemAt(3).visible)
        // A line takes no more than the grid's width.
        var tooLong = Array(61).join("x")
        screen.setLine(1, tooLong)
        compare(screen.line(1).length, 54)
        screen.setLine(0, "Manhole 7")
        save(screen, "osd-free-text-enter")
        tap(findChild(screen, "okButton"))
        var expected = "Manhole 7\n" + Array(55).join("x") + "\n" + Array(13).join("\n")
        compare(freeText.text, expected)
        verify(freeText.baseVisible)
        compare(screenManager.closes, 1)
        compare(OsdProfileSaver.saves, 1)
    }

    // Ok with no free-text element in the profile tells the operator the text went nowhere.
    function test_freeTextScreenWithoutTheElement() {
        var told = createTemporaryObject(spyComponent, testCase,
                                         { target: UiMessenger, signalName: "displayNotification" })
        var screen = createTemporaryObject(freeTextScreenComponent, testCase)
        screen.enter()
        screen.setLine(0, "Manhole 7")
        tap(findChild(screen, "okButton"))
        compare(told.count, 1)
        compare(told.signalArguments[0][0].title, "OSD Free Text Enter")
        compare(screenManager.closes, 1)
        compare(OsdProfileSaver.saves, 1)
    }

    // The keyboard opens with the screen over the whole window but its last 120 pixels: the
    // buttons and the favourites stay where it leaves them free.
    function test_freeTextButtonsBesideTheKeyboard() {
        osdTest.makeFreeText()
        // The screen fills the page stack, which keeps the raster's margin to the window's sides.
        var stack = createTemporaryObject(stackComponent, testCase)
        var screen = createTemporaryObject(freeTextScreenComponent, stack)
        screen.enter()
        var keyboardRight = testCase.width - 120
        for (var name of ["okButton", "addFavoriteButton", "cancelButton", "favoritesButton"]) {
            var button = findChild(screen, name)
            var left = button.mapToItem(testCase, 0, 0).x
            verify(left >= keyboardRight, name + " at " + left)
            verify(left + button.width <= testCase.width, name + " at " + left)
        }
        tap(findChild(screen, "favoritesButton"))
        var list = findChild(screen, "favoritesList")
        var corner = list.mapToItem(testCase, list.width, list.height)
        verify(corner.x <= keyboardRight)
        // Above the keyboard's top, which lies below the window's middle row of the raster.
        verify(corner.y <= screen.mapToItem(testCase, 0, 0).y + 300, "bottom at " + corner.y)
    }

    function test_freeTextScreenFavorites() {
        osdTest.makeFreeText()
        favorites.push_front("a\nb\nc\nd\ne")
        var screen = createTemporaryObject(freeTextScreenComponent, testCase)
        screen.enter()
        tap(findChild(screen, "favoritesButton"))
        verify(!findChild(screen, "okButton").enabled)
        verify(!findChild(screen, "addFavoriteButton").enabled)
        verify(!findChild(screen, "cancelButton").enabled)
        save(screen, "osd-free-text-favorites")
        screen.takeFavorite(favoriteAt(0))
        verify(findChild(screen, "okButton").enabled)
        // All five lines stay shown although the line count is 3.
        compare(screen.shownLines, 5)
        compare(screen.line(4), "e")
        compare(screen.line(5), "")
        verify(!screen.lineRepeater.itemAt(5).visible)

        // An equal favourite is not added twice; empty lines make none.
        verify(!screen.addFavorite())
        screen.setLine(4, "f")
        verify(screen.addFavorite())
        compare(favoriteAt(0), "a\nb\nc\nd\nf")
        for (var i = 0; i < 14; ++i)
            screen.setLine(i, "")
        verify(!screen.addFavorite())
        compare(favorites.rowCount(), 2)

        tap(findChild(screen, "cancelButton"))
        compare(OsdProfileSaver.saves, 1)
        compare(screenManager.closes, 1)
    }

    function openFreeTextTab() {
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 7
        return tableOf(screen, 7)
    }

    function answerFavoriteInput(lines) {
        var properties = screenManager.lastProperties
        var input = createTemporaryObject(favoriteInputComponent, testCase,
                                          { caption: properties.caption,
                                            lineCount: properties.lineCount,
                                            initialLines: properties.initialLines })
        input.enter()
        for (var i = 0; i < lines.length; ++i)
            input.setLine(i, lines[i])
        tap(findChild(input, "okButton"))
        screenManager.answer(input.result)
        return input
    }

    function test_favoriteInputAddsAndEdits() {
        osdTest.makeFreeText()
        favorites.maxlinenumber = 4
        var tab = openFreeTextTab()
        tab.addFavorite()
        compare(screenManager.lastProperties.caption, "Add Free Text line")
        compare(screenManager.lastProperties.lineCount, 4)
        var input = createTemporaryObject(favoriteInputComponent, testCase,
                                          { caption: "Add Free Text line", lineCount: 4,
                                            initialLines: screenManager.lastProperties.initialLines })
        input.enter()
        compare(input.line(0), " (add new free text)")
        compare(input.lineRepeater.count, 4)
        save(input, "osd-favorite-input")

        answerFavoriteInput(["one", "two", "", ""])
        compare(favoriteAt(0), "one\ntwo\n\n")
        // The same text again adds nothing.
        tab.addFavorite()
        answerFavoriteInput(["one", "two", "", ""])
        compare(favorites.rowCount(), 1)
        // Cancel adds nothing either.
        tab.addFavorite()
        screenManager.answer(undefined)
        compare(favorites.rowCount(), 1)

        tab.editFavorite(0)
        compare(screenManager.lastProperties.caption, "Edit Free Text line")
        compare(screenManager.lastProperties.initialLines, ["one", "two", "", ""])
        answerFavoriteInput(["one", "three", "", ""])
        compare(favorites.rowCount(), 2)
        compare(favoriteAt(0), "one\nthree\n\n")
        compare(favoriteAt(1), "one\ntwo\n\n")
    }

    function test_freeTextTabLineCountAndPreview() {
        var freeText = osdTest.makeFreeText()
        favorites.push_front("x\ny\nz\nw")
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 7
        var tab = tableOf(screen, 7)
        verify(!tab.lineCountField.enter("15"))
        verify(!tab.lineCountField.enter("0"))
        verify(tab.lineCountField.enter("6"))
        compare(favorites.maxlinenumber, 6)
        compare(freeText.maxlinenumber, 6)
        compare(Logic.favoriteSummary(favoriteAt(0)), "x\ny ...")
        save(screen, "osd-table-free-text")
        tab.preview(favoriteAt(0))
        compare(screen.result, { row: model.rowCount() - 1, text: "x\ny\nz\nw" })
        compare(screenManager.closes, 1)
    }

    // Without the free-text element a favourite's preview would show nothing: it is not offered.
    function test_favoritePreviewNeedsTheFreeText_data() {
        return [{ tag: "with free text", freeText: true }, { tag: "without", freeText: false }]
    }

    function test_favoritePreviewNeedsTheFreeText(data) {
        if (data.freeText)
            osdTest.makeFreeText()
        favorites.push_front("x\ny")
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 7
        var tab = tableOf(screen, 7)
        var button = null
        tryVerify(function() { button = findChild(tab, "favoritePreview"); return button !== null },
                  5000)
        compare(button.visible, data.freeText)
        if (data.freeText) {
            tap(button)
            compare(screen.result, { row: model.rowCount() - 1, text: "x\ny" })
        }
    }

    function test_unitComboInTheSystemTable() {
        var distance = osdTest.makeSystemText("TOTAL_DISTANCE_COUNTER", "yard")
        var speed = osdTest.makeSystemText("SPEED", "ft/min")
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        var tab = tableOf(screen, 0)
        waitForRendering(screen)
        var combos = []
        tryVerify(function() {
            combos = []
            for (var i = 0; i < tab.rows.contentItem.children.length; ++i) {
                var combo = findChild(tab.rows.contentItem.children[i], "unitCombo")
                if (combo)
                    combos.push(combo)
            }
            return combos.length === 2
        }, 5000)
        var distanceCombo = combos[0].element === distance ? combos[0] : combos[1]
        var speedCombo = combos[0].element === speed ? combos[0] : combos[1]
        // An unknown stored unit shows the locale default and stores nothing yet.
        compare(distanceCombo.shownText, "m[.xx]")
        compare(distance.unit, "yard")
        compare(speedCombo.shownText, "ft/min")
        save(screen, "osd-table-system")
        distanceCombo.choose(3)
        compare(distance.unit, "ft[.x]")
        // A preview stores the unit the list shows.
        speed.unit = "furlong"
        tab.preview(tab.proxy.rowCount() - 1)
        compare(speed.unit, "m/min")
    }

    function test_inspectionTabsBySectionAndNode() {
        var sectionText = osdTest.makeInspectionText("SEC_Depth", false)
        var sectionStatic = osdTest.makeInspectionText("SEC_Street", true)
        var nodeText = osdTest.makeInspectionText("NOD_Depth", false)
        var nodeStatic = osdTest.makeInspectionText("nod_street", true)
        var screen = createTemporaryObject(tableScreenComponent, testCase,
                                           { projectWithCatalog: true })
        var expected = [[2, sectionText], [3, sectionStatic], [4, nodeText], [5, nodeStatic]]
        for (var i = 0; i < expected.length; ++i) {
            var tab = tableOf(screen, expected[i][0])
            compare(tab.proxy.rowCount(), 1, "tab " + expected[i][0])
            compare(tab.elementAt(0), expected[i][1], "tab " + expected[i][0])
            verify(tab.rows.enabled)
        }
        // Without a project with a catalog the rows are out of reach.
        screen.projectWithCatalog = false
        verify(!tableOf(screen, 2).rows.enabled)
        screen.currentTab = 4
        save(screen, "osd-table-node-inspection-covered")
        screen.projectWithCatalog = true
        save(screen, "osd-table-node-inspection")
    }

    function test_focusedFieldScrollsItsRowIntoView() {
        for (var i = 0; i < 20; ++i)
            staticText("text " + i)
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 1
        var tab = tableOf(screen, 1)
        waitForRendering(screen)
        var rows = tab.rows
        compare(rows.contentY, 0)
        // The first row that does not fit whole: focusing its field brings it fully in.
        var row = Math.floor(rows.height / tab.rowHeight)
        var field = null
        tryVerify(function() {
            var item = rows.itemAtIndex(row)
            field = item ? findChild(item, "rowField") : null
            return field !== null
        }, 5000)
        field.children[0].forceActiveFocus()
        compare(rows.contentY, (row + 1) * tab.rowHeight - rows.height)
        tab.revealRow(0)
        compare(rows.contentY, 0)
    }

    function test_staticTextAddAndRename() {
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        var tab = tableOf(screen, 1)
        tab.addStaticText()
        compare(screenManager.shown, ["Input::ValueInputScreen"])
        compare(screenManager.lastProperties.defaultValue, "name")
        verify(screenManager.lastProperties.validator.test(Array(55).join("x")))
        verify(!screenManager.lastProperties.validator.test(Array(56).join("x")))
        verify(!screenManager.lastProperties.validator.test(""))
        screenManager.answer("")
        compare(tab.proxy.rowCount(), 0)
        tab.addStaticText()
        screenManager.answer("Job 4711")
        compare(tab.proxy.rowCount(), 1)
        var element = tab.elementAt(0)
        compare(element.text, "Job 4711")
        verify(Qt.colorEqual(element.textColor, "white"))
        verify(sameRgb(element.backgroundColor, "blue"))
        tab.renameStaticText(0)
        compare(screenManager.lastProperties.defaultValue, "Job 4711")
        screenManager.answer("Job 4712")
        compare(element.text, "Job 4712")
    }

    // The picture command goes through the USB drive's question and file dialog and releases
    // the drive again, also when nothing was chosen.
    function test_pictureFromTheUsbDrive() {
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        var tab = tableOf(screen, 6)
        var lock = createTemporaryObject(driveLockComponent, testCase)
        screen.fileDialog.usbDevices = createTemporaryObject(drivesComponent, testCase)
        screen.fileDialog.driveAccess = lock
        MessageBox.init(screenManager, messenger)
        for (var round = 0; round < 2; ++round) {
            screenManager.reset()
            tab.addPicture()
            compare(screenManager.shown, ["MessageBox"])
            compare(screenManager.lastProperties.uiMessage.body,
                    "Do you want to import picture from USB drive?")
            screenManager.lastProperties.uiMessage.finish(MessageBox.Action.Yes)
            compare(screenManager.shown, ["MessageBox", "Input::FileDialogScreen"])
            compare(screenManager.lastProperties.initialPath, usbDrivePath)
            compare(screenManager.lastProperties.nameFilters, ["*.png", "*.jpg", "*.jpeg", "*.bmp"])
            verify(screenManager.lastProperties.fileSelection)
            screenManager.answer(round === 0 ? [] : [usbPicture])
            // No file: nothing to wait for. A file: read behind the shell's waiting box, with
            // the drive locked until it is in.
            compare(waitingBox_Main.visible, round === 1)
        }
        compare(tab.waitingBox, waitingBox_Main)
        compare(lock.calls, ["lock " + usbDrivePath, "unlock", "lock " + usbDrivePath])
        tryCompare(waitingBox_Main, "visible", false, 5000)
        compare(lock.calls, ["lock " + usbDrivePath, "unlock", "lock " + usbDrivePath, "unlock"])
        compare(tab.proxy.rowCount(), 1)
        compare(tab.elementAt(0).imageSrcWidth, 400)
        compare(tab.elementAt(0).row, 0)
    }

    // A file that is no picture gives no empty row: the operator is told instead.
    function test_brokenPictureFromTheUsbDrive() {
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        var tab = tableOf(screen, 6)
        screen.fileDialog.usbDevices = createTemporaryObject(drivesComponent, testCase)
        screen.fileDialog.driveAccess = createTemporaryObject(driveLockComponent, testCase)
        MessageBox.init(screenManager, messenger)
        var told = createTemporaryObject(spyComponent, testCase,
                                         { target: UiMessenger, signalName: "displayNotification" })
        tab.addPicture()
        screenManager.lastProperties.uiMessage.finish(MessageBox.Action.Yes)
        screenManager.answer([usbBrokenPicture])
        tryCompare(told, "count", 1, 5000)
        verify(!waitingBox_Main.visible)
        compare(tab.proxy.rowCount(), 0)
        compare(model.rowCount(), 0)
        compare(told.signalArguments[0][0].title, "Import picture")
        // A good picture afterwards is taken as before.
        tab.addPicture()
        screenManager.lastProperties.uiMessage.finish(MessageBox.Action.Yes)
        screenManager.answer([usbPicture])
        tryVerify(function() { return tab.proxy.rowCount() === 1 }, 5000)
        verify(!waitingBox_Main.visible)
        compare(told.count, 1)
    }

    function test_headerActionsReachEveryRowOfTheTab() {
        var first = staticText("one")
        var second = staticText("two")
        var picture = model.createImage(usbPicture)
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 1
        var tab = tableOf(screen, 1)
        tab.headerClicked("visible")
        verify(tab.popup.visible)
        tab.popup.answer(1)
        verify(!first.enabled && !second.enabled)
        verify(picture.enabled)
        tab.headerClicked("background")
        compare(screen.picker.title, "Background Color\nof all items")
        choose(screen.picker, "#00ff00")
        verify(sameRgb(first.backgroundColor, "#00ff00"))
        verify(sameRgb(second.backgroundColor, "#00ff00"))
        tab.askDeleteRow(1)
        compare(tab.popup.secondLine, "")
        tab.popup.answer(0)
        compare(tab.proxy.rowCount(), 1)
        compare(tab.elementAt(0), first)
        tab.headerClicked("delete")
        compare(tab.popup.secondLine, "of all items")
        tab.popup.answer(0)
        compare(tab.proxy.rowCount(), 0)
        compare(model.rowCount(), 1)
    }

    function test_generalPreview() {
        staticText("Total distance 12.34 m").row = 3
        var screen = createTemporaryObject(tableScreenComponent, testCase)
        screen.currentTab = 8
        var general = tableOf(screen, 8)
        tap(findChild(general, "transparencyPreview"))
        compare(screenManager.shown, ["OsdSettings::GeneralPreview"])

        model.transparency = 44
        var preview = createTemporaryObject(previewComponent, testCase)
        preview.selectionLayer.showContent = true
        verify(!preview.selectionLayer.dragEnabled)
        // Applied on release only.
        preview.transparencySlider.value = 70
        preview.transparencySlider.moved()
        compare(model.transparency, 44)
        preview.transparencySlider.released()
        compare(model.transparency, 70)
        tap(findChild(preview, "generalForegroundButton"))
        choose(preview.picker, "#ffff00")
        verify(Qt.colorEqual(model.textColor, "#ffff00"))
        tap(findChild(preview, "generalBackgroundButton"))
        choose(preview.picker, "#0000ff")
        verify(sameRgb(model.backgroundColor, "#0000ff"))
        save(preview, "osd-general-preview")
        tap(findChild(preview, "closeButton"))
        compare(screenManager.closes, 1)
    }

    function test_tapSelectsShownElements() {
        var shown = staticText("shown")
        shown.row = 10
        shown.column = 20
        var hidden = staticText("hidden")
        hidden.row = 20
        hidden.column = 20
        hidden.enabled = false
        var screen = overview()
        var layer = screen.selectionLayer
        waitForItemPolished(layer)
        // The boxes are scaled from the video screen to the displayed picture.
        var scale = layer.width / 1920
        var centre = function(element) {
            return { x: (element.x + element.width / 2) * scale,
                     y: (element.y + element.height / 2) * scale }
        }
        var at = centre(shown)
        mouseClick(layer, at.x, at.y)
        compare(screen.selectedElement, shown)
        // A tap does not move it.
        compare(shown.row, 10)
        compare(shown.column, 20)
        at = centre(hidden)
        mouseClick(layer, at.x, at.y)
        compare(screen.selectedElement, null)
        at = centre(shown)
        mouseClick(layer, at.x, at.y)
        mouseClick(layer, 5, layer.height - 5)
        compare(screen.selectedElement, null)

        // A drag drops the element onto a cell further on; its box then follows the element.
        at = centre(shown)
        mouseDrag(layer, at.x, at.y, 200, 100)
        verify(shown.column > 20 && shown.column <= 53)
        verify(shown.row > 10 && shown.row <= 26)
        at = centre(shown)
        mouseClick(layer, 5, layer.height - 5)
        mouseClick(layer, at.x, at.y)
        compare(screen.selectedElement, shown)
    }

    function test_overviewScreenshot() {
        var a = staticText("Section 3 MH12 > MH13")
        a.textColor = "white"
        a.backgroundColor = "blue"
        var b = staticText("12.34 m")
        b.row = 24
        b.column = 40
        b.textColor = "yellow"
        b.backgroundColor = "#404040"
        var screen = overview()
        screen.selectionLayer.showContent = true
        screen.selectionLayer.selectedElement = b
        save(screen, "osd-overview")
        tap(findChild(screen.details, "foregroundButton"))
        save(screen, "osd-overview-color-picker")
    }
}
