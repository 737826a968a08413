import QtQuick 2.15
import QtTest 1.2
import Tavrin.Catalogs.Models 1.0
import Tavrin.UiTools.Models 1.0
import controls 1.0 as Controls
import observation 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/screens/observationbase"
import "../../../src/corvane2/qml/observation/ObservationRowLogic.js" as Logic

// The parameter rows of the observation entry and their measurement buttons: the conversions of
// measured values, and the rows of a real edit model in a list.
TestCase {
    id: testCase
    name: "ParameterRows"
    when: windowShown
    width: 900
    height: 700

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    QtObject {
        id: screens
        property var shown: []
        property var lastProperties: null
        function show(key, properties) {
            shown = shown.concat([key])
            lastProperties = properties
            return true
        }
    }

    // The edit model's write path as the button uses it.
    QtObject {
        id: writes
        property var calls: []
        function seekAndSet(findRole, findValue, setRole, value) {
            calls = calls.concat([{ findRole: findRole, type: findValue, setRole: setRole,
                                    value: value }])
        }
        function getBoundColumnForMeasurementType(type) { return "OBS_ClockPos1" }
        function hasParameterWithBoundColumn(column) { return column === "OBS_ClockPos2" }
        function getValueByRoleValue(role, value) { return undefined }
    }

    Component { id: buttonComponent; ObservationMeasurementComponent { } }
    Component { id: modelComponent; ObservationEditModel { } }
    Component {
        id: listComponent
        ListView {
            id: list
            property var editModel: null
            property bool filter: false
            property bool createClicked: false
            width: 800
            height: 600
            model: editModel
            delegate: ObservationItemDelegate {
                editModel: list.editModel
                mandatoryFilterActive: list.filter
                createClickedFirstTime: list.createClicked
            }
        }
    }

    Component { id: accessorComponent; ModelDataAccessor { } }

    // One photo row of slot 1 over an edit model whose preview can change.
    QtObject { id: slotOne; property string boundColumn: "V_COL_ID_PHOTO_SLOT_1" }
    ListModel { id: photoRows }
    QtObject {
        id: photoModel
        property string preview: ""
        property var cleared: []
        signal pendingPhotoChanged()
        signal modelUpdated()
        function photoPreviewPathForSlot(slot) { return slot === 1 ? preview : "" }
        function hasPhotoForSlot(slot) { return slot === 1 && preview !== "" }
        function rowCount() { return photoRows.count }
        function clearPendingPhotoForSlot(slot) { cleared = cleared.concat([slot]) }
    }

    function initTestCase() {
        Controls.UiControlsPlugin.createModelDataAccessor = function() {
            return accessorComponent.createObject(testCase)
        }
    }

    function init() {
        screens.shown = []
        screens.lastProperties = null
        writes.calls = []
    }

    function test_measuredValues_data() {
        var minus = ["-", "0-5", "5-10", "10-15", "15-20", "20-25", "25-30"]
        return [
            { tag: "water level 0.23, step 5, list after a dash", type: Logic.Measurement.WaterLevel,
              result: { measurement: 0.23 }, unit: "", step: 5, list: minus,
              expected: [[Logic.Measurement.WaterLevel, "6"]] },
            { tag: "water level 0.23 without step", type: Logic.Measurement.WaterLevel,
              result: { measurement: 0.23 }, unit: "", step: 0, list: [],
              expected: [[Logic.Measurement.WaterLevel, "23"]] },
            { tag: "water level, step 5, no dash", type: Logic.Measurement.WaterLevel,
              result: { measurement: 0.23 }, unit: "", step: 5, list: ["0-5"],
              expected: [[Logic.Measurement.WaterLevel, "5"]] },
            { tag: "clock 12 with step 2", type: Logic.Measurement.ClockPositionFrom,
              result: { measurement: 12, measurement2: 3 }, unit: "", step: 2, list: [],
              expected: [[Logic.Measurement.ClockPositionFrom, 6],
                         [Logic.Measurement.ClockPositionTo, 2]] },
            { tag: "clock 0 with step 3", type: Logic.Measurement.ClockPositionFrom,
              result: { measurement: 0 }, unit: "", step: 3, list: [],
              expected: [[Logic.Measurement.ClockPositionFrom, 4],
                         [Logic.Measurement.ClockPositionTo, 0]] },
            { tag: "crack in mm on a row in inches", type: Logic.Measurement.CrackWidth,
              result: { measurement: 25.4, unit: "mm" }, unit: "in", step: 0, list: [],
              expected: [[Logic.Measurement.CrackWidth, 1]] },
            { tag: "crack on a row without unit", type: Logic.Measurement.CrackWidth,
              result: { measurement: 25.4, unit: "mm" }, unit: "", step: 0, list: [],
              expected: [[Logic.Measurement.CrackWidth, 25.4]] },
            { tag: "lateral diameter to the step", type: Logic.Measurement.LateralDiameter,
              result: { measurement: 147, unit: "mm" }, unit: "mm", step: 10, list: [],
              expected: [[Logic.Measurement.LateralDiameter, "150"]] },
            { tag: "lateral diameter to a decimal step", type: Logic.Measurement.LateralDiameter,
              result: { measurement: 0.297, unit: "m" }, unit: "m", step: 0.1, list: [],
              expected: [[Logic.Measurement.LateralDiameter, "0.3"]] },
            { tag: "lateral diameter to a step of hundredths", type: Logic.Measurement.LateralDiameter,
              result: { measurement: 0.1234, unit: "m" }, unit: "m", step: 0.05, list: [],
              expected: [[Logic.Measurement.LateralDiameter, "0.1"]] },
            { tag: "lateral diameter to a tiny step", type: Logic.Measurement.LateralDiameter,
              result: { measurement: 0.00000031, unit: "m" }, unit: "m", step: 0.0000001, list: [],
              expected: [[Logic.Measurement.LateralDiameter, "3e-7"]] },
            { tag: "cross section steps", type: Logic.Measurement.CrossSection,
              result: { measurement: 23 }, unit: "", step: 10, list: ["0", "1", "2", "3"],
              expected: [[Logic.Measurement.CrossSection, "3"]] },
            { tag: "cancelled", type: Logic.Measurement.WaterLevel, result: undefined, unit: "",
              step: 5, list: minus, expected: [] },
            { tag: "pipe diameter comes by the global value", type: Logic.Measurement.PipeDiameter,
              result: { measurement: 200 }, unit: "mm", step: 0, list: [], expected: [] }
        ]
    }

    function test_measuredValues(data) {
        var button = createTemporaryObject(buttonComponent, testCase, {
            editModel: writes, screens: screens, measurementType: data.type,
            inputType: { unit: data.unit, hasList: data.list.length > 0, itemList: data.list },
            inputStep: data.step,
            convertLength: function(from, to, value) {
                return from === "mm" && to === "in" ? value / 25.4 : NaN
            }
        })
        verify(button.open())
        compare(screens.lastProperties.freeMeasurement, false)
        screens.lastProperties.screenCallback(data.result)
        compare(writes.calls.length, data.expected.length)
        for (var i = 0; i < data.expected.length; ++i) {
            compare(writes.calls[i].findRole, Logic.Role.MeasurementType)
            compare(writes.calls[i].setRole, Logic.Role.InputValue)
            compare(writes.calls[i].type, data.expected[i][0])
            if (typeof data.expected[i][1] === "number")
                fuzzyCompare(writes.calls[i].value, data.expected[i][1], 1e-9)
            else
                compare(writes.calls[i].value, data.expected[i][1])
        }
    }

    function test_screens_data() {
        return [
            { tag: "water level", type: Logic.Measurement.WaterLevel, key: "Measurement::WaterLevel",
              extra: "waterLevelStepSize", icon: design.icons.waterLevelMeasurement },
            { tag: "cross section", type: Logic.Measurement.CrossSection,
              key: "Measurement::CrossSection", extra: "crossSectionLossSteps",
              icon: design.icons.crossSectionMeasurement },
            { tag: "clock", type: Logic.Measurement.ClockPositionFrom, key: "Measurement::Clock",
              extra: "isRangeSelectionClock", icon: design.icons.clockMeasurement },
            { tag: "bend", type: Logic.Measurement.BendAngle, key: "Measurement::BendAngle",
              extra: "unit", icon: design.icons.bendMeasurement }
        ]
    }

    function test_screens(data) {
        var button = createTemporaryObject(buttonComponent, testCase, {
            editModel: writes, screens: screens, measurementType: data.type, inputStep: 2
        })
        verify(Logic.hasMeasurementButton(button.measurementType))
        // The button shows what it measures, as the measurement panel does.
        compare(findChild(button, "measurementIcon").source, data.icon.enabled)
        verify(button.open())
        compare(screens.shown, [data.key])
        verify(screens.lastProperties[data.extra] !== undefined)
        if (data.extra === "isRangeSelectionClock")
            compare(screens.lastProperties.isRangeSelectionClock, true)
    }

    function test_noButtonForClockTo() {
        var button = createTemporaryObject(buttonComponent, testCase, {
            measurementType: Logic.Measurement.ClockPositionTo, screens: screens
        })
        verify(!Logic.hasMeasurementButton(button.measurementType))
        verify(!button.open())
        compare(screens.shown, [])
    }

    function _rowItems(list) {
        var rows = []
        for (var i = 0; i < list.count; ++i) {
            var item = list.itemAtIndex(i)
            if (item)
                rows.push(item)
        }
        return rows
    }

    // A new or changed photo of a row's slot shows at once in its preview.
    function test_photoPreviewFollowsThePendingPhoto() {
        photoRows.clear()
        photoRows.append({ modelData_InputType: slotOne, modelData_IsPhotoParameter: true,
                           modelData_NavigationEntryType: Logic.Kind.Input,
                           modelData_InputValue: "first.png", modelData_MenuCaption: "Photo 1" })
        photoModel.preview = "/photos/first.png"
        var list = createTemporaryObject(listComponent, testCase, { editModel: photoModel })
        list.model = photoRows
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        var preview = findChild(list.itemAtIndex(0), "photoPreview")
        verify(preview)
        verify(String(preview.source).indexOf("first.png") >= 0, String(preview.source))
        photoModel.preview = "/photos/second.png"
        photoModel.pendingPhotoChanged()
        verify(String(preview.source).indexOf("second.png") >= 0, String(preview.source))
        photoModel.preview = "/photos/third.png"
        photoModel.modelUpdated()
        verify(String(preview.source).indexOf("third.png") >= 0, String(preview.source))
    }

    function test_rowsOfARealModel() {
        var model = createTemporaryObject(modelComponent, testCase)
        model.inspectionId = "i2"
        model.observationId = ""
        model.inspectionParentId = "s1"
        model.isNewObservation = true
        tryVerify(function() { return !model.openDefectsLoading }, 10000)
        model.currentItemId = "B1"
        var list = createTemporaryObject(listComponent, testCase, { editModel: model })
        tryVerify(function() { return list.count > 0 && list.itemAtIndex(0) !== null })
        var rows = _rowItems(list)
        var mandatory = 0
        var optional = 0
        for (var i = 0; i < rows.length; ++i) {
            var caption = rows[i].captionText.text
            if (rows[i].mandatory) {
                ++mandatory
                verify(caption.slice(-2) === " *", caption)
                verify(rows[i].captionText.font.bold)
            } else {
                ++optional
                verify(caption.slice(-2) !== " *", caption)
            }
        }
        verify(mandatory > 0)
        verify(optional > 0)
        // The filter leaves only the mandatory rows, in their order.
        list.filter = true
        tryVerify(function() {
            var shown = _rowItems(list)
            for (var j = 0; j < shown.length; ++j) {
                if (!shown[j].mandatory && shown[j].height !== 0)
                    return false
            }
            return true
        })
        list.filter = false
        // Missing mandatory values turn red only once creation was tried.
        var missing = null
        for (var k = 0; k < rows.length; ++k) {
            if (rows[k].mandatory && !rows[k].mandatoryValid)
                missing = rows[k]
        }
        verify(missing !== null)
        compare(String(missing.captionText.color), "#000000")
        missing.createClickedFirstTime = true
        compare(String(missing.captionText.color), "#ff0000")
        // The rows go before their model.
        list.destroy()
        wait(0)
    }

    // A row made after the model's last change (scrolled into a short list, or a list made over
    // a filled entry) marks a missing value by what the model says of it, not as missing until
    // the next change: a filled mandatory row stays black once creation was tried.
    function test_rowsMadeLaterKnowTheirValidity() {
        var model = createTemporaryObject(modelComponent, testCase)
        model.inspectionId = "i2"
        model.observationId = ""
        model.inspectionParentId = "s1"
        model.isNewObservation = true
        tryVerify(function() { return !model.openDefectsLoading }, 10000)
        model.currentItemId = "B1"
        for (var row = 0; row < model.rowCount(); ++row) {
            var input = model.data(model.index(row, 0), ObservationEditModel.RoleInputType)
            if (input && input.boundColumn === "OBS_ClockPos1")
                model.setData(model.index(row, 0), "4", ObservationEditModel.RoleInputValue)
        }
        verify(model.inputComplete)
        // One row shows at a time; the others are made as the list scrolls to them.
        var list = createTemporaryObject(listComponent, testCase,
                                         { editModel: model, height: 60, cacheBuffer: 0,
                                           createClicked: true })
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        var checked = 0
        for (var i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Beginning)
            var item = list.itemAtIndex(i)
            verify(item !== null, "row " + i)
            var valid = model.data(model.index(i, 0), ObservationEditModel.RoleMandatoryInputValid)
            if (!item.mandatory)
                continue
            ++checked
            compare(String(item.captionText.color), valid === true ? "#000000" : "#ff0000",
                    item.captionText.text)
        }
        verify(checked > 1)
        list.destroy()
        wait(0)
    }

    // A menu level with one choice takes it by itself once the model has rebuilt its rows; with
    // two it waits for the operator. (A category chosen turns the menu into its codes.)
    function test_singleChoiceMenu_data() {
        return [
            { tag: "one code in the class", classRow: 1, item: "B2" },
            { tag: "two codes in the class", classRow: 0, item: "C1" }
        ]
    }
    function test_singleChoiceMenu(data) {
        var model = createTemporaryObject(modelComponent, testCase)
        model.inspectionId = "i2"
        model.observationId = ""
        model.inspectionParentId = "s1"
        model.isNewObservation = true
        tryVerify(function() { return !model.openDefectsLoading }, 10000)
        var list = createTemporaryObject(listComponent, testCase, { editModel: model })
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        compare(model.currentItemId, "")
        model.setData(model.index(0, 0), data.classRow, ObservationEditModel.RoleInputValue)
        tryCompare(model, "currentItemId", data.item)
        if (data.item === "C1") {
            // Nothing more is chosen while the list shows the class's two codes.
            tryVerify(function() { return list.itemAtIndex(0) !== null })
            wait(50)
            compare(model.currentItemId, "C1")
            var value = model.data(model.index(0, 0), ObservationEditModel.RoleInputValue)
            verify(value === undefined || value === null || value < 0, String(value))
        }
        list.destroy()
        wait(0)
    }

    // The delete button of a photo row: a tap right after it came is the tap that made it come
    // and does nothing; a later one drops the pending photo of the row's slot.
    function test_photoDeleteButton() {
        photoRows.clear()
        photoRows.append({ modelData_InputType: slotOne, modelData_IsPhotoParameter: true,
                           modelData_NavigationEntryType: Logic.Kind.Input,
                           modelData_InputValue: "first.png", modelData_MenuCaption: "Photo 1" })
        photoModel.preview = "/photos/first.png"
        photoModel.cleared = []
        var made = Date.now()
        // Taps reach only what is shown: the test case itself is not.
        verify(testCase.parent !== null)
        var list = createTemporaryObject(listComponent, testCase.parent, { editModel: photoModel })
        list.model = photoRows
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        var button = findChild(list.itemAtIndex(0), "photoDeleteButton")
        verify(button !== null)
        verify(button.visible)
        compare(list.itemAtIndex(0).trailingWidth, 60)
        mouseClick(button)
        // Only as long as the tap surely came within its first 300 ms.
        if (Date.now() - made < 250)
            compare(photoModel.cleared, [])
        tryVerify(function() { return Date.now() - button.shownAt >= 300 })
        mouseClick(button)
        compare(photoModel.cleared, [1])
    }

    // A choice in a menu row goes to the model, which offers the next level.
    function test_menuChoiceOffersTheNextLevel() {
        var model = createTemporaryObject(modelComponent, testCase)
        model.inspectionId = "i2"
        model.observationId = ""
        model.inspectionParentId = "s1"
        model.isNewObservation = true
        tryVerify(function() { return !model.openDefectsLoading }, 10000)
        var list = createTemporaryObject(listComponent, testCase, { editModel: model })
        tryVerify(function() { return list.itemAtIndex(0) !== null })
        compare(model.currentItemId, "")
        var combo = findChild(list.itemAtIndex(0), "menuCombo")
        verify(combo !== null)
        combo.itemSelected(0, undefined)
        tryVerify(function() { return model.currentItemId !== "" })
        list.destroy()
        wait(0)
    }
}
