import QtQuick 2.15
import QtTest 1.15
import Tavrin.Reporting 1.0
import screens.reportsbase 1.0
import velk.design 1.0

// The report set-up frame over the real configurator and the real settings store; what it
// stores is read back from the settings file by another process (settingsFile).
Item {
    id: root
    width: 1080
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }

    QtObject {
        id: boxes
        property var shown: []
        function warning(text, caption) { var list = shown; list.push(caption); shown = list }
    }
    QtObject {
        id: runner
        property string previous: ""
        property bool stillValid: true
        function getPreviouslyGeneratedReport() { return previous }
        function isPreviouslyGeneratedReportStillValid() { return stillValid }
    }

    ReportConfigurator { id: first }
    ReportConfigurator { id: second }
    ReportConfigurator { id: third }
    ReportConfigurator { id: fourth }
    ReportConfigurator { id: fifth }

    ReportSetupFrame {
        id: frame
        anchors.fill: parent
        settings: appSettingsStore
        messageBox: boxes
        validatorRunner: runner
    }

    TestCase {
        name: "ReportSetupFrame"
        when: windowShown

        function stored() { return settingsFile.read("SETTINGS_CUSTOM", "REPORTINGSETTINGS") }

        function tapBox(box) {
            frame.contentY = Math.max(0, Math.min(box.mapToItem(frame.contentItem, 0, 0).y - 100,
                                                  frame.contentHeight - frame.height))
            wait(50)
            mouseClick(box, 20, box.height / 2)
        }

        // Each function loads a fresh configurator: declared in the order they run.
        function test_1_defaultsWithoutAStoredSetting() {
            frame.reportConfigurator = first
            compare(first.projectInformationIncluded, true)
            compare(first.tableOfContentsIncluded, true)
            compare(first.inspectionSummaryIncluded, true)
            compare(first.pipeInspectionProtocolIncluded, true)
            compare(first.dataLegendIncluded, true)
            compare(first.validatorDataIncluded, true)
            compare(first.showInclinationCurve, true)
            compare(first.fitToLength, true)
            compare(first.fitToPipeAltitude, true)
            compare(frame.inclinationChoice.currentIndex, 1)
            compare(frame.inclinationChoice.text, "Basic Inclination Protocol")
            compare(frame.photosChoice.currentIndex, 2)
            compare(frame.photosChoice.text, "3 Pipe Inspection Photos Per Page")
            // The configurator takes the rows the boxes show, not its own defaults.
            compare(first.inclinationProtocol, ReportConfigurator.BasicInclinationProtocol)
            compare(first.pipeInspectionPhotosPerPage, ReportConfigurator.PhotosPerPage3)
            compare(first.classATolerance, 25)
            compare(first.classCTolerance, 65)
            // Reading a missing setting stores its default.
            compare(stored(), "111111112111")
            compare(settingsFile.read("SETTINGS_CUSTOM", "REPORTINGSETTINGS_TOLERANCE_B"), "45")
            verify(frame.inclinationCurveBox.visible)
            verify(!frame.toleranceAInput.visible)
            compare(frame.inclinationCurveBox.checked, true)
        }

        function test_2_aShortSettingAndPaddingOnStore() {
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS", "10")
            frame.reportConfigurator = second
            compare(second.projectInformationIncluded, true)
            compare(second.tableOfContentsIncluded, false)
            compare(second.pipeInspectionProtocolIncluded, false)
            compare(second.validatorDataIncluded, false)
            compare(second.showInclinationCurve, false)
            compare(second.fitToPipeAltitude, false)
            compare(frame.inclinationChoice.currentIndex, -1)
            // No inclination row chosen: its dependent rows are hidden.
            verify(!frame.inclinationCurveBox.visible)
            frame.inclinationChoice.currentIndex = 1
            compare(stored(), "10001")
            verify(frame.inclinationCurveBox.visible)
            tapBox(frame.inclinationCurveBox)
            compare(second.showInclinationCurve, true)
            compare(frame.inclinationCurveBox.checked, true)
            compare(stored(), "1000100001")
            tapBox(frame.inclinationCurveBox)
            compare(second.showInclinationCurve, false)
            compare(stored(), "1000100000")
        }

        function test_3_inclinationRowsFollowTheChoice() {
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS", "111111112111")
            frame.reportConfigurator = third
            var plain = frame.contentHeight
            frame.inclinationChoice.currentIndex = 3
            compare(third.inclinationProtocol, ReportConfigurator.P91ManualInclinationProtocol)
            verify(frame.toleranceAInput.visible)
            verify(frame.fitToAltitudeBox.visible)
            compare(frame.contentHeight, plain + 180)
            compare(stored(), "111131112111")
            frame.inclinationChoice.currentIndex = 0
            compare(third.inclinationProtocol, ReportConfigurator.NoInclinationProtocol)
            verify(!frame.toleranceAInput.visible)
            verify(!frame.inclinationCurveBox.visible)
            compare(frame.contentHeight, plain - 180)
            frame.photosChoice.currentIndex = 0
            compare(third.pipeInspectionPhotosPerPage, ReportConfigurator.PhotosPerPage0)
            compare(stored(), "111101110111")
        }

        function test_4_anEmptyToleranceChangesNothing() {
            frame.reportConfigurator = third
            frame.inclinationChoice.currentIndex = 3
            frame.toleranceAInput.text = "80"
            compare(third.classATolerance, 80)
            compare(settingsFile.read("SETTINGS_CUSTOM", "REPORTINGSETTINGS_TOLERANCE_A"), "80")
            frame.toleranceAInput.text = ""
            compare(third.classATolerance, 80)
            compare(settingsFile.read("SETTINGS_CUSTOM", "REPORTINGSETTINGS_TOLERANCE_A"), "80")
            // A tap on an input gives it the focus, a tap elsewhere takes it.
            frame.contentY = 0
            wait(50)
            mouseClick(frame.toleranceBInput, 10, 10)
            verify(frame.toleranceBInput.activeFocus)
            mouseClick(frame, 20, 20)
            verify(!frame.toleranceBInput.activeFocus)

            // Typed text outside 1 to 1000 is never taken, not even on the way to a valid one.
            var tolerance = function() {
                return settingsFile.read("SETTINGS_CUSTOM", "REPORTINGSETTINGS_TOLERANCE_B")
            }
            mouseClick(frame.toleranceBInput, 10, 10)
            frame.toleranceBInput.selectAll()
            keyClick(Qt.Key_Backspace)
            compare(third.classBTolerance, 45)
            keyClick(Qt.Key_0)
            compare(third.classBTolerance, 45)
            compare(tolerance(), "45")
            keyClick(Qt.Key_Backspace)
            for (var digit of [Qt.Key_1, Qt.Key_5, Qt.Key_0, Qt.Key_0])
                keyClick(digit)
            compare(frame.toleranceBInput.text, "1500")
            compare(third.classBTolerance, 150)
            compare(tolerance(), "150")
            // When editing ends the field shows what the report uses, not what could not be taken.
            mouseClick(frame, 20, 20)
            verify(!frame.toleranceBInput.activeFocus)
            compare(frame.toleranceBInput.text, "150")
            compare(tolerance(), "150")
            var cases = [{ typed: [Qt.Key_0], end: "focus" }, { typed: [], end: "focus" },
                         { typed: [Qt.Key_0], end: "return" }]
            for (var i = 0; i < cases.length; ++i) {
                mouseClick(frame.toleranceBInput, 10, 10)
                frame.toleranceBInput.selectAll()
                keyClick(Qt.Key_Backspace)
                for (var key of cases[i].typed)
                    keyClick(key)
                if (cases[i].end === "return") {
                    keyClick(Qt.Key_Return)
                    // The input's validator keeps the field open; leaving it ends the editing.
                }
                mouseClick(frame, 20, 20)
                compare(frame.toleranceBInput.text, "150", "case " + i)
                compare(third.classBTolerance, 150)
                compare(tolerance(), "150")
            }
            // A value that is taken stays as typed.
            mouseClick(frame.toleranceBInput, 10, 10)
            frame.toleranceBInput.selectAll()
            keyClick(Qt.Key_Backspace)
            for (var k of [Qt.Key_7, Qt.Key_5])
                keyClick(k)
            keyClick(Qt.Key_Return)
            compare(frame.toleranceBInput.text, "75")
            mouseClick(frame, 20, 20)
            compare(frame.toleranceBInput.text, "75")
            compare(third.classBTolerance, 75)
            compare(tolerance(), "75")
        }

        function test_5_validationReportNeedsAReport() {
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS", "111111012111")
            frame.reportConfigurator = first
            compare(first.validatorDataIncluded, false)
            boxes.shown = []
            runner.previous = ""
            tapBox(frame.validatorBox)
            compare(first.validatorDataIncluded, false)
            compare(boxes.shown, ["Not possible to add report"])
            compare(stored(), "111111012111")
            runner.previous = "report"
            runner.stillValid = false
            tapBox(frame.validatorBox)
            compare(first.validatorDataIncluded, true)
            compare(boxes.shown, ["Not possible to add report", "Validation report is outdated"])
            compare(stored(), "111111112111")
            // Switching it off needs no report.
            runner.previous = ""
            tapBox(frame.validatorBox)
            compare(first.validatorDataIncluded, false)
        }

        function test_7_aDamagedToleranceLoadsTheDefault() {
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS", "111131112111")
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS_TOLERANCE_A", "abc")
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS_TOLERANCE_B", "0")
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS_TOLERANCE_C", "70")
            frame.reportConfigurator = fifth
            compare(fifth.classATolerance, 25)
            compare(fifth.classBTolerance, 45)
            compare(fifth.classCTolerance, 70)
            compare(frame.toleranceBInput.text, "45")
            compare(frame.toleranceCInput.text, "70")
        }

        function test_6_storedRowsReachTheConfigurator() {
            appSettingsStore.setCustomSetting("REPORTINGSETTINGS", "111101111111")
            frame.reportConfigurator = fourth
            compare(frame.inclinationChoice.currentIndex, 0)
            compare(fourth.inclinationProtocol, ReportConfigurator.NoInclinationProtocol)
            compare(frame.photosChoice.currentIndex, 1)
            compare(fourth.pipeInspectionPhotosPerPage, ReportConfigurator.PhotosPerPage1)
            // Loading stores nothing.
            compare(stored(), "111101111111")
        }
    }
}
