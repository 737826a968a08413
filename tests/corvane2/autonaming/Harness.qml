// The main window's objects that the key format editor uses, around the editor itself.
import QtQuick 2.15
import velk.commands 1.0
import velk.design 1.0
Item {
    width: 1280
    height: 800
    property alias screen: loader.item
    property alias closes: screenManager.closes
    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    QtObject {
        id: screenManager
        property int closes: 0
        property var _stackView: null
        function close() { closes += 1 }
        function show(key, properties) { }
    }
    Loader {
        id: loader
        anchors.fill: parent
        source: "file://" + qmlFolder + "/autonaming/EditKeyFormatScreen.qml"
    }
}
