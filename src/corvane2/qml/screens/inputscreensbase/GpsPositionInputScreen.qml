import QtQuick 2.15
import Tavrin.Shared.Validation 1.0 as Validation
import Tavrin.UiTools 1.0
import inputscreens 1.0
import "../../utils"

// Latitude and longitude typed in or taken from the GPS receiver; shown with the locale's
// decimal point, handed back with a point. OK does nothing while a row is not acceptable.
MultiValueInputScreenForm {
    id: screen

    property var initLatitude
    property var initLongitude
    property var isGpsWorkingFun: null
    property int requiredPositionPrecision: 7

    // The value with the locale's decimal point; no value and 0 show empty.
    function localized(value) {
        if (value === undefined || value === null || value === "" || Number(value) === 0)
            return ""
        var text = String(value)
        var point = formatHelper.currentLocale.decimalPoint
        if (text.indexOf(point) >= 0)
            return text
        if (text.indexOf(",") >= 0)
            return text.replace(",", point)
        return text.replace(".", point)
    }

    function gpsWorking() {
        return typeof isGpsWorkingFun === "function" && isGpsWorkingFun() === true
    }

    // A receiver's degrees come from minutes and carry more decimals than a row accepts: a
    // position taken as it is would stay red and OK would not take it. Rounded to the row's
    // precision, without trailing zeros; a text that is no plain number is shown as it is.
    function shown(value) {
        var number = Number(value)
        if (value === undefined || value === null || value === "" || !isFinite(number))
            return localized(value)
        var text = number.toFixed(requiredPositionPrecision)
        if (text.indexOf(".") >= 0)
            text = text.replace(/\.?0+$/, "")
        return localized(text)
    }

    function refreshFromGps() {
        if (!gpsWorking() || typeof Velk === "undefined" || !Velk || !Velk.system)
            return
        var gps = Velk.system.gpsData
        rowInput(0).text = shown(gps.latitude)
        rowInput(1).text = shown(gps.longitude)
    }

    function enter() {
        rowInput(0).validator = latitudeValidator
        rowInput(1).validator = longitudeValidator
        rowInput(0).inputField.forceActiveFocus()
        rowInput(0).selectAll()
    }

    function accept() {
        var values = []
        for (var i = 0; i < model.length; ++i) {
            var input = rowInput(i)
            if (!input.inputField.acceptableInput)
                return
            values[model[i].rowId] = input.text.replace(",", ".")
        }
        result = values
        screenManager.close(true)
    }

    cacheable: false
    rememberThisScreen: false

    FormatHelper { id: formatHelper }
    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValueInputScreen" }
    Translator { id: cancelTr; translationClassName: "Tavrin.Merivane.App.CancelCommand" }

    Validation.DoubleValidator {
        id: latitudeValidator
        bottom: -89.0
        top: 89.0
        decimals: screen.requiredPositionPrecision
        notation: DoubleValidator.StandardNotation
    }
    Validation.DoubleValidator {
        id: longitudeValidator
        bottom: -180.0
        top: 180.0
        decimals: screen.requiredPositionPrecision
        notation: DoubleValidator.StandardNotation
    }

    model: [
        { rowId: 0, labelText: tr.txt("LatitudeTxt", "Latitude"), inputText: shown(initLatitude) },
        { rowId: 1, labelText: tr.txt("LongitudeTxt", "Longitude"), inputText: shown(initLongitude) }
    ]
    onOkRequested: accept()
    onCancelRequested: screenManager.close(true)
    leftFirstButton.visible: true
    leftFirstButton.text: tr.txt("RefreshGPSButton", "Refresh GPS")
    leftFirstButton.enabled: gpsWorking()
    leftFirstButton.onClicked: refreshFromGps()
    okButton.text: tr.txt("TxtButtonOK", "OK")
    okButton.onClicked: accept()
    cancelButton.text: cancelTr.txt("TxtCommandCancel", "Cancel")
    cancelButton.onClicked: screenManager.close(true)
}
