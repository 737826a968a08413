import QtQuick 2.15
import QtQuick.Window 2.15
import Tavrin.Validator 1.0
import screens.screens 1.0
import "../../reports"
import "../../utils"

// Writes the operator's report choices into the configurator and keeps them in the settings
// store: one character a choice in "REPORTINGSETTINGS", the tolerances as texts of their own.
ReportSetupFrameForm {
    id: frame

    property var reportConfigurator: null
    property var settings: typeof merivane !== "undefined" && merivane ? merivane.appSettings : null
    property var validatorRunner: ValidatorRunner
    property var messageBox: MessageBox

    readonly property string settingKey: "REPORTINGSETTINGS"
    readonly property string defaultSetting: "111111112111"
    readonly property int projectInfBitPos: 0
    readonly property int tableOfContentsBitPos: 1
    readonly property int inspectionSumBitPos: 2
    readonly property int pipeInspectionBitPos: 3
    readonly property int inclinationProtValPos: 4
    readonly property int dataLegendBitPos: 5
    readonly property int validatorBitPos: 6
    readonly property int data3DBitPos: 7
    readonly property int pipeInspPhotosValPos: 8
    readonly property int showInclinationCurveBitPos: 9
    readonly property int fitInclinationProtToSectionLengthBitPos: 10
    readonly property int fitInclinationProtToPipeAltitudeBitPos: 11

    // The on/off options by their position.
    readonly property var _switches: [
        { pos: projectInfBitPos, option: "projectInformationIncluded" },
        { pos: tableOfContentsBitPos, option: "tableOfContentsIncluded" },
        { pos: inspectionSumBitPos, option: "inspectionSummaryIncluded" },
        { pos: pipeInspectionBitPos, option: "pipeInspectionProtocolIncluded" },
        { pos: dataLegendBitPos, option: "dataLegendIncluded" },
        { pos: validatorBitPos, option: "validatorDataIncluded" },
        { pos: showInclinationCurveBitPos, option: "showInclinationCurve" },
        { pos: fitInclinationProtToSectionLengthBitPos, option: "fitToLength" },
        { pos: fitInclinationProtToPipeAltitudeBitPos, option: "fitToPipeAltitude" }
    ]
    readonly property var _tolerances: [
        { key: "REPORTINGSETTINGS_TOLERANCE_A", fallback: "25", option: "classATolerance" },
        { key: "REPORTINGSETTINGS_TOLERANCE_B", fallback: "45", option: "classBTolerance" },
        { key: "REPORTINGSETTINGS_TOLERANCE_C", fallback: "65", option: "classCTolerance" }
    ]

    property var inclinationList: []
    property var photosList: []
    property bool _loading: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ReportSetupFrame" }
    // The lists follow the language.
    Connections {
        target: tr.translation
        ignoreUnknownSignals: true
        function onCurrentLocaleChanged() { frame.buildLists() }
    }

    function readSetting() {
        return settings ? String(settings.getCustomSetting(settingKey, defaultSetting))
                        : defaultSetting
    }

    function charAt(index) {
        var stored = readSetting()
        return index < stored.length ? stored.charAt(index) : ""
    }

    // Pads with "0" up to the index, then puts the characters there.
    function storePosition(index, characters) {
        var stored = readSetting()
        while (stored.length < index)
            stored += "0"
        stored = stored.substring(0, index) + characters + stored.substring(index + characters.length)
        if (settings)
            settings.setCustomSetting(settingKey, stored)
    }

    function buildLists() {
        inclinationList = [
            { text: tr.txt("TxtNoInclinationProtocol", "No Inclination Protocol"), value: 0 },
            { text: tr.txt("TxtInclinationProtocol", "Basic Inclination Protocol"), value: 1 },
            { text: tr.txt("TxtInclinationP91Protocol", "Inclination P91 Protocol"), value: 2 },
            { text: tr.txt("TxtInclinationP91Manual", "Inclination P91 Manual"), value: 3 }
        ]
        photosList = [
            { text: tr.txt("TxtItemPipeInspectionPhotosNone", "No Pipe Inspection Photos"), value: 0 },
            { text: tr.txt("TxtItemPipeInspectionPhotos1PerPage", "1 Pipe Inspection Photo Per Page"),
              value: 1 },
            { text: tr.txt("TxtItemPipeInspectionPhotos3PerPage", "3 Pipe Inspection Photos Per Page"),
              value: 2 }
        ]
        attachLists()
    }

    function digitAt(index, rows) {
        var value = parseInt(charAt(index), 10)
        return isNaN(value) || value < 0 || value >= rows ? -1 : value
    }

    function attachLists() {
        _loading = true
        inclinationChoice.model = inclinationList
        inclinationChoice.currentIndex = digitAt(inclinationProtValPos, inclinationList.length)
        photosChoice.model = photosList
        photosChoice.currentIndex = digitAt(pipeInspPhotosValPos, photosList.length)
        _loading = false
        // The configurator starts from its own defaults: hand it the rows the boxes show.
        applyChoices()
        showInclinationRows(inclinationChoice.currentIndex)
    }

    function applyChoices() {
        if (!reportConfigurator)
            return
        var inclination = inclinationChoice.currentIndex
        if (inclination >= 0 && inclination < inclinationList.length)
            reportConfigurator.inclinationProtocol = inclinationList[inclination].value
        var photos = photosChoice.currentIndex
        if (photos >= 0 && photos < photosList.length)
            reportConfigurator.pipeInspectionPhotosPerPage = photosList[photos].value
    }

    function load() {
        if (!reportConfigurator)
            return
        var stored = readSetting()
        for (var i = 0; i < _switches.length; ++i) {
            var entry = _switches[i]
            reportConfigurator[entry.option] = entry.pos < stored.length
                    && stored.charAt(entry.pos) === "1"
        }
        for (var t = 0; t < _tolerances.length; ++t) {
            var tolerance = _tolerances[t]
            var text = settings ? String(settings.getCustomSetting(tolerance.key, tolerance.fallback))
                                : tolerance.fallback
            // A stored text that is no tolerance the input takes (a damaged or older settings
            // file) would reach the report as NaN or 0: the default stands in for it.
            var value = Number(text)
            if (!/^[0-9]+$/.test(text) || value < 1 || value > 1000)
                value = Number(tolerance.fallback)
            reportConfigurator[tolerance.option] = value
        }
        attachLists()
    }

    function showInclinationRows(row) {
        inclinationRowsShown = row > 0
        toleranceRowsShown = row === 3
    }

    function chooseInclination(row) {
        if (_loading || !reportConfigurator || row < 0 || row >= inclinationList.length)
            return
        reportConfigurator.inclinationProtocol = inclinationList[row].value
        storePosition(inclinationProtValPos, String(row))
        showInclinationRows(row)
    }

    function choosePhotos(row) {
        if (_loading || !reportConfigurator || row < 0 || row >= photosList.length)
            return
        reportConfigurator.pipeInspectionPhotosPerPage = photosList[row].value
        storePosition(pipeInspPhotosValPos, String(row))
    }

    function toggle(option, position) {
        if (!reportConfigurator)
            return
        reportConfigurator[option] = !reportConfigurator[option]
        storePosition(position, reportConfigurator[option] ? "1" : "0")
    }

    function toggleValidator() {
        if (!reportConfigurator)
            return
        var previous = validatorRunner ? String(validatorRunner.getPreviouslyGeneratedReport()) : ""
        if (!reportConfigurator.validatorDataIncluded && previous === "") {
            messageBox.warning(tr.msg("ValidationReportNotPossibleToAdd",
                                      "Validation report cannot be added to pdf because it was not generated. Please use validator tool in \"Project Data Overview\" tab."),
                               tr.msg("ValidationReportNotPossibleToAddCaption",
                                      "Not possible to add report"))
            return
        }
        toggle("validatorDataIncluded", validatorBitPos)
        if (reportConfigurator.validatorDataIncluded
                && !validatorRunner.isPreviouslyGeneratedReportStillValid()) {
            messageBox.warning(tr.msg("ValidationReportOutdated",
                                      "Previously generated validation report was added to pdf, but it is outdated. Please use validator tool again in \"Project Data Overview\" tab."),
                               tr.msg("ValidationReportOutdatedCaption",
                                      "Validation report is outdated"))
        }
    }

    // The input's validator lets "0" and "1500" stand while the operator types; only a whole
    // value from 1 to 1000 reaches the report and the store.
    function changeTolerance(index, text) {
        if (!reportConfigurator || !/^[0-9]+$/.test(text))
            return
        var value = Number(text)
        if (value < 1 || value > 1000)
            return
        reportConfigurator[_tolerances[index].option] = value
        if (settings)
            settings.setCustomSetting(_tolerances[index].key, text)
    }

    // When editing ends the field shows the tolerance the report uses: a text that could not be
    // taken (empty, 0, past 1000) gives way to the stored value instead of standing for it.
    function showStoredTolerance(index) {
        var input = [toleranceAInput, toleranceBInput, toleranceCInput][index]
        var option = _tolerances[index].option
        var stored = function() {
            return reportConfigurator ? String(reportConfigurator[option]) : ""
        }
        if (input.text !== stored())
            input.text = Qt.binding(stored)
    }

    // The on-screen keyboard covers the lower part of the window while it is open: the
    // tolerance being edited is scrolled above it, where the operator sees what is typed.
    bottomMargin: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    function revealEditedTolerance() {
        var inputs = [toleranceAInput, toleranceBInput, toleranceCInput]
        for (var i = 0; i < inputs.length; ++i) {
            var input = inputs[i]
            if (!input.activeFocus || !input.visible)
                continue
            var keyboard = Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
            var frameTop = frame.mapToItem(null, 0, 0).y
            var free = Math.min(height, Window.height - keyboard - frameTop)
            var top = input.mapToItem(frame.contentItem, 0, 0).y - 12
            var bottom = input.mapToItem(frame.contentItem, 0, input.height).y + 12
            if (bottom > contentY + free)
                contentY = bottom - free
            else if (top < contentY)
                contentY = Math.max(0, top)
        }
    }
    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() { frame.revealEditedTolerance() }
        function onKeyboardRectangleChanged() { frame.revealEditedTolerance() }
    }

    function _option(name) {
        return reportConfigurator ? reportConfigurator[name] === true : false
    }

    onReportConfiguratorChanged: load()
    Component.onCompleted: buildLists()

    projectInformationBox.checked: _option("projectInformationIncluded")
    projectInformationBox.onClicked: toggle("projectInformationIncluded", projectInfBitPos)
    tableOfContentsBox.checked: _option("tableOfContentsIncluded")
    tableOfContentsBox.onClicked: toggle("tableOfContentsIncluded", tableOfContentsBitPos)
    inspectionSummaryBox.checked: _option("inspectionSummaryIncluded")
    inspectionSummaryBox.onClicked: toggle("inspectionSummaryIncluded", inspectionSumBitPos)
    pipeInspectionBox.checked: _option("pipeInspectionProtocolIncluded")
    pipeInspectionBox.onClicked: toggle("pipeInspectionProtocolIncluded", pipeInspectionBitPos)
    inclinationCurveBox.checked: _option("showInclinationCurve")
    inclinationCurveBox.onClicked: toggle("showInclinationCurve", showInclinationCurveBitPos)
    fitToLengthBox.checked: _option("fitToLength")
    fitToLengthBox.onClicked: toggle("fitToLength", fitInclinationProtToSectionLengthBitPos)
    fitToAltitudeBox.checked: _option("fitToPipeAltitude")
    fitToAltitudeBox.onClicked: toggle("fitToPipeAltitude", fitInclinationProtToPipeAltitudeBitPos)
    dataLegendBox.checked: _option("dataLegendIncluded")
    dataLegendBox.onClicked: toggle("dataLegendIncluded", dataLegendBitPos)
    validatorBox.checked: _option("validatorDataIncluded")
    validatorBox.onClicked: toggleValidator()

    inclinationChoice.onCurrentIndexChanged: chooseInclination(inclinationChoice.currentIndex)
    photosChoice.onCurrentIndexChanged: choosePhotos(photosChoice.currentIndex)

    toleranceAInput.text: reportConfigurator ? String(reportConfigurator.classATolerance) : ""
    toleranceAInput.onTextChanged: changeTolerance(0, toleranceAInput.text)
    toleranceAInput.onActiveFocusChanged: {
        if (toleranceAInput.activeFocus)
            revealEditedTolerance()
        else
            showStoredTolerance(0)
    }
    toleranceAInput.onEditingFinished: showStoredTolerance(0)
    toleranceBInput.text: reportConfigurator ? String(reportConfigurator.classBTolerance) : ""
    toleranceBInput.onTextChanged: changeTolerance(1, toleranceBInput.text)
    toleranceBInput.onActiveFocusChanged: {
        if (toleranceBInput.activeFocus)
            revealEditedTolerance()
        else
            showStoredTolerance(1)
    }
    toleranceBInput.onEditingFinished: showStoredTolerance(1)
    toleranceCInput.text: reportConfigurator ? String(reportConfigurator.classCTolerance) : ""
    toleranceCInput.onTextChanged: changeTolerance(2, toleranceCInput.text)
    toleranceCInput.onActiveFocusChanged: {
        if (toleranceCInput.activeFocus)
            revealEditedTolerance()
        else
            showStoredTolerance(2)
    }
    toleranceCInput.onEditingFinished: showStoredTolerance(2)

    // The tolerance input under a tap takes the keyboard focus; a tap elsewhere takes it away.
    tapArea.onPressed: {
        var inputs = [toleranceAInput, toleranceBInput, toleranceCInput]
        var hit = null
        for (var i = 0; i < inputs.length; ++i) {
            var point = inputs[i].mapFromItem(tapArea, mouse.x, mouse.y)
            if (inputs[i].visible && inputs[i].contains(point))
                hit = inputs[i]
        }
        for (var k = 0; k < inputs.length; ++k) {
            if (inputs[k] !== hit)
                inputs[k].focus = false
        }
        if (hit)
            hit.forceActiveFocus()
        mouse.accepted = false
    }
}
