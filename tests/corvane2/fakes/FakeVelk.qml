import QtQuick 2.15

// The device namespace object: the export check of the device settings and the UI helper's
// error codes of the contact import.
QtObject {
    property var setting: contactsDeviceSetting
    property QtObject uiHelper: QtObject {
        property int contactManagementImportFailedErrorCode: 0x107101
        property int contactManagementImportParserErrorCode: 0x107102
        property int contactManagementImportParserWarningCode: 0x107103
    }
}
