import QtQuick 2.15

QtObject {
    readonly property bool isNetworkOnline: true
    readonly property bool wireConnectionActive: true
    readonly property bool wifiConnectionActive: false
    readonly property int wifiConnectionLevel: 3
}
