import QtQuick 2.15
import utils 1.0
import "PreviewTarget.js" as PreviewTarget

// "Report Preview": the report set-up of the active inspection, structure or project.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property bool _inspection: stateData !== null && stateData.activeInspection
                                        && stateData.activeInspection.valid === true
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true
                                           && !stateData.simpleProjectActive

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.ShowReportPreviewCommand"
    }

    text: _inspection ? tr.txt("TxtCommandShowReportPreviewProject", "Report Preview/Inspection")
                      : tr.txt("TxtCommandShowReportPreviewInspection", "Report Preview/Project")
    icon: typeof design !== "undefined" ? (_inspection ? design.icons.inspectionPreview
                                                       : design.icons.projectPreview) : null
    available: _projectActive
    executionEnabled: _projectActive

    function run() {
        var shown = screens ? screens.show("Reports::ReportPreviewScreen", {
            screenCallback: function() { command.running = false },
            dbObject: PreviewTarget.of(stateData)
        }) : null
        if (!shown)
            running = false
    }
}
