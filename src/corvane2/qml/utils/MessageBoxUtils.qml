pragma Singleton
import QtQuick 2.15
import screens.screens 1.0

// Messages of plan loading.
QtObject {
    id: root

    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.MessageBoxUtils"
    }

    function megabytes(bytes) {
        return Math.round(bytes / 1048576)
    }
    function _t(key, text) {
        return translator.txt(key, text)
    }
    function _caption() {
        return _t("PlanLoadingFailedTitle", "Plan file loading failed")
    }
    function fileTooLargeText(sizeInfo) {
        var megaBytes = _t("PlanLoadingMegaBytesText", "MegaBytes")
        return [
            _t("PlanLoadingFailedBody1", "Loading file failed."),
            _t("PlanLoadingFailedBody2", "The file is too large."),
            _t("PlanLoadingCurrentSize", "Current size:") + " " + sizeInfo.currentWidth + " x " + sizeInfo.currentHeight,
            _t("PlanLoadingMaxSize", "Max size:") + " " + sizeInfo.maxWidth + " x " + sizeInfo.maxHeight,
            "",
            _t("PlanLoadingCurrentMemorySize", "Current memory size:") + " " + megabytes(sizeInfo.currentSize) + " " + megaBytes,
            _t("PlanLoadingMaxMemorySize", "Max memory size:") + " " + megabytes(sizeInfo.maxSize) + " " + megaBytes
        ].join("\n")
    }
    function showErrorFileTooLarge(sizeInfo, callback) {
        return MessageBox.error(fileTooLargeText(sizeInfo), _caption(), callback, { errorCode: 0 })
    }
    function showPdfConverterProblem(callback, error) {
        return MessageBox.error(_t("PlanLoadingFailedBody1", "Loading file failed.") + "\n"
                                + _t("PlanLoadingPdfConverterFailed", "Pdf converter failed."),
                                _caption(), callback, error)
    }
    // The DXF plan's code for a drawing it has no reader for (a DWG).
    readonly property int unsupportedPlanFormat: 0x150102

    function showFileCorrupted(callback, error, filePath) {
        if (error && error.errorCode === unsupportedPlanFormat)
            return MessageBox.error(_t("PlanDwgNotSupported", "DWG plans are not supported"),
                                    _caption(), callback, error)
        return MessageBox.error(_t("PlanLoadingFailedBody1", "Loading file failed.") + " "
                                + _t("PlanLoadingFile", "File: ") + filePath + "\n"
                                + _t("PlanLoadingFileCorrupted", "The file is corrupted."),
                                _caption(), callback, error)
    }
    function showLoadingFinished() {
        return MessageBox.info(_t("PlanLoadFinishedCaption",
                                  "Plan file loading finished. Close this dialog and then you can safely remove USB stick."),
                               _t("PlanLoadFinishedTitle", "Plan file loading finished"), null)
    }
}
