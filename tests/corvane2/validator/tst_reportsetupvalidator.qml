import QtQuick 2.15
import QtTest 1.2
import Tavrin.Reporting 1.0
import Tavrin.Validator 1.0
import screens.reportsbase 1.0

// The report set-up's validator choice over the real runner and the fixture project: the log
// just made of the project is taken without a word; once the project has changed behind it,
// the log is taken with the warning that it is outdated.
TestCase {
    id: testCase
    name: "ReportSetupValidator"
    when: windowShown
    width: 1080
    height: 800
    visible: true

    QtObject {
        id: boxes
        property var shown: []
        function warning(text, caption) { shown = shown.concat([caption]) }
    }
    Component { id: configuratorComponent; ReportConfigurator { } }
    Component {
        id: frameComponent
        ReportSetupFrame { width: 1080; height: 800; messageBox: boxes }
    }

    function cleanup() {
        verify(validatorFixture.setSectionKey("S1"))
        verify(validatorFixture.setRuleFiles(0))
    }

    function tapBox(frame, box) {
        frame.contentY = Math.max(0, Math.min(box.mapToItem(frame.contentItem, 0, 0).y - 100,
                                              frame.contentHeight - frame.height))
        waitForRendering(frame)
        mouseClick(box, 20, box.height / 2)
    }

    function test_storedLogAndItsValidity() {
        verify(validatorFixture.setRuleFiles(1))
        var log = ValidatorRunner.runValidationAndGenerateReport("A_CAT.xml")
        verify(log.indexOf("Section S1 (1 failures):") > 0, log)
        var configurator = createTemporaryObject(configuratorComponent, testCase)
        var frame = createTemporaryObject(frameComponent, testCase)
        frame.reportConfigurator = configurator
        configurator.validatorDataIncluded = false
        boxes.shown = []
        tapBox(frame, frame.validatorBox)
        compare(configurator.validatorDataIncluded, true)
        compare(boxes.shown, [])

        // Another key, another log: the stored one is outdated, but still the one taken.
        verify(validatorFixture.setSectionKey("S2"))
        tapBox(frame, frame.validatorBox)
        compare(configurator.validatorDataIncluded, false)
        tapBox(frame, frame.validatorBox)
        compare(configurator.validatorDataIncluded, true)
        compare(boxes.shown, ["Validation report is outdated"])
        compare(ValidatorRunner.getPreviouslyGeneratedReport(), log)
    }
}
