import QtQuick 2.15
import QtTest 1.2
import "../fakes"
import commandobjects 1.0
import screens.screens 1.0

// The project management screen's selection and tick rules, a failed copy of the import screen,
// and the Glenmar rename screen's OK rules, on the real screens shown by the screen manager.
TestCase {
    id: testCase
    name: "ProjectScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    MessageBusBoxes { id: boxes }
    // The import checks as the import screen uses them, with a destination nobody can write.
    Component {
        id: unwritableImport
        QtObject {
            property int rebuilds: 0
            function getRealProjectsPaths(paths) { return paths }
            function getNewProjectsPaths(paths) { return ["/proc/self/fdinfo/Copy"] }
            function updateProjectsList() { rebuilds += 1 }
        }
    }

    Component { id: createComponent; CreateProject { } }
    Component { id: closeComponent; CloseProject { } }

    Item { id: stage; width: 1280; height: 800 }
    ScreenBase { id: home; _key: "Home"; parent: stage; anchors.fill: parent }
    PageStack { id: stack; anchors.fill: parent; parent: stage }

    function initTestCase() {
        MessageBox.init(boxes, boxes)
        screenManager.init(stack)
        stack.push(home)
        for (var name of ["P1", "P2", "P3"])
            verify(files.writeProject(projectsRoot + name, name))
    }

    function init() { boxes.reset() }

    function cleanup() {
        merivane.appSettings.easyProjectMode = false
        while (stack.depth > 1)
            screenManager.close(true)
    }

    function top() { return stack.top() }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function screenshot(name) {
        waitForRendering(stage)
        var saved = false
        stage.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function() { return saved }, 5000)
    }

    function openManagement() {
        screenManager.show("ProjectManagment::ProjectManagmentScreen", {})
        var screen = top()
        compare(screen._key, "ProjectManagment::ProjectManagmentScreen")
        tryVerify(function() { return screen.list.count >= 3 }, 10000)
        waitForRendering(screen)
        return screen
    }

    function tick(screen, row) {
        var item = screen.list.itemAtIndex(row)
        mouseClick(find(item, "tick"))
    }

    // Without projects the list says how to get one; a project found when the screen is opened
    // again hides it.
    function test_emptyListShowsItsHint() {
        // The projects other tests left are set aside: P1 to P3 come back, the rest stay gone.
        for (var name of files.entries(projectsRoot)) {
            if (files.exists(projectsRoot + name + "/project.zd"))
                verify(files.remove(projectsRoot + name))
        }
        screenManager.show("ProjectManagment::ProjectManagmentScreen", {})
        var screen = top()
        tryCompare(screen.list, "count", 0)
        var hint = find(screen, "noProjectsHint")
        verify(hint)
        verify(hint.text.indexOf("no projects") >= 0)
        screenshot("00-no-projects")
        for (name of ["P1", "P2", "P3"])
            verify(files.writeProject(projectsRoot + name, name))
        screenManager.close(true)
        screenManager.show("ProjectManagment::ProjectManagmentScreen", {})
        screen = top()
        tryVerify(function() { return screen.list.count >= 3 }, 10000)
        verify(!find(screen, "noProjectsHint"))
        screenManager.close(true)
    }

    function test_selectionRules() {
        var screen = openManagement()
        var rename = screen.commands.rename
        var load = screen.commands.load
        compare(screen.selectedCount, 0)
        verify(!rename.executionEnabled)
        verify(!screen.commands.deleteProject.executionEnabled)

        // No tick: the current row alone.
        mouseClick(screen.list.itemAtIndex(1))
        compare(screen.selectedCount, 1)
        var current = screen.selectedPaths[0]
        compare(rename.projectPath, current)
        compare(load.projectPath, current)
        compare(screen.commands.deleteProject.projectPath, [current])
        verify(rename.executionEnabled && load.executionEnabled)

        // Two ticked: rename and load are off whatever the current row.
        tick(screen, 0)
        tick(screen, 2)
        compare(screen.tickedCount, 2)
        compare(screen.selectedCount, 2)
        compare(screen.selectedPaths.length, 2)
        verify(!rename.executionEnabled)
        verify(!load.executionEnabled)
        verify(screen.commands.deleteProject.executionEnabled)
        verify(screen.commands.exportProject.executionEnabled)
        compare(screen.list.currentIndex, 2)

        // A double tap while rows are ticked makes the row current and loads nothing.
        mouseDoubleClickSequence(screen.list.itemAtIndex(1))
        compare(screen.list.currentIndex, 1)
        verify(!screen.commands.doubleTapLoad.running)
        compare(stack.top(), screen)

        // Ticking the last one by hand checks the tick-all box; unticking one clears it.
        verify(!screen.tickAll)
        for (var row = 0; row < screen.list.count; ++row) {
            if (!screen.proxyModel.data(screen.proxyModel.index(row, 0), 0x0100 + 9))
                tick(screen, row)
        }
        verify(screen.tickAll)
        verify(find(screen, "tickAll").checked)
        screenshot("10-ticked")
        tick(screen, 0)
        verify(!screen.tickAll)
        verify(!find(screen, "tickAll").checked)
    }

    function test_tickAllAcrossRebuild() {
        var screen = openManagement()
        mouseClick(find(screen, "tickAll"))
        verify(screen.tickAll)
        compare(screen.tickedCount, screen.list.count)
        var before = screen.list.count
        verify(files.writeProject(projectsRoot + "P4", "P4"))
        screen.listModel.refreshModel()
        tryVerify(function() { return screen.list.count === before + 1 }, 10000)
        tryVerify(function() { return screen.tickedCount === screen.list.count }, 10000)
        verify(screen.tickAll)

        // Cleared, the first row becomes current.
        mouseClick(find(screen, "tickAll"))
        compare(screen.tickedCount, 0)
        compare(screen.list.currentIndex, 0)
        compare(screen.selectedCount, 1)
        files.remove(projectsRoot + "P4")
    }

    function names(screen) {
        var result = []
        for (var row = 0; row < screen.list.count; ++row)
            result.push(String(screen.rowValue(row, 0x0100)).toLowerCase())
        return result
    }

    function test_sortingTogglesDirection() {
        var screen = openManagement()
        mouseClick(find(screen, "sort0"))
        // The first tap on a column sorts it descending.
        var shown = names(screen)
        compare(shown, shown.slice().sort().reverse())
        var first = screen.rowValue(0, 0x0100)
        mouseClick(find(screen, "sort0"))
        verify(screen.rowValue(0, 0x0100) !== first)
        compare(screen.rowValue(screen.list.count - 1, 0x0100), first)
        shown = names(screen)
        compare(shown, shown.slice().sort())
    }

    // A command tapped beside or in the open import/export panel closes it.
    function test_slideOutFollowsTheTappedButton_data() {
        return [ { tag: "delete", button: "deleteButton" },
                 { tag: "rename", button: "renameButton" },
                 { tag: "export", button: "exportButton" },
                 { tag: "viewer export", button: "viewerExportButton" } ]
    }

    function test_slideOutFollowsTheTappedButton(data) {
        var screen = openManagement()
        mouseClick(screen.list.itemAtIndex(0))
        compare(screen.selectedCount, 1)
        mouseClick(find(screen, "importExportButton"))
        verify(screen.slideOutOpen)
        verify(find(screen, "slideOut"))
        mouseClick(find(screen, data.button))
        verify(!screen.slideOutOpen)
        verify(!find(screen, "slideOut"))
        // Whatever the command asked or opened goes before the next case.
        while (boxes.open.length > 0)
            boxes.answer(MessageBox.Action.No)
        while (top() !== screen && stack.depth > 2)
            screenManager.close(true)
        compare(top(), screen)
        screenManager.close(true)
    }

    function test_importCopyFailureEndsWithItsCode() {
        var helper = unwritableImport.createObject(testCase)
        var closed = []
        screenManager.show("ProjectManagment::ProjectImportScreen", {
            screenCallback: function() { closed.push(true) },
            projectPaths: [projectsRoot + "P1"],
            projectImportHelper: helper
        })
        compare(top()._key, "ProjectManagment::ProjectImportScreen")
        tryVerify(function() { return boxes.open.length > 0 }, 10000)
        screenshot("11-import-failed")
        var box = boxes.shown[0]
        compare(box.kind, "error")
        compare(box.caption, "Project Import Failed")
        compare(box.text, "Project import failed: \"P1\"")
        verify(box.code !== 0)
        compare(helper.rebuilds, 0)
        boxes.confirm()
        compare(closed, [true])
        compare(top(), home)
    }

    function test_glenmarOkRules() {
        var answers = []
        screenManager.show("ProjectManagementBase::GlenmarProjectRenameScreen", {
            screenCallback: function(result) { answers.push(result) },
            caption: "Rename Project", currentPrefix: "A", currentMiddle: "B", currentSuffix: "C",
            rootProjectPath: ""
        })
        var screen = top()
        compare(screen._key, "ProjectManagementBase::GlenmarProjectRenameScreen")
        compare([screen.prefixInput.text, screen.middleInput.text, screen.suffixInput.text],
                ["A", "B", "C"])
        var ok = find(screen, "okButton")
        // The starting texts: nothing to rename.
        verify(!ok.enabled)
        screen.suffixInput.text = "D"
        verify(ok.enabled)
        screenshot("12-glenmar")
        screen.middleInput.text = "B_x"
        verify(!ok.enabled)
        screen.middleInput.text = "  "
        verify(!ok.enabled)
        screen.middleInput.text = "B"
        screen.suffixInput.text = "C"
        verify(!ok.enabled)
        screen.suffixInput.text = "E"
        mouseClick(ok)
        compare(answers.length, 1)
        compare(answers[0].newPrefix, "A")
        compare(answers[0].newMiddle, "B")
        compare(answers[0].newSuffix, "E")
    }

    // A simple or catalogue project made by the create command, active while a test looks at it.
    function makeProject(name, type) {
        boxes.reset()
        var form = Qt.createQmlObject("import Tavrin.AppLogic.Models 1.0\nProjectPropertyListModel { }",
                                      testCase)
        form.setCountry("D")
        verify(form.setData(form.index(0, 0), name, 0x0100 + 3))
        // A type already chosen is no change.
        form.setData(form.index(5, 0), type, 0x0100 + 3)
        compare(form.data(form.index(5, 0), 0x0100 + 3), type)
        var command = createTemporaryObject(createComponent, testCase,
                                            { projectPropertyListModel: form })
        var made = []
        command.projectCreated.connect(function(project) { made.push(project) })
        command.execute()
        tryVerify(function() { return made.length === 1 || boxes.open.length > 0 }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        command.running = false
        merivane.appStateData.activeProject = made[0]
        return made[0]
    }

    function closeProject() {
        var command = createTemporaryObject(closeComponent, testCase)
        command.execute()
        tryVerify(function() { return !command.running }, 10000)
    }

    function showData(project, cloud) {
        var properties = { projectObject: project,
                           jobObject: project.getChildObject(1, 0),
                           acceptButtonText: "OK", rejectButtonText: "Cancel" }
        if (cloud)
            properties.cloud = cloud
        screenManager.show("ProjectManagment::ProjectEditScreen", properties)
        compare(top()._key, "ProjectManagment::ProjectEditScreen")
        return top()
    }

    function test_uploadingProjectShowsNoData() {
        var project = makeProject("Uploading", "PRO")
        var screen = showData(project, { pendingUploadProjects: [project.id()] })
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].text, "Project is currently being uploaded to the web")
        compare(boxes.shown[0].caption, "Warning")
        boxes.confirm()
        verify(!screen.list.visible)
        verify(!screen.saveCommand.executionEnabled)
        screenshot("13-uploading")
        screenManager.close(true)
        closeProject()
    }

    function test_easyModeRefusesCatalogueProjects() {
        var project = makeProject("Catalogue", "TVI")
        var settings = merivane.appSettings
        settings.easyProjectMode = true
        var screen = showData(project)
        compare(boxes.shown.length, 1)
        compare(boxes.shown[0].caption, "Easy Mode Active")
        boxes.confirm()
        verify(screen.list.visible)
        verify(!screen.saveCommand.executionEnabled)
        verify(!find(screen, "acceptButton").enabled)
        screenshot("14-easymode")
        screenManager.close(true)

        settings.easyProjectMode = false
        closeProject()
    }

    // Cancel confirmed while another screen came over the creation screen, away from the menu:
    // that screen goes too, and the cancel closes the creation screen.
    function test_cancelConfirmedOverAnotherScreen() {
        screenManager.show("ProjectManagment::ProjectCreationScreen", {})
        var screen = top()
        compare(screen._key, "ProjectManagment::ProjectCreationScreen")
        verify(screen.propertyModel.setData(screen.propertyModel.index(0, 0), "Draft", 0x0100 + 3))
        verify(screen.propertyModel.dataModified)
        screen.cancelCommand.execute()
        compare(boxes.open.length, 1)
        screenManager.show("Input::MemoInputScreen", { text: "" })
        compare(top()._key, "Input::MemoInputScreen")
        boxes.confirm()
        compare(top(), home)
    }

    // The search box says what it is for while empty, and Enter searches what was typed.
    function test_projectionSearchBoxEnterSearches() {
        screenManager.show("ProjectManagment::ProjectionSelectionMapScreen", {})
        var screen = top()
        compare(screen._key, "ProjectManagment::ProjectionSelectionMapScreen")
        var box = find(screen, "projMapSearchBox")
        verify(box)
        var placeholder = find(box, "placeholder")
        verify(placeholder)
        compare(placeholder.text, "search")
        mouseClick(box)
        box.inputField.forceActiveFocus()
        keyClick(Qt.Key_K)
        keyClick(Qt.Key_I)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_L)
        verify(!find(box, "placeholder"))
        keyClick(Qt.Key_Return)
        compare(screen.geocodeModel.query, "kiel")
        screenManager.close()
    }

    // The box holds the address found last; a tap into it selects that text, so the next
    // search is what the operator types, not the old address with it.
    function test_projectionSearchBoxReplacesTheFoundAddress() {
        screenManager.show("ProjectManagment::ProjectionSelectionMapScreen", {})
        var screen = top()
        var box = find(screen, "projMapSearchBox")
        verify(box)
        box.text = "Lindenweg 12, Kiel, Germany"
        screen.forceActiveFocus()
        verify(!box.inputField.activeFocus)
        mouseClick(box, box.width / 2, box.height / 2)
        tryVerify(function() { return box.inputField.activeFocus })
        tryCompare(box.inputField, "selectedText", "Lindenweg 12, Kiel, Germany")
        screenshot("17-projectionsearchbox")
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_O)
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_Enter)
        compare(screen.geocodeModel.query, "bonn")
        screenManager.close()
    }

    // The rename starts on the postal code, its text selected for typing over.
    function test_glenmarStartsOnThePrefix() {
        screenManager.show("ProjectManagementBase::GlenmarProjectRenameScreen", {
            caption: "Rename Project", currentPrefix: "12345", currentMiddle: "Main Road",
            currentSuffix: "Plant", rootProjectPath: ""
        })
        var screen = top()
        tryVerify(function() { return screen.prefixInput.inputField.activeFocus })
        compare(screen.prefixInput.inputField.selectedText, "12345")
        screenManager.close(true)
    }

    function findText(item, text) {
        if (!item || !item.visible)
            return null
        if (item.text === text)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    // The projection row of a 3D project opens the map; its choice becomes the row's value.
    function test_projectionRowTakesTheMapsChoice() {
        screenManager.show("ProjectManagment::ProjectCreationScreen", {})
        var screen = top()
        compare(screen._key, "ProjectManagment::ProjectCreationScreen")
        waitForRendering(screen)
        verify(!find(screen, "projectionMapButton"))
        // The program allows 3D projects; this test's context does not say so.
        screen.propertyModel.project3dAllowed = true
        mouseClick(find(screen, "arrowArea"))
        tryVerify(function() { return findText(screen, "Catalogue project + 3D") !== null }, 5000)
        // Once the list has opened.
        wait(300)
        mouseClick(findText(screen, "Catalogue project + 3D"))
        tryVerify(function() { return find(screen, "projectionMapButton") !== null }, 5000)
        var button = find(screen, "projectionMapButton")
        var row = button.parent
        while (row && row.inputDelegate === undefined)
            row = row.parent
        verify(row)
        mouseClick(button)
        compare(top()._key, "ProjectManagment::ProjectionSelectionMapScreen")
        top().result = { epsgCode: 25832 }
        screenManager.close()
        compare(top(), screen)
        tryCompare(row.inputDelegate, "inputValue", "25832")
        // Back on the map without a choice: the row keeps its value.
        mouseClick(button)
        screenManager.close()
        compare(row.inputDelegate.inputValue, "25832")
        screenManager.close(true)
    }

    // The map's country goes into the form only where the form offers it: a code it does not
    // know would leave the new project with no language, standard or catalogs.
    function test_projectionCountryTakenWhenOffered_data() {
        return [
            { tag: "offered", code: "A", country: "A" },
            { tag: "unknown", code: "Unknown code", country: "D" },
            { tag: "not offered", code: "LATAM", country: "D" },
            { tag: "none", code: undefined, country: "D" }
        ]
    }
    function test_projectionCountryTakenWhenOffered(data) {
        screenManager.show("ProjectManagment::ProjectCreationScreen", {})
        var screen = top()
        compare(screen._key, "ProjectManagment::ProjectCreationScreen")
        var form = screen.propertyModel
        form.project3dAllowed = true
        form.setCountry("D")
        verify(form.setData(form.index(5, 0), "PRO3D", 0x0100 + 3))
        var language = form.data(form.index(17, 0), 0x0100 + 3)
        verify(String(language).length > 0)
        tryVerify(function() { return find(screen, "projectionMapButton") !== null }, 5000)
        mouseClick(find(screen, "projectionMapButton"))
        compare(top()._key, "ProjectManagment::ProjectionSelectionMapScreen")
        top().result = data.code === undefined ? { epsgCode: 25832 }
                                               : { epsgCode: 25832, countryCode: data.code }
        screenManager.close()
        compare(top(), screen)
        compare(form.data(form.index(6, 0), 0x0100 + 3), "25832")
        compare(form.data(form.index(16, 0), 0x0100 + 3), data.country)
        if (data.country === "D")
            compare(form.data(form.index(17, 0), 0x0100 + 3), language)
        if (data.tag === "unknown")
            screenshot("16-projectioncountry")
        screenManager.close(true)
    }

    // The rows of the data screen's list that carry a shown memo button, each made current so
    // that its delegate exists.
    function memoRows(screen) {
        var rows = []
        for (var i = 0; i < screen.list.count; ++i) {
            screen.list.positionViewAtIndex(i, ListView.Contain)
            var item = screen.list.itemAtIndex(i)
            var button = find(item, "memoEditButton")
            if (button)
                rows.push({ index: i, item: item, button: button })
        }
        return rows
    }

    // In edit mode the comment row opens the memo screen with its text and length; its OK text
    // becomes the row's value, also after coming back to the screen, and Cancel leaves the row as
    // it was. Outside edit mode there is no memo button.
    function test_commentRowsOpenTheMemo() {
        var project = makeProject("Memo", "TVI")
        var screen = showData(project)
        waitForRendering(screen)
        // A catalogue project shows the comment; study and summary are the customer variant's.
        var rows = memoRows(screen)
        compare(rows.length, 1)
        var comment = rows[0]
        compare(screen.list.model.data(screen.list.model.index(comment.index, 0), 0x0100 + 12), true)
        // The button's place counts it, beside the projection map button before it.
        compare(comment.button.parent.width, 60)
        comment.item.inputDelegate.inputValue = "Old comment"
        screen.list.positionViewAtIndex(comment.index, ListView.Contain)
        waitForRendering(screen)
        mouseClick(comment.button)
        var memo = top()
        compare(memo._key, "Input::MemoInputScreen")
        // The status bar names the row it writes.
        compare(memo.caption, comment.item.captionText)
        verify(memo.caption.length > 0)
        compare(memo.area.text, "Old comment")
        compare(memo.maxCharacters, 500)
        memo.area.text = "Manhole cover \"broken\"; traffic at 8:00"
        screenshot("15-memo")
        mouseClick(find(memo, "okButton"))
        compare(top(), screen)
        tryCompare(comment.item.inputDelegate, "inputValue",
                   "Manhole cover \"broken\"; traffic at 8:00")

        mouseClick(comment.button)
        top().area.text = "Thrown away"
        mouseClick(find(top(), "cancelButton"))
        compare(top(), screen)
        compare(comment.item.inputDelegate.inputValue, "Manhole cover \"broken\"; traffic at 8:00")

        // The form holds it for saving: the comment's row of the project property model.
        compare(screen.propertyModel.data(screen.propertyModel.index(14, 0), 0x0100 + 3),
                "Manhole cover \"broken\"; traffic at 8:00")
        verify(screen.propertyModel.dataModified)
        screenManager.close(true)

        var properties = { projectObject: project, jobObject: project.getChildObject(1, 0),
                           participantEditMode: false }
        screenManager.show("ProjectManagment::ProjectEditScreen", properties)
        screen = top()
        waitForRendering(screen)
        compare(memoRows(screen).length, 0)
        screenManager.close(true)
        closeProject()
    }
}
