import QtQuick 2.15
import utils 1.0

// Shows a form's mandatory rows only, remembered per screen context.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var settings: _merivane ? _merivane.appSettings : null
    property string settingFilterMandatoryName: "FilterMandatoryFields"
    property string parentContextKey: ""

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.ShowHelp"
    }

    text: tr.txt("TxtButtonFilterMandatory", "Filter Mandatory")
    icon: typeof design !== "undefined" ? design.icons.filterMandatory : null
    hasActiveState: true

    function _contextMissing() {
        if (parentContextKey !== "")
            return false
        console.log("FilterMandatoryFields ERROR: " + "parent context/screen not defined.")
        return true
    }

    function readSetting() {
        if (_contextMissing() || !settings)
            return
        active = settings.getCustomSetting(settingFilterMandatoryName + parentContextKey,
                                           "false") === "true"
    }

    function run() {
        if (!_contextMissing() && settings) {
            active = !active
            settings.setCustomSetting(settingFilterMandatoryName + parentContextKey,
                                      active ? "true" : "false")
        }
        running = false
    }

    onParentContextKeyChanged: readSetting()
    Component.onCompleted: if (parentContextKey !== "") readSetting()
}
