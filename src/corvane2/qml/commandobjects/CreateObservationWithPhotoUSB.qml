import QtQuick 2.15
import utils 1.0
import screens.screens 1.0

// "Add Photo USB": an image file picked on the USB drive becomes a pending photo of the entry.
// The drive is released once the photo's temporary copy exists (or the copy failed); a failed
// copy reaches the operator through the edit model's error, which the entry screen shows.
UsbDriveFileDialog {
    id: command

    property var catalogNavigationModel: null

    signal photoSelected(string filePath)

    property Translator usbTr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateObservationWithPhotoUSB"
    }

    text: usbTr.txt("TxtCommandCreateObservationWithPhotoUSB", "Add Photo USB")
    icon: typeof design !== "undefined" ? design.icons.exportProjectWithEXEToUSB : null
    executionEnabled: catalogNavigationModel !== null && catalogNavigationModel.usbPhotoAllowed
                      && !catalogNavigationModel.bothPhotoSlotsFilled
    msgBoxCaption: usbTr.msg("TxtPhotoImportCaption", "Confirmation required")
    msgBoxText: usbTr.msg("TxtPhotoImportCaptionImportText",
                          "Do you want to import image file from USB?") + "\n\n"
                + usbTr.msg("TxtPhotoImportCaptionSupportedFormats",
                            "Supported formats: JPG, JPEG, PNG, BMP")
    fileSelection: true
    allowedExtensions: ["jpg", "jpeg", "png", "bmp"]
    nameFilters: ["*.jpg;*.jpeg;*.png;*.bmp"]
    acceptActiveOnProject: false
    acceptActiveOnRegularFiles: true
    useMsgBoxInfo: false
    previewUiEnabled: true
    previewSettingsKey: "ObservationUsbFileDialogPreviewMode"
    fileDialogCallback: function(paths) {
        if (!paths || paths.length === 0 || !catalogNavigationModel)
            return
        var path = String(paths[0])
        catalogNavigationModel.addPendingUSBPhoto(path)
        onUSBAccessFinalized()
        photoSelected(path)
    }
}
