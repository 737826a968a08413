import QtQuick 2.15

// The two axis lock buttons of the 3D tools: move on the ground (x and z) or up and down (y).
Column {
    id: axisButtons

    property bool buttonsEnabled: false
    property var groundIcon: design.icons.button3DLayerGridOnOff
    property var heightIcon: design.icons.button3DSwitchView

    spacing: 6
    visible: buttonsEnabled
    enabled: buttonsEnabled

    ButtonView3d {
        objectName: "axisGroundButton"
        icon: axisButtons.groundIcon
        forceModeSet: GlobalNav.axisX && GlobalNav.axisZ && !GlobalNav.axisY
        action: function() {
            GlobalNav.axisX = true
            GlobalNav.axisZ = true
            GlobalNav.axisY = false
        }
    }
    ButtonView3d {
        objectName: "axisHeightButton"
        icon: axisButtons.heightIcon
        forceModeSet: GlobalNav.axisY && !GlobalNav.axisX && !GlobalNav.axisZ
        action: function() {
            GlobalNav.axisY = true
            GlobalNav.axisX = false
            GlobalNav.axisZ = false
        }
    }
}
