import QtQuick 2.15

// "Photo Gallery": the photos of the active inspection, else of the whole project.
StateScreenOpener {
    translationClassName: "Tavrin.Merivane.App.OpenPhotoGalleryScreenCommand"
    text: tr.txt("TxtCommandPhotoGallery", "Photo Gallery")
    icon: typeof design !== "undefined" ? design.icons.photoGallery : null
    executionEnabled: projectActive

    function run() {
        openScreen("Gallery::PhotoGalleryScreen", { dbObject: inspectionOrProject() }, null)
    }
}
