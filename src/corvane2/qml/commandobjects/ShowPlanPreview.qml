import QtQuick 2.15
import utils 1.0
import "PreviewTarget.js" as PreviewTarget

// "Plan preview": the as-built plan of the active inspection, structure or project.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenPlanPreviewScreenScreenCommand"
    }

    text: tr.txt("TxtCommandPlanPreview", "Plan preview")
    icon: typeof design !== "undefined" ? design.icons.asBuiltPlanPreview : null

    function run() {
        var shown = screens ? screens.show("PlanPreview::PlanPreviewScreen", {
            screenCallback: function() { command.running = false },
            dbObject: PreviewTarget.of(stateData)
        }) : null
        if (!shown)
            running = false
    }
}
