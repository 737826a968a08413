import QtQuick 2.15

// "Plan preview" of the active inspection, else structure, else project.
StateScreenOpener {
    translationClassName: "Tavrin.Merivane.App.OpenPlanPreviewScreenScreenCommand"
    text: tr.txt("TxtCommandPlanPreview", "Plan preview")
    icon: typeof design !== "undefined" ? design.icons.asBuiltPlanPreview : null

    function run() {
        openScreen("PlanPreview::PlanPreviewScreen", { dbObject: inspectionStructureOrProject() },
                   function() { })
    }
}
