import QtQuick 2.15

// The shell's context object "merivane": the real settings store, texts in their defaults.
QtObject {
    property var appSettings: appSettingsStore
    property QtObject translator: QtObject {
        function txt(context, key, defaultText, parameters) { return defaultText }
        function msg(context, key, defaultText, parameters) { return defaultText }
    }
}
