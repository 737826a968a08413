import QtQuick 2.15

// The shell's context object "merivane" for the contact screens: the QML bridge's application
// state, the language and texts in their defaults.
QtObject {
    property var appStateData: contactsStateData
    property QtObject appSettings: QtObject { property string languageCode: "en_GB" }
    property QtObject translator: QtObject {
        function txt(context, key, defaultText, parameters) { return defaultText }
        function msg(context, key, defaultText, parameters) { return defaultText }
    }
}
