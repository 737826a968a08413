import QtQuick 2.15
import QtQuick.Controls.Styles 1.4

// The basic controls and the combo box; the four ready-made styles of the Qt Quick Controls 1
// style kit at the end.
QtObject {
    property var colors
    property var misc
    property var screens

    readonly property QtObject textInput: QtObject {
        readonly property QtObject textColor: QtObject {
            readonly property color enabled: colors.popUpListText
            readonly property color disabled: colors.popUpListText
        }
        readonly property int borderMargin: 20
        readonly property int fontSize: misc.listViewHeader.titleFontSize
    }
    readonly property QtObject listView: QtObject {
        readonly property int itemSpacing: 0
    }
    readonly property QtObject waitingAnimation: QtObject {
        readonly property color backgroundColor: colors.backgroundGrey
        readonly property url image: "qrc:///controls/Warteanimation_Kreis_dunkelgrau.png"
        readonly property real opacity: 0.5
    }
    readonly property QtObject transparentCover: QtObject {
        readonly property color backgroundColor: colors.backgroundGrey
        readonly property real opacity: 0.5
    }
    readonly property QtObject slider: QtObject {
        readonly property color backgroundColor: colors.backgroundDark
        readonly property QtObject bar: QtObject {
            readonly property color color: colors.backgroundGrey
            readonly property int height: 25
            readonly property int cornerRadius: 2
        }
        readonly property int height: 50
        readonly property QtObject gripper: QtObject {
            readonly property int width: 30
            readonly property QtObject color: QtObject {
                readonly property color normal: colors.white
                readonly property color pressed: colors.green
                readonly property color disabled: colors.backgroundClearGrey
            }
        }
    }
    readonly property QtObject progressBar: QtObject {
        readonly property int height: 30
        readonly property color backgroundColor: "transparent"
        readonly property color foregroundColor: colors.green
        readonly property int outerCornerRadius: 0
        readonly property int innerCornerRadius: 0
        readonly property QtObject border: QtObject {
            readonly property color color: "transparent"
            readonly property int width: 20
        }
        readonly property QtObject valueBarFrame: QtObject {
            readonly property color color: colors.black
            readonly property int width: 2
        }
    }
    readonly property QtObject dialogButton: QtObject {
        readonly property QtObject background: QtObject {
            readonly property url normal: ""
            readonly property url active: ""
            readonly property url pressed: ""
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.white
            readonly property color active: colors.green
            readonly property color disabled: colors.backgroundGrey
        }
        readonly property int fontSize: misc.listItem.fontSize
        readonly property int height: 80
        readonly property int width: 140
    }
    readonly property QtObject scrollBar: QtObject {
        readonly property int size: 10
        readonly property int scrollerSize: 10
        readonly property int cornerRadius: 4
        readonly property color color: "#898989"
    }
    readonly property QtObject comboBox: QtObject {
        readonly property int height: 60
        readonly property QtObject caption: QtObject {
            readonly property QtObject backgroundColor: QtObject {
                readonly property color normal: colors.white
                readonly property color expanded: colors.popUpListBackground
                readonly property color active: colors.white
                readonly property color inactive: colors.popUpListBackground
                readonly property color disabled: colors.popUpListBackground
                readonly property color mandatory: colors.strangeYellow
            }
            readonly property QtObject backgroundGradient: QtObject {
                property Gradient normal: null
                property Gradient expanded: null
                property Gradient active: null
                property Gradient inactive: null
                property Gradient disabled: null
                property Gradient mandatory: null
            }
            readonly property QtObject textColor: QtObject {
                readonly property color normal: colors.popUpListText
                readonly property color expanded: colors.popUpListText
                readonly property color active: colors.popUpListText
                readonly property color inactive: colors.popUpListText
                readonly property color disabled: colors.backgroundGrey
            }
            readonly property QtObject border: QtObject {
                readonly property color color: "transparent"
                readonly property int width: 0
            }
        }
        readonly property QtObject dropdown: QtObject {
            readonly property color backgroundColor: "transparent"
            readonly property QtObject border: QtObject {
                readonly property color color: "transparent"
                readonly property int width: 0
            }
        }
        readonly property QtObject item: QtObject {
            readonly property QtObject backgroundColor: QtObject {
                readonly property color normal: colors.popUpListBackground
                readonly property color normal2: colors.popUpListBackground
                readonly property color active: colors.popUpListBackground
                readonly property color inactive: colors.popUpListBackground
            }
            readonly property QtObject backgroundGradient: QtObject {
                property Gradient normal: null
                property Gradient normal2: null
                property Gradient active: null
                property Gradient inactive: null
            }
            readonly property QtObject textColor: QtObject {
                readonly property color normal: colors.popUpListText
                readonly property color active: colors.popUpListText
                readonly property color inactive: colors.popUpListText
            }
            readonly property QtObject separator: QtObject {
                readonly property color color: "#d9dada"
                readonly property int height: 1
            }
            readonly property int height: 60
            readonly property int fontSize: misc.listItem.fontSize
        }
        readonly property QtObject arrow: QtObject {
            readonly property url open: "qrc:///controls/Combobox_light_Pfeil_open.png"
            readonly property url close: "qrc:///controls/Combobox_light_Pfeil_close.png"
        }
    }
    readonly property QtObject tabControl: QtObject {
        readonly property int height: 50
        readonly property int cornerRadius: 0
        readonly property QtObject border: QtObject {
            readonly property color color: "transparent"
            readonly property int width: 0
        }
        readonly property int buttonSpacing: 0
        readonly property color backgroundColor: "transparent"
        readonly property QtObject button: QtObject {
            readonly property QtObject backgroundColor: QtObject {
                readonly property color normal: colors.inactiveTableBackground
                readonly property color active: colors.activeTableBackground
                readonly property color inactive: colors.activeTableBackground
                readonly property color disabled: colors.inactiveTableBackground
            }
            readonly property QtObject backgroundGradient: QtObject {
                property Gradient normal: null
                property Gradient active: null
                property Gradient inactive: null
                property Gradient disabled: null
            }
            readonly property QtObject textColor: QtObject {
                readonly property color normal: colors.inactiveTableText
                readonly property color active: colors.activeTableText
                readonly property color inactive: colors.activeTableText
                readonly property color disabled: colors.inactiveTableText
            }
            readonly property int fontSize: misc.listItem.fontSize
        }
    }
    readonly property QtObject checkBox: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: "transparent"
            readonly property color pressed: "transparent"
        }
        readonly property QtObject checkBackground: QtObject {
            readonly property url normal: "qrc:///controls/Checkbox_light_normal.png"
            readonly property url pressed: "qrc:///controls/Checkbox_light_pressed.png"
            readonly property url disabled: "qrc:///controls/Checkbox_light_normal.png"
        }
        readonly property QtObject checkmark: QtObject {
            readonly property url normal: "qrc:///controls/Checkbox_Haken.png"
            readonly property url pressed: "qrc:///controls/Checkbox_Haken.png"
            readonly property url disabled: "qrc:///controls/Checkbox_light_Haken_disabled.png"
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.popUpListText
            readonly property color active: colors.popUpListText
            readonly property color pressed: colors.popUpListText
            readonly property color disabled: colors.backgroundGrey
        }
        readonly property int textMargin: 20
        readonly property int fontSize: misc.listItem.fontSize
        readonly property int height: 60
    }
    readonly property QtObject verticalItemDrag: QtObject {
        readonly property int width: 0
        readonly property QtObject color: QtObject {
            readonly property color normal: colors.backgroundClearGrey
            readonly property color pressed: colors.backgroundClearGrey
            readonly property color disabled: colors.backgroundClearGrey
        }
        readonly property QtObject gripper: QtObject {
            readonly property int height: 0
            readonly property int width: 0
            readonly property QtObject color: QtObject {
                readonly property color normal: colors.white
                readonly property color pressed: colors.green
                readonly property color disabled: colors.backgroundGrey
            }
        }
    }
    readonly property QtObject textButton: QtObject {
        readonly property int height: 50
        readonly property QtObject background: QtObject {
            readonly property url normal: ""
            readonly property url active: ""
            readonly property url pressed: ""
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.white
            readonly property color active: colors.green
            readonly property color disabled: colors.backgroundGrey
        }
        readonly property int fontSize: misc.listItem.fontSize
    }
    readonly property QtObject dialogLabel: QtObject {
        readonly property QtObject textColor: QtObject {
            readonly property color enabled: colors.activeTableText
            readonly property color disabled: colors.inactiveTableText
            readonly property color error: colors.red
        }
        readonly property int height: 50
        readonly property int fontSize: misc.listItem.fontSize
    }
    readonly property Component sliderStyle: SliderStyle {
        // The style places the groove itself: its margins lie inside it.
        groove: Item {
            implicitHeight: 5
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: screens.generic.controlSpacing
                anchors.rightMargin: screens.generic.controlSpacing
                radius: 15
                color: colors.backgroundGrey
            }
        }
        handle: Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 15
            color: colors.backgroundClearGrey
            border.width: 3
            border.color: colors.backgroundGrey
        }
    }
    readonly property Component checkBoxStyle: CheckBoxStyle {
        indicator: Rectangle {
            implicitWidth: 22
            implicitHeight: 22
            radius: 1
            border.width: 1
            Rectangle {
                visible: control.checked
                color: "#555"
                border.color: "#333"
                radius: 1
                anchors.fill: parent
                anchors.margins: 4
            }
        }
    }
    // An open "V" drawn 8 by 12.
    readonly property Component indicator_ComboBox: Component {
        Canvas {
            width: 8
            height: 12
            onPaint: {
                var context = getContext("2d")
                context.reset()
                context.strokeStyle = "black"
                context.lineWidth = 1
                context.beginPath()
                context.moveTo(0, 0)
                context.lineTo(width / 2, height)
                context.lineTo(width, 0)
                context.stroke()
            }
        }
    }
    readonly property Component comboBox_Background: Component {
        Rectangle {
            anchors.fill: parent
            color: "white"
            border.width: 0
        }
    }
}
