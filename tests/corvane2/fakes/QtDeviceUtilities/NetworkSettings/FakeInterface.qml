import QtQuick 2.15

QtObject {
    property string name
    property int type: 1
    property bool powered: false
    property int state: 0
}
