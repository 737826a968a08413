import QtQuick 2.15

QtObject {
    id: fake
    property string name
    property int type: 1
    property bool powered: false
    property int state: 0
    // An interface the system cannot power: a request to power it falls back at once.
    property bool refusesPower: false
    onPoweredChanged: if (powered && refusesPower) fake.powered = false
}
