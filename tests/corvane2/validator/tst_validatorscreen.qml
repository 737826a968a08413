import QtQuick 2.15
import QtTest 1.2
import Tavrin.Validator 1.0
import validator 1.0

// The validator screen over the real runner and a fixture project: the log on entry, the hint
// when no single rule file fits, a run for every choice and for refresh. Runs go on off the
// screens' thread: their logs are waited for.
TestCase {
    id: testCase
    name: "ValidatorScreen"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    Component {
        id: screenComponent
        ValidatorScreen { visible: true }
    }

    function cleanup() {
        verify(validatorFixture.setRuleFiles(0))
    }

    function test_logShownOnEntry() {
        verify(validatorFixture.setRuleFiles(1))
        var screen = createTemporaryObject(screenComponent, testCase)
        compare(screen.caption, "Project Validation")
        screen.enter()
        compare(screen.files, ["A_CAT.xml"])
        tryVerify(function() { return screen.logText.indexOf("VALIDATION LOG FOR 'T'") > 0 })
        compare(screen.logText, ValidatorRunner.getPreviouslyGeneratedReport())
        verify(screen.logText.indexOf("Section S1 (1 failures):") > 0)
        var view = findChild(screen, "validationLog")
        compare(view.text, screen.logText)
        compare(view.font.family, "Courier")
        verify(!screen.commandPanel.menuButton.visible)
        verify(screen.commandPanel.backButton.visible)
    }

    // The drop-down's end, with its arrow, lies left of the button column, not under it.
    function test_fileListBesideTheButtons() {
        verify(validatorFixture.setRuleFiles(1))
        var screen = createTemporaryObject(screenComponent, testCase, { width: 1280, height: 800 })
        screen.enter()
        // The row places the list after its label once it lays out.
        tryVerify(function() { return screen.fileList.x > 0 })
        var right = screen.fileList.mapToItem(screen, screen.fileList.width, 0).x
        var column = screen.commandPanel.rightPanel.mapToItem(screen, 0, 0).x
        verify(column > 0)
        verify(right <= column, "list ends at " + right + ", buttons begin at " + column)
    }

    function test_hintWithoutAFittingFile_data() {
        return [ { tag: "none", files: 0 }, { tag: "two", files: 2 } ]
    }

    function test_hintWithoutAFittingFile(data) {
        verify(validatorFixture.setRuleFiles(data.files))
        var screen = createTemporaryObject(screenComponent, testCase)
        screen.enter()
        tryCompare(screen, "logText", "Select a new file with validation rules or if the selection is correct, refresh validation.")
        compare(screen.files.length, data.files)
        compare(findChild(screen, "validationLog").text, screen.logText)
        // Refresh is offered only when there is a file to run.
        compare(findChild(screen, "refreshValidationButton").enabled, data.files > 0)
    }

    function test_choiceAndRefreshRun() {
        verify(validatorFixture.setRuleFiles(2))
        var screen = createTemporaryObject(screenComponent, testCase)
        screen.enter()
        compare(screen.fileList.currentIndex, 0)
        screen.fileList.currentIndex = 1
        tryVerify(function() { return screen.logText.indexOf("Settings: B_CAT.xml") > 0 })
        compare(ValidatorRunner.getPreviouslyGeneratedReport(), screen.logText)
        screen.logText = ""
        var refresh = findChild(screen, "refreshValidationButton")
        compare(refresh.icon, design.icons.buttonRefreshValidation)
        mouseClick(refresh)
        tryVerify(function() { return screen.logText.indexOf("Settings: B_CAT.xml") > 0 })
    }
}
