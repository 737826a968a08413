import QtQuick 2.15

// "Video Gallery": the videos of the active inspection, else of the whole project.
StateScreenOpener {
    translationClassName: "Tavrin.Merivane.App.OpenVideoGalleryScreenCommand"
    text: tr.txt("TxtCommandVideoGallery", "Video Gallery")
    icon: typeof design !== "undefined" ? design.icons.videoGallery : null
    executionEnabled: projectActive

    function run() {
        openScreen("Gallery::VideoGalleryScreen", { dbObject: inspectionOrProject() }, null)
    }
}
