import QtQuick 2.15

// The report preview of the active inspection, else structure, else project, in a full project.
StateScreenOpener {
    translationClassName: "Tavrin.Merivane.App.ShowReportPreviewCommand"
    // The keys name the other preview than their texts; the texts are what the operator reads.
    text: inspectionActive ? tr.txt("TxtCommandShowReportPreviewProject", "Report Preview/Inspection")
                           : tr.txt("TxtCommandShowReportPreviewInspection", "Report Preview/Project")
    icon: typeof design === "undefined" ? null
                                        : inspectionActive ? design.icons.inspectionPreview
                                                           : design.icons.projectPreview
    available: projectActive && !simpleProjectActive
    executionEnabled: available

    function run() {
        openScreen("Reports::ReportPreviewScreen", { dbObject: inspectionStructureOrProject() },
                   function() { })
    }
}
