import QtQuick 2.15
import QtTest 1.2
import Tavrin.UiMessenger 1.0
import screens.screens 1.0 as Shell
import inputscreens 1.0 as Forms
import screens.inputscreensbase 1.0 as Screens
import "../../../src/corvane2/qml/screens/projectmanagementbase" as ProjectScreens
import "../../../src/corvane2/qml/screens/inputscreensbase/AutocompleteLogic.js" as AutocompleteLogic

// The input screens: validators chosen by unit and limits, the memo's limit, the time, the GPS
// position, the e-mail address, the floors and the list, each on its own screen as the shell
// opens it.
TestCase {
    id: testCase
    name: "InputScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    Component { id: valueComponent; Screens.ValueInputScreen {} }
    Component { id: memoComponent; Screens.MemoInputScreen {} }
    Component { id: timeComponent; Screens.TimeScreen {} }
    Component { id: listComponent; Screens.ListInputScreen {} }
    Component { id: gpsComponent; Screens.GpsPositionInputScreen {} }
    Component { id: addressComponent; Screens.GpsAddressInputScreen {} }
    Component { id: emailComponent; Screens.EmailInputScreen {} }
    Component { id: floorsComponent; Screens.FloorsInputScreen {} }
    // The keys a database would offer for "S": two sections; "S2" is the only key of "S2".
    ListModel {
        id: fakeCompletion
        property var calls: []
        property string nameStart: ""
        function setBoundColumnName(column, table) {
            calls = calls.concat(["bind " + column + (table !== undefined ? " " + table : "")])
        }
        function setExternalDataSource(path) { calls = calls.concat(["external " + path]) }
        function setNameStart(text) { nameStart = text }
        function hasMatch() { return nameStart === "S2" }
        function getMatchedId() { return nameStart === "S2" ? "id-s2" : "" }
        function getID(name) {
            return name === "S1" ? "id-s1" : name === "S2" ? "id-s2" : name === "S-out" ? "pk-out" : ""
        }
        function isExternal(id) { return id === "pk-out" }
        function getComplexID(number, group) { return number === "A7" && group === "G1" ? "id-node" : "" }
        ListElement { modelData_Name: "S1"; modelData_Id: "id-s1" }
        ListElement { modelData_Name: "S2"; modelData_Id: "id-s2" }
    }
    Component {
        id: autocompleteComponent
        Screens.AutocompleteScreen { completion: fakeCompletion }
    }
    // The screen as the program opens it, with its own model over the active project.
    Component { id: ownCompletionComponent; Screens.AutocompleteScreen {} }
    QtObject {
        id: planLoader
        property var loads: []
        property int cancels: 0
        signal planLoaded(var plan)
        signal corruptedPlanFile(var errorCode)
        signal fileTooLarge(var sizeInfo)
        signal pdfConverterProblem(var errorCode)
        function loadPlan(path, floor) { loads = loads.concat([path + "@" + floor]) }
        function cancel() { cancels += 1 }
    }
    Item {
        id: waitingBox
        property string textTitle: ""
        property bool cancelButtonEnabled: false
        signal boxClosed()
        visible: false
    }
    // The field check records what it was asked and refuses parts that say "taken".
    QtObject {
        id: glenmarChecks
        property var asked: []
        function validateGlenmarField(column, text, root, current, prefix, middle, suffix) {
            asked = asked.concat([[column, text, root, current].join("|")])
            return text.indexOf("taken") < 0
        }
    }
    Component {
        id: glenmarComponent
        ProjectScreens.GlenmarProjectRenameScreen { fieldValidator: glenmarChecks }
    }
    // The rename controller's part: every part is valid unless it says "bad".
    Component {
        id: renameComponent
        Forms.GlenmarProjectRenameScreenForm {
            id: controller
            property bool prefixValid: true
            property bool middleValid: true
            property bool suffixValid: true
            property int accepted: 0
            function validatePrefix() { prefixValid = prefixInput.text.indexOf("bad") < 0 }
            function validateMiddle() { middleValid = middleInput.text.indexOf("bad") < 0 }
            function validateSuffix() { suffixValid = suffixInput.text.indexOf("bad") < 0 }
            function acceptAction() { accepted += 1 }
            function cancelAction() { }
        }
    }

    function init() {
        screenManager.reset()
    }

    // Opened as the shell opens a screen: arguments first, then shown and entered.
    function open(component, properties) {
        var screen = createTemporaryObject(component, testCase, properties)
        verify(screen)
        screen.visible = true
        screen.enter()
        return screen
    }

    function topsIn(items, area) {
        return items.map(function(item) { return item.mapToItem(area, 0, 0).y })
    }

    // Each item lies below the one before it.
    function placedDownwards(items, area) {
        var tops = topsIn(items, area)
        for (var i = 1; i < tops.length; ++i) {
            if (!(tops[i - 1] < tops[i]))
                return false
        }
        return true
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function typeInto(input, text) {
        input.inputField.forceActiveFocus()
        input.inputField.selectAll()
        keyClick(Qt.Key_Delete)
        typeText(text)
    }

    function test_valueValidator_data() {
        return [
            { tag: "millimetres take integers", unit: "mm", min: 0, max: 500, typed: "12.5",
              shown: "125" },
            { tag: "milliseconds take integers", unit: "ms", min: 0, max: 500, typed: "7.5",
              shown: "75" },
            { tag: "metres take decimals", unit: "m", min: 0, max: 500, typed: "12.5",
              shown: "12.5" },
            { tag: "one limit, no validator", unit: "mm", min: 0, max: undefined, typed: "abc",
              shown: "abc" },
            { tag: "no limits, no validator", unit: "", min: undefined, max: undefined,
              typed: "x1", shown: "x1" }
        ]
    }

    function test_valueValidator(data) {
        var screen = open(valueComponent, { text: "Depth", defaultUnit: data.unit,
                                            minimumValue: data.min, maximumValue: data.max })
        compare(screen.activeValidator !== null, data.max !== undefined)
        typeInto(screen.input, data.typed)
        compare(screen.input.text, data.shown)
        compare(screen.label.shownText, data.unit.length > 0 ? "Depth [" + data.unit + "]" : "Depth")
        keyClick(Qt.Key_Return)
        compare(screenManager.closes, 1)
        compare(screen.result, data.shown)
    }

    // A caller's regular expression limits what can be typed, and a secret is never shown.
    function test_valueExpressionAndPassword() {
        var screen = open(valueComponent, { text: "Password:", validator: /^[a-z]{1,4}$/,
                                            echoMode: TextInput.Password })
        typeInto(screen.input, "ab1cdef")
        compare(screen.input.text, "abcd")
        compare(screen.input.inputField.echoMode, TextInput.Password)
        verify(screen.input.inputField.displayText !== "abcd")
        keyClick(Qt.Key_Return)
        compare(screen.result, "abcd")
    }

    // Text the validator finds incomplete is not handed back: the screen stays with the text
    // marked until it is typed whole.
    function test_valueIncompleteTextStaysOpen_data() {
        return [
            { tag: "sign only", props: { defaultUnit: "m", minimumValue: -100, maximumValue: 100 },
              typed: "-", more: "5", result: "-5" },
            { tag: "below the bottom", props: { defaultUnit: "mm", minimumValue: 100,
                                                maximumValue: 500 },
              typed: "5", more: "00", result: "500" },
            { tag: "expression not yet matched", props: { validator: /^[a-z]{3,4}$/ },
              typed: "ab", more: "c", result: "abc" },
            { tag: "mask not filled", props: { inputMask: "99:99" },
              typed: "12", more: "30", result: "12:30" }
        ]
    }

    function test_valueIncompleteTextStaysOpen(data) {
        var screen = open(valueComponent, data.props)
        typeInto(screen.input, data.typed)
        keyClick(Qt.Key_Return)
        screen.okButton.clicked()
        compare(screenManager.closes, 0)
        compare(screen.result, undefined)
        verify(screen.refused)
        verify(Qt.colorEqual(screen.input.inputField.color, "red"))
        // The refusal hands the focus back to the text.
        verify(screen.input.inputField.activeFocus)
        typeText(data.more)
        verify(!screen.refused)
        verify(!Qt.colorEqual(screen.input.inputField.color, "red"))
        keyClick(Qt.Key_Return)
        compare(screenManager.closes, 1)
        compare(screen.result, data.result)
    }

    // An empty answer stays one where it is allowed, validator or not.
    function test_valueEmptyAnswerWithLimits() {
        var screen = open(valueComponent, { defaultUnit: "mm", minimumValue: 1, maximumValue: 9 })
        typeInto(screen.input, "")
        screen.okButton.clicked()
        compare(screenManager.closes, 1)
        compare(screen.result, "")
    }

    function test_valueEmptyInput() {
        var screen = open(valueComponent, { allowEmptyInput: false })
        typeInto(screen.input, "   ")
        verify(!screen.okButton.enabled)
        screen.accept()
        compare(screenManager.closes, 0)
        typeInto(screen.input, " a ")
        verify(screen.okButton.enabled)
    }

    function test_valueCancelGivesTheDefault() {
        var screen = open(valueComponent, { defaultValue: 42, defaultUnit: "m" })
        compare(screen.input.text, "42")
        compare(screen.input.inputField.selectedText, "42")
        typeInto(screen.input, "7")
        keyClick(Qt.Key_Escape)
        compare(screenManager.closes, 1)
        compare(screen.result, "42")
        // Without a default, Cancel hands back nothing.
        var plain = open(valueComponent, {})
        plain.cancelButton.clicked()
        compare(plain.result, undefined)
        // A caller that acts on any value asks for nothing on Cancel.
        var nothing = open(valueComponent, { defaultValue: 42, cancelGivesNothing: true })
        compare(nothing.input.text, "42")
        nothing.cancelButton.clicked()
        compare(nothing.result, undefined)
    }

    function test_memoLimit() {
        var screen = open(memoComponent, {})
        var text = new Array(500).join("a") + "b"
        screen.area.text = text
        compare(screen.area.text.length, 500)
        screen.area.cursorPosition = 10
        screen.area.forceActiveFocus()
        keyClick(Qt.Key_X)
        compare(screen.area.text, text)
        compare(screen.area.cursorPosition, 10)
        compare(screen.counter.text, "500 / 500")
        screen.okButton.clicked()
        compare(screen.result, text)
    }

    function test_memoLongerInitialText() {
        var initial = new Array(601).join("m")
        var screen = open(memoComponent, { defaultText: initial })
        compare(screen.area.text.length, 600)
        compare(screen.counter.text, "600 / 600")
        screen.area.cursorPosition = 600
        screen.area.forceActiveFocus()
        keyClick(Qt.Key_X)
        compare(screen.area.text.length, 600)
        // One character less makes room for one.
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Y)
        compare(screen.area.text.length, 600)
        compare(screen.area.text.charAt(599), "y")
        screen.cancelButton.clicked()
        compare(screen.result, initial)
    }

    function test_memoEmptyInput() {
        var screen = open(memoComponent, { allowEmptyInput: false })
        verify(!screen.okButton.enabled)
        verify(!screen.clearButton.enabled)
        screen.area.text = "note"
        verify(screen.okButton.enabled)
        screen.clearButton.clicked()
        compare(screen.area.text, "")
    }

    function test_timeHoursAndMinutes() {
        var screen = open(timeComponent, { currentTime: new Date(2020, 1, 3, 14, 47, 9) })
        compare(screen.hours.currentIndex, 14)
        compare(screen.minutes.currentIndex, 47)
        screen.hours.currentIndex = 7
        screen.minutes.currentIndex = 5
        var before = new Date()
        screen.okButton.clicked()
        var after = new Date()
        var chosen = screen.result
        compare(chosen.getHours(), 7)
        compare(chosen.getMinutes(), 5)
        compare(chosen.toDateString(), after.toDateString())
        verify(chosen.getSeconds() >= Math.min(before.getSeconds(), after.getSeconds()))
        verify(chosen.getSeconds() <= Math.max(before.getSeconds(), after.getSeconds()))
        compare(screenManager.closes, 1)
    }

    function test_listNeedsASelection() {
        var screen = open(listComponent, { text: "Material", model: ["Clay", "PVC", "Steel"] })
        verify(!screen.okButton.enabled)
        screen.accept()
        compare(screenManager.closes, 0)
        screen.combo.currentIndex = 1
        verify(screen.okButton.enabled)
        screen.okButton.clicked()
        compare(screen.result.index, 1)
        compare(screen.result.text, "PVC")
    }

    // A list of strings straight from the program (here its arguments), not a script array.
    function test_listOffersAStringListOfTheProgram() {
        var strings = Qt.application.arguments
        verify(strings.length > 0)
        var last = strings.length - 1
        var screen = open(listComponent, { text: "Argument", model: strings })
        screen.combo.expand()
        compare(screen.combo.count, strings.length)
        screen.combo.currentIndex = last
        compare(screen.combo.text, String(strings[last]))
        screen.okButton.clicked()
        compare(screen.result.index, last)
        compare(screen.result.text, String(strings[last]))
    }

    function test_gpsCommaComesBackAsAPoint() {
        var screen = open(gpsComponent, { initLatitude: 48.25, initLongitude: 0 })
        var point = Qt.locale().decimalPoint
        compare(screen.rowText(0), "48" + point + "25")
        compare(screen.rowText(1), "")
        typeInto(screen.rowInput(0), "47,1234567")
        typeInto(screen.rowInput(1), "11,5")
        keyClick(Qt.Key_Return)
        compare(screenManager.closes, 1)
        compare(screen.result[0], "47.1234567")
        compare(screen.result[1], "11.5")
    }

    function test_gpsRefusals() {
        var screen = open(gpsComponent, { initLatitude: "10,5", initLongitude: "20.5" })
        compare(screen.rowText(0), "10" + Qt.locale().decimalPoint + "5")
        // Out of range can be typed, but OK does nothing with it.
        typeInto(screen.rowInput(0), "89.5")
        compare(screen.rowText(0).replace(",", "."), "89.5")
        verify(!screen.rowInput(0).inputField.acceptableInput)
        compare(String(screen.rowInput(0).textColor), "#ff0000")
        screen.okButton.clicked()
        compare(screenManager.closes, 0)
        // An eighth decimal is not taken.
        typeInto(screen.rowInput(0), "1.123456789")
        compare(screen.rowText(0).replace(",", "."), "1.1234567")
        compare(String(screen.rowInput(0).textColor), "#000000")
    }

    function test_gpsRefresh() {
        var off = open(gpsComponent, {})
        verify(!off.leftFirstButton.enabled)
        var screen = open(gpsComponent, { isGpsWorkingFun: function() { return true } })
        verify(screen.leftFirstButton.enabled)
        screen.leftFirstButton.clicked()
        var point = Qt.locale().decimalPoint
        compare(screen.rowText(0), "48" + point + "1234567")
        compare(screen.rowText(1), "11" + point + "7654321")
    }

    // The position as the receiver's decoder gives it: degrees plus minutes / 60, with more
    // decimals than a row takes. Refreshed, it can be confirmed at once.
    function test_gpsRefreshWithReceiverDegrees_data() {
        return [
            { tag: "minutes", latitude: 48 + 7.0381 / 60, longitude: -(11 + 31.0004 / 60),
              shownLatitude: "48.1173017", shownLongitude: "-11.5166733" },
            { tag: "short", latitude: 48.25, longitude: 11 + 30 / 60,
              shownLatitude: "48.25", shownLongitude: "11.5" },
        ]
    }

    function test_gpsRefreshWithReceiverDegrees(data) {
        var saved = Velk.system.gpsData
        Velk.system.gpsData = { latitude: data.latitude, longitude: data.longitude }
        var screen = open(gpsComponent, { isGpsWorkingFun: function() { return true } })
        screen.leftFirstButton.clicked()
        Velk.system.gpsData = saved
        var point = Qt.locale().decimalPoint
        compare(screen.rowText(0), data.shownLatitude.replace(".", point))
        compare(screen.rowText(1), data.shownLongitude.replace(".", point))
        verify(screen.rowInput(0).inputField.acceptableInput)
        verify(screen.rowInput(1).inputField.acceptableInput)
        screen.okButton.clicked()
        compare(screenManager.closes, 1)
        compare(screen.result[0], data.shownLatitude)
        compare(screen.result[1], data.shownLongitude)
        // The 3D view hands in the receiver's last position the same way.
        var reopened = open(gpsComponent, { initLatitude: data.latitude,
                                            initLongitude: data.longitude })
        compare(reopened.rowText(0), data.shownLatitude.replace(".", point))
        compare(reopened.rowText(1), data.shownLongitude.replace(".", point))
        reopened.okButton.clicked()
        compare(screenManager.closes, 2)
    }

    function test_addressRows() {
        var screen = open(addressComponent, { model: [
            { rowId: 2, labelText: "Street", inputText: "Main Street 1" },
            { rowId: 0, labelText: "City", inputText: "Springfield" }] })
        compare(screen.rowInput(0).inputField.selectedText, "Main Street 1")
        screen.okButton.clicked()
        compare(screen.result[2], "Main Street 1")
        compare(screen.result[0], "Springfield")
    }

    function test_email_data() {
        return [
            { tag: "plain", address: "anna.berg@example.com", accepted: true },
            { tag: "plus and hyphen", address: "a+b@mail-host.example.org", accepted: true },
            { tag: "no dot after the at", address: "anna@localhost", accepted: false },
            { tag: "no at", address: "anna.example.com", accepted: false },
            { tag: "blank inside", address: "an na@example.com", accepted: false },
            { tag: "empty", address: "", accepted: false }
        ]
    }

    function test_email(data) {
        var screen = open(emailComponent, {})
        typeInto(screen.addressInput, data.address)
        screen.okButton.clicked()
        compare(screenManager.closes, data.accepted ? 1 : 0)
        compare(String(screen.addressInput.textColor), data.accepted ? "#000000" : "#ff0000")
        if (data.accepted) {
            compare(screen.result.email, data.address)
            compare(screen.result.downloadable, false)
            compare(screen.result.endDate, "")
        } else {
            // Typing turns the text black again; OK took the focus.
            screen.addressInput.inputField.forceActiveFocus()
            typeText("x")
            compare(String(screen.addressInput.textColor), "#000000")
        }
    }

    // The rows in their order, each control within its own row: the date field shows and the
    // reset button does not reach into the row above.
    function test_emailRowsInOrder() {
        var screen = open(emailComponent, {})
        var names = ["addressInput", "downloadableBox", "endDateInput", "resetDateButton"]
        var items = names.map(function(name) {
            var item = findChild(screen, name)
            verify(item, name)
            return item
        })
        // The columns place their rows when the window is next polished, however long that takes.
        tryVerify(function() { return placedDownwards(items.slice(0, 3), screen.rowArea) }, 5000,
                  "the three rows never came apart")
        var tops = topsIn(items, screen.rowArea)
        var heights = items.map(function(item) { return item.height })
        for (var row = 0; row < 3; ++row) {
            verify(heights[row] > 0 && heights[row] <= screen.rowHeight, names[row])
            verify(tops[row] >= row * screen.rowHeight
                   && tops[row] + heights[row] <= (row + 1) * screen.rowHeight, names[row])
        }
        verify(tops[3] >= 2 * screen.rowHeight && tops[3] + heights[3] <= 3 * screen.rowHeight,
               "reset button " + tops[3] + " " + heights[3])
    }

    function test_emailOptions() {
        var screen = open(emailComponent, {})
        typeInto(screen.addressInput, "anna@example.com")
        // Return only puts the keyboard away.
        keyClick(Qt.Key_Return)
        compare(screenManager.closes, 0)
        screen.downloadable.checked = true
        screen.endDate.currentDate = new Date(2027, 0, 31)
        compare(screen.endDate.shownText(), "31.01.2027")
        screen.okButton.clicked()
        compare(screen.result.downloadable, true)
        compare(screen.result.endDate.getDate(), 31)
        var reset = open(emailComponent, {})
        typeInto(reset.addressInput, "anna@example.com")
        reset.endDate.currentDate = new Date(2027, 0, 31)
        mouseClick(findChild(reset, "resetDateButton"))
        reset.okButton.clicked()
        compare(reset.result.endDate, "")
    }

    function test_floorsDropEmptyRows() {
        var screen = open(floorsComponent, { model: [
            { rowId: 0, labelText: "Floor 1", inputText: "2.5" },
            { rowId: 1, labelText: "Floor 2", inputText: "" },
            { rowId: 2, labelText: "Floor 3", inputText: "" },
            { rowId: 3, labelText: "Floor 4", inputText: "" }] })
        compare(screen.caption, "Floors")
        typeInto(screen.rowInput(2), "3.75m")
        screen.okButton.clicked()
        compare(screen.result.floorsModel, [2.5, 3.75])
        verify(!screen.cancelButton.visible)
        verify(screen.commandPanel.backButton.visible)
        // Adding a floor is offered but not possible.
        compare(screen.leftFirstButton.text, "Add\nFloor")
        verify(screen.leftFirstButton.visible && !screen.leftFirstButton.enabled)
        // The second floor has a plan: its file name and its settings.
        compare([0, 1, 2, 3].map(screen.planFileName),
                ["No file", "ground floor.pdf", "No file", "No file"])
        screen.openPlanSettings(1)
        compare(FloorNav.current, 1)
        compare(screenManager.shown, ["View3d::GenericPlanSettingsScreen"])
        compare(screenManager.lastProperties.floorIndex, 1)
    }

    // Rows left empty are skipped, so the later heights move up.
    function test_floorsSkipEmptyRows() {
        var screen = open(floorsComponent, { model: [
            { rowId: 0, labelText: "Floor 1", inputText: "0" },
            { rowId: 1, labelText: "Floor 2", inputText: "" },
            { rowId: 2, labelText: "Floor 3", inputText: "3" },
            { rowId: 3, labelText: "Floor 4", inputText: "2.5" }] })
        screen.okButton.clicked()
        compare(screen.result.floorsModel, [0, 3, 2.5])
        compare(screenManager.closes, 1)
    }

    // A row that does not begin with a number is no height: OK tells the operator and stays.
    function test_floorsTextThatIsNoNumber_data() {
        return [
            { tag: "letters", text: "x2" },
            { tag: "a sign alone", text: "-" },
            { tag: "beyond any number", text: "1e999" }
        ]
    }
    function test_floorsTextThatIsNoNumber(data) {
        var screen = open(floorsComponent, { model: [
            { rowId: 0, labelText: "Floor 1", inputText: "3" },
            { rowId: 1, labelText: "Floor 2", inputText: data.text }] })
        screen.okButton.clicked()
        compare(screenManager.closes, 0)
        verify(screen.result === undefined || screen.result.floorsModel === undefined)
        compare(screenManager.shown.slice(-1), ["MessageBox"])
    }

    function test_renameForm() {
        var form = createTemporaryObject(renameComponent, testCase)
        form.visible = true
        compare(form.middleInput.text, "Glenmar")
        typeInto(form.prefixInput, "80331")
        typeInto(form.suffixInput, "Main")
        compare(form.fullName, "80331_Glenmar_Main")
        compare(findChild(form, "fullName").text, "80331_Glenmar_Main")
        // Postal code, address, project name, then the full name, from the top.
        var rows = [form.prefixInput, form.middleInput, form.suffixInput,
                    findChild(form, "fullName")]
        tryVerify(function() { return placedDownwards(rows, form.rowArea) }, 5000,
                  topsIn(rows, form.rowArea).join(", "))
        compare(form.middleInput.border.width, 1)
        typeInto(form.middleInput, "bad")
        compare(form.middleValid, false)
        compare(form.middleInput.border.width, 2)
        compare(String(form.middleInput.border.color), "#ff0000")
        compare(findChild(form, "fullName").text, "80331_bad_Main")
        keyClick(Qt.Key_Return)
        compare(form.accepted, 1)
    }

    function openGlenmar(root) {
        glenmarChecks.asked = []
        var screen = createTemporaryObject(glenmarComponent, testCase, {
            currentPrefix: "80331", currentMiddle: "Glenmar", currentSuffix: "Main",
            rootProjectPath: root })
        screen.visible = true
        screen.init()
        screen.enter()
        return screen
    }

    function test_glenmarRenameFilledFromTheCurrentName() {
        var screen = openGlenmar("/media/sdcard/projects")
        compare([screen.prefixInput.text, screen.middleInput.text, screen.suffixInput.text],
                ["80331", "Glenmar", "Main"])
        compare(screen.caption, "Rename Project")
        // Unchanged: nothing to rename.
        verify(!screen.okButton.enabled)
        verify(glenmarChecks.asked.indexOf("GlenmarSuffix|Main|/media/sdcard/projects|Main") >= 0,
               glenmarChecks.asked.join(", "))
    }

    function test_glenmarRenameOk_data() {
        return [
            { tag: "new project name", prefix: "80331", suffix: "Depot", ok: true },
            { tag: "blank part", prefix: "   ", suffix: "Depot", ok: false },
            { tag: "separator in a part", prefix: "803_31", suffix: "Depot", ok: false },
            { tag: "refused by the check", prefix: "80331", suffix: "taken", ok: false },
            { tag: "only blanks changed", prefix: "80331 ", suffix: "Main", ok: false }
        ]
    }
    function test_glenmarRenameOk(data) {
        var screen = openGlenmar("/media/sdcard/projects")
        typeInto(screen.prefixInput, data.prefix)
        typeInto(screen.suffixInput, data.suffix)
        compare(screen.okButton.enabled, data.ok)
        screenManager.reset()
        screen.acceptAction()
        if (data.ok) {
            compare(screen.result, { newPrefix: data.prefix.trim(), newMiddle: "Glenmar",
                                     newSuffix: data.suffix })
            compare(screenManager.closes, 1)
        } else {
            compare(screenManager.closes, 0)
        }
    }

    // With the real field check: a part refused for a taken name is free again once another
    // part makes the name new, and OK follows.
    Component {
        id: realGlenmarComponent
        ProjectScreens.GlenmarProjectRenameScreen {}
    }
    function test_glenmarRenameRechecksEveryPart() {
        var screen = createTemporaryObject(realGlenmarComponent, testCase, {
            currentPrefix: "A", currentMiddle: "Glenmar", currentSuffix: "X",
            rootProjectPath: renameProjectsRoot })
        screen.visible = true
        screen.init()
        screen.enter()
        // The screen puts the focus on the postal code once it stands.
        tryVerify(function() { return screen.prefixInput.inputField.activeFocus })
        typeInto(screen.suffixInput, "Y")
        verify(screen.okButton.enabled)
        // B_Glenmar_Y is another project's folder.
        typeInto(screen.prefixInput, "B")
        verify(!screen.prefixValid)
        verify(!screen.okButton.enabled)
        typeInto(screen.suffixInput, "Z")
        verify(screen.prefixValid)
        verify(screen.middleValid)
        verify(screen.suffixValid)
        verify(screen.okButton.enabled)
        compare(findChild(screen, "fullName").text, "B_Glenmar_Z")
    }

    // Without a root path every part counts as valid; Cancel hands back nothing.
    function test_glenmarRenameWithoutRootPathAndCancel() {
        var screen = openGlenmar("")
        typeInto(screen.suffixInput, "taken")
        verify(screen.suffixValid)
        compare(glenmarChecks.asked, [])
        screenManager.reset()
        screen.cancelAction()
        compare(screen.result, undefined)
        compare(screenManager.closes, 1)
    }

    function openFloorsForPlan() {
        planLoader.loads = []
        planLoader.cancels = 0
        waitingBox.visible = false
        Shell.MessageBox.init(screenManager, UiMessenger)
        var screen = open(floorsComponent, { planLoader: planLoader, waitingBox: waitingBox,
                                             model: [{ rowId: 0, labelText: "Floor 1", inputText: "2.5" }] })
        screen.planFileCopied(1, "/media/sdcard/tmp/plans/ground floor.dxf", "dxf")
        compare(planLoader.loads, ["/media/sdcard/tmp/plans/ground floor.dxf@1"])
        verify(waitingBox.visible)
        verify(waitingBox.cancelButtonEnabled)
        compare(waitingBox.textTitle, "Loading Plan File\nground floor.dxf")
        return screen
    }

    // A copied plan loads under the waiting box; once loaded, box and screen close.
    function test_floorPlanLoadedClosesTheScreen() {
        var screen = openFloorsForPlan()
        planLoader.planLoaded(null)
        verify(!waitingBox.visible)
        compare(screenManager.closes, 1)
        compare(screenManager.shown.indexOf("MessageBox"), -1)
    }

    function test_floorPlanFailureTellsTheOperator_data() {
        return [
            { tag: "damaged", signalName: "corruptedPlanFile", argument: { errorCode: 513 },
              body: "The file is corrupted.", code: 513 },
            { tag: "too large", signalName: "fileTooLarge",
              argument: { currentWidth: 30000, currentHeight: 20000, maxWidth: 16384,
                          maxHeight: 16384, currentSize: 2400 * 1048576, maxSize: 1024 * 1048576 },
              body: "Current size: 30000 x 20000", code: 0 },
            { tag: "pdf conversion", signalName: "pdfConverterProblem",
              argument: { errorCode: 514 }, body: "Pdf converter failed.", code: 514 }
        ]
    }
    function test_floorPlanFailureTellsTheOperator(data) {
        var screen = openFloorsForPlan()
        planLoader[data.signalName](data.argument)
        verify(!waitingBox.visible)
        compare(screenManager.closes, 0)
        compare(screenManager.shown.slice(-1), ["MessageBox"])
        // The plan loading messages that the plan settings screen shows.
        var message = screenManager.lastProperties.uiMessage
        compare(message.title, "Plan file loading failed")
        verify(message.body.indexOf(data.body) >= 0, message.body)
        compare(message.errorCode, data.code)
        // A late answer of the loader after the failure changes nothing.
        planLoader.planLoaded(null)
        compare(screenManager.closes, 0)
    }

    function test_closingTheWaitingBoxCancelsTheLoading() {
        var screen = openFloorsForPlan()
        waitingBox.boxClosed()
        compare(planLoader.cancels, 1)
        planLoader.planLoaded(null)
        compare(screenManager.closes, 0)
    }

    function openAutocomplete(properties) {
        fakeCompletion.calls = []
        var screen = createTemporaryObject(autocompleteComponent, testCase, properties)
        screen.visible = true
        screen.init()
        screen.enter()
        // The column lays its rows out on the next frame.
        waitForRendering(screen)
        return screen
    }

    function test_autocompleteBindsAndFollowsTyping() {
        var screen = openAutocomplete({ boundColumn: "INS_Operator_REF", sourceTableName: "OPERATOR",
                                        externalDataSource: "/media/sdcard/operators.csv",
                                        currentText: "S", caption: "Operator" })
        compare(fakeCompletion.calls, ["bind INS_Operator_REF OPERATOR",
                                   "external /media/sdcard/operators.csv"])
        compare(screen.textInput.text, "S")
        compare(fakeCompletion.nameStart, "S")
        compare(screen.captionLabel.text, "Operator")
        typeInto(screen.textInput, "S9")
        compare(fakeCompletion.nameStart, "S9")
    }

    // A field without a caption of its own (a column its template does not name) still gets a
    // caption over its input instead of an empty label and title.
    function test_autocompleteWithoutCaption() {
        var screen = openAutocomplete({ boundColumn: "OBS_LateralSection_REF", caption: "" })
        compare(screen.caption, "Input")
        compare(screen.captionLabel.text, "Input")
    }

    // A tap on a key takes it; OK hands back the key and its record.
    function test_autocompletePickedKey() {
        var screen = openAutocomplete({ boundColumn: "OBJ_FromNode_REF", currentText: "S" })
        compare(fakeCompletion.calls, ["bind OBJ_FromNode_REF"])
        var option = findChild(screen, "autocompleteOption0")
        verify(option, "no option")
        mouseClick(option)
        compare(screen.textInput.text, "S1")
        screenManager.reset()
        screen.okButton.clicked()
        compare(screen.result, { text: "S1", id: "id-s1", isNewObject: false })
        compare(screenManager.closes, 1)
    }

    function test_autocompleteDeleteAndCancel() {
        var screen = openAutocomplete({ boundColumn: "OBJ_FromNode_REF", currentText: "S12" })
        screen.deleteButton.clicked()
        compare(screen.textInput.text, "S1")
        screen.deleteAllButton.clicked()
        compare(screen.textInput.text, "")
        screenManager.reset()
        screen.cancelButton.clicked()
        compare(screen.result, undefined)
        compare(screenManager.closes, 1)
    }

    function test_autocompleteResult_data() {
        return [
            { tag: "typed existing key", text: "S1", picked: null, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "S1", id: "id-s1", isNewObject: false } },
            { tag: "exact match of the query", text: "S2", picked: null, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "S2", id: "id-s2", isNewObject: false } },
            { tag: "match of an earlier text is not taken", text: "S2x", answered: "S2", picked: null,
              key: undefined, column: "OBJ_FromNode_REF",
              result: { text: "S2x", id: "", isNewObject: true } },
            { tag: "new key, trimmed", text: "  S9 ", picked: null, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "S9", id: "", isNewObject: true } },
            { tag: "pick then edited", text: "S1x", picked: { id: "id-s1", name: "S1" }, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "S1x", id: "", isNewObject: true } },
            { tag: "empty clears", text: " ", picked: null, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "", id: "", isNewObject: false } },
            { tag: "asset number and group name a node", text: "A7",
              picked: null, key: { OBJ_AssetNumber: "A1", OBJ_Group: "G1" },
              column: "OBJ_FromNode_REF.OBJ_AssetNumber",
              result: { text: "A7", id: "id-node", isNewObject: false } },
            { tag: "group typed, asset number kept", text: "G1",
              picked: null, key: { OBJ_AssetNumber: "A7", OBJ_Group: "G0" },
              column: "OBJ_FromNode_REF.OBJ_Group",
              result: { text: "G1", id: "id-node", isNewObject: false } },
            { tag: "known value of another node", text: "S1",
              picked: null, key: { OBJ_AssetNumber: "S1", OBJ_Group: "G9" },
              column: "OBJ_FromNode_REF.OBJ_AssetNumber",
              result: { text: "S1", id: "id-s1", isNewObject: false, siblingObject: true } },
            { tag: "outside entry picked is a new record", text: "S-out",
              picked: { id: "pk-out", name: "S-out" }, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "S-out", id: "", isNewObject: true } },
            { tag: "outside entry typed is a new record", text: "S-out", picked: null, key: undefined,
              column: "OBJ_FromNode_REF", result: { text: "S-out", id: "", isNewObject: true } },
            { tag: "outside asset number is a new one", text: "S-out",
              picked: null, key: { OBJ_AssetNumber: "S-out", OBJ_Group: "G1" },
              column: "OBJ_FromNode_REF.OBJ_AssetNumber",
              result: { text: "S-out", id: "", isNewObject: true } },
            { tag: "new asset number", text: "A8",
              picked: null, key: { OBJ_AssetNumber: "", OBJ_Group: "G1" },
              column: "OBJ_FromNode_REF.OBJ_AssetNumber",
              result: { text: "A8", id: "", isNewObject: true } }
        ]
    }
    // The screen's own model offers the project's node keys and, after them, the outside list's
    // entry; OK on a key hands back its record, OK on the outside entry a new record.
    function test_autocompleteOwnModelWithOutsideList_data() {
        return [
            { tag: "project key", row: 0, result: { text: "N1", id: "n1", isNewObject: false } },
            { tag: "outside entry", row: 2, result: { text: "N-out", id: "", isNewObject: true } }
        ]
    }
    function test_autocompleteOwnModelWithOutsideList(data) {
        verify(completionFixture.openProject(), "no project for the keys")
        var screen = createTemporaryObject(ownCompletionComponent, testCase,
                                           { boundColumn: "OBJ_FromNode_REF",
                                             externalDataSource: "keys.mdb", currentText: "N" })
        screen.visible = true
        screen.init()
        screen.enter()
        tryVerify(function() { return findChild(screen, "autocompleteOption2") !== null }, 10000)
        compare(findChild(screen, "autocompleteOption3"), null)
        mouseClick(findChild(screen, "autocompleteOption" + data.row))
        compare(screen.textInput.text, data.result.text)
        screenManager.reset()
        screen.okButton.clicked()
        compare(screen.result, data.result)
        compare(screenManager.closes, 1)
        completionFixture.closeProject()
    }

    function test_autocompleteResult(data) {
        // The text of the last answer: the typed one unless the row says otherwise.
        fakeCompletion.nameStart = data.answered !== undefined ? data.answered : data.text.trim()
        compare(AutocompleteLogic.result(data.text, data.picked, fakeCompletion, data.key, data.column),
                data.result)
    }
}
