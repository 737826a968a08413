import QtQuick 2.15
import Tavrin.Shared.FileIO 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import "../../utils"
import "PlanCopies.js" as PlanCopies

// Brings one plan file from the USB drive into a new temporary folder: asks first, lets the
// operator pick a file of a plan kind, checks its size against the loader's limit for its kind
// and copies it. The drive is unlocked after the choice in every case. A copy that is not whole
// is reported and nothing is loaded.
UsbDriveFileDialog {
    id: loader

    // The scene root's plan loader, for the size limits; tests hand in theirs.
    property var planLoader: typeof window3d !== "undefined" && window3d && window3d.scene3d
                             && window3d.scene3d.sceneRoot ? window3d.scene3d.sceneRoot.planLoader
                                                           : null
    property var fileSystem: FileSystemHelper { }
    property var copier: FileCopyController { }

    signal loadingFinished(string path, string extension)

    fileSelection: true
    disallowBrowsingUp: true
    disallowFolderCreation: true
    // No DWG reader here: drawings come as DXF.
    allowedExtensions: ["jpg", "jpeg", "gif", "exif", "tiff", "bmp", "png", "pdf", "dxf"]
    msgBoxCaption: tr.txt("Txt3DPlanImportCaption", "Confirmation required")
    msgBoxText: tr.txt("Txt3DPlanImportImportText", "Do you want to import file with plan from USB?")
                + "\n\n" + tr.txt("Txt3DPlanImportImportTextSupportedFormats",
                                  "Supported formats: DXF, PDF, PNG, JPG, JPEG")
    fileDialogCallback: function(paths) { loader.fileChosen(paths) }

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.PlanUsbLoaderScreen"
    }

    function megabytes(bytes) {
        return Math.round(bytes / (1024 * 1024))
    }
    function fileName(path) {
        return String(path).substring(String(path).lastIndexOf("/") + 1)
    }
    function tooLargeText(name, size, limit) {
        return tr.txt("PlanLoadingFailedBoby1", "Loading file failed. File: ") + name + "\n"
                + tr.txt("PlanLoadingFailedBody2", "The file exceeds the limit for its extension type.")
                + "\n" + tr.txt("PlanLoadingFailedBody5", "Current size: ") + megabytes(size)
                + " MegaBytes" + "\n" + tr.txt("PlanLoadingFailedBody6", "Max size: ")
                + megabytes(limit) + " MegaBytes"
    }

    function fileChosen(paths) {
        if (!paths || paths.length === 0)
            return
        if (!planLoader || paths.length !== 1) {
            console.log("PlanUsbLoader: " + (!planLoader ? "no 3D scene" : "not one file chosen")
                        + ", nothing is loaded")
            onUSBAccessFinalized()
            return
        }
        var path = String(paths[0])
        var name = fileName(path)
        var extension = name.lastIndexOf(".") >= 0 ? name.substring(name.lastIndexOf(".") + 1) : ""
        if (extension.toLowerCase() === "dwg") {
            onUSBAccessFinalized()
            MessageBox.error(tr.txt("PlanDwgNotSupported", "DWG plans are not supported"),
                             tr.txt("PlanLoadingFailedTitle", "Plan file loading failed"),
                             function() { loader.execute() })
            return
        }
        var limit = planLoader.getPlanFileSizeLimit(extension)
        var size = fileSystem.getFileSize(path)
        if (limit > 0 && size > limit) {
            onUSBAccessFinalized()
            MessageBox.error(tooLargeText(name, size, limit),
                             tr.txt("PlanLoadingFailedTitle", "Plan file loading failed"),
                             function() { loader.execute() })
            return
        }
        var folder = String(fileSystem.uniqueTempDirPath())
        var target = folder + name
        if (folder !== "")
            copier.copyFile(path, target)
        var whole = folder !== "" && fileSystem.fileExists(target) && size >= 0
                && fileSystem.getFileSize(target) === size
        onUSBAccessFinalized()
        if (!whole) {
            if (folder !== "" && fileSystem.fileExists(target))
                fileSystem.deleteFile(target)
            MessageBox.error(tr.txt("PlanCopyFailed",
                                    "The plan file could not be copied from the USB drive. File: ")
                             + name, tr.txt("PlanLoadingFailedTitle", "Plan file loading failed"),
                             null)
            return
        }
        PlanCopies.remember(target)
        loadingFinished(target, extension)
    }
}
