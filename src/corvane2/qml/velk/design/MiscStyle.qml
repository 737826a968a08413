import QtQuick 2.15

// List items, headers, inputs, buttons, sliders, status bar images and font sizes. A size
// written size(large, small) follows the large-font switch of the language.
QtObject {
    id: misc

    property var colors

    readonly property bool useLargeFont: typeof merivane !== "undefined" && merivane !== null
                                         && merivane.appSettings !== null
                                         && merivane.appSettings.languageCode === "zh_CN"

    function size(large, small) {
        return useLargeFont ? large : small
    }
    readonly property QtObject general: QtObject {
        readonly property url logoCorvane: "qrc:///general/CorvaneIILogo.png"
        readonly property url logoVelk: "qrc:///general/Velk_logo_text_white.png"
        readonly property url logoTavrin: "qrc:///general/logo_tavrin.png"
        readonly property url logoQuorrel: "qrc:///general/quorrel_logo.png"
        readonly property url smartCameraRotationFrame: "qrc:///general/b_rotation_frame.png"
        readonly property url smartCameraflipFrame: "qrc:///general/b_flip_frame.png"
    }
    readonly property QtObject projectOverviewTab: QtObject {
        readonly property int observationItemSpacing: 0
    }
    readonly property QtObject manholeMaterial: QtObject {
        readonly property color coolColor: Qt.rgba(0.05, 0.05, 0.05, 1.0)
        readonly property color warmColor: Qt.rgba(0.25, 0.25, 0.25, 1.0)
    }
    readonly property QtObject listItem: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: colors.unmarkedListItemBackground
            readonly property color normal2: colors.unmarkedListItemBackground
            readonly property color active: colors.markedListItemBackground
            readonly property color inactive: colors.markedListItemBackground
        }
        readonly property QtObject backgroundGradient: QtObject {
            property Gradient normal: null
            property Gradient normal2: null
            property Gradient active: null
            property Gradient inactive: null
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.unmarkedListItemText
            readonly property color active: colors.markedListItemText
            readonly property color inactive: colors.markedListItemText
        }
        readonly property QtObject separator: QtObject {
            readonly property color color: colors.backgroundDark
            readonly property int height: 1
        }
        readonly property int fontSize: size(26, 16)
        readonly property int fontPixelSize: size(37, 22)
        readonly property int height: 60
        readonly property int textMargin: 20
    }
    readonly property QtObject structureListItem: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: colors.unmarkedListItemBackground
            readonly property color normal2: colors.unmarkedListItemBackground
            readonly property color active: colors.markedListItemBackground
            readonly property color inactive: colors.inactiveFocusListItemBackground
        }
        readonly property QtObject backgroundGradient: QtObject {
            property Gradient normal: null
            property Gradient normal2: null
            property Gradient active: null
            property Gradient inactive: null
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.unmarkedListItemText
            readonly property color active: colors.markedListItemText
            readonly property color inactive: colors.markedListItemText
        }
        readonly property QtObject separator: QtObject {
            readonly property color color: colors.backgroundDark
            readonly property int height: 1
        }
        readonly property int horizontalContentMargin: 16
        readonly property int textMargin: 8
        readonly property int fontSize: size(26, 16)
        readonly property int height: 60
    }
    readonly property QtObject observationListItem: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: colors.unmarkedListItemBackground
            readonly property color normal2: colors.unmarkedListItemBackground
            readonly property color active: colors.markedListItemBackground
            readonly property color inactive: colors.markedListItemBackground
        }
        readonly property QtObject backgroundGradient: QtObject {
            property Gradient normal: null
            property Gradient normal2: null
            property Gradient active: null
            property Gradient inactive: null
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.unmarkedListItemText
            readonly property color active: colors.markedListItemText
            readonly property color inactive: colors.markedListItemText
        }
        readonly property QtObject separator: QtObject {
            readonly property color color: colors.backgroundDark
            readonly property int height: 1
        }
        readonly property int fontSize: size(26, 16)
        readonly property int height: 120
        readonly property int imageWidth: 140
        readonly property int margins: 4
        readonly property int topLineMargins: 8
    }
    readonly property QtObject listViewHeader: QtObject {
        readonly property color backgroundColor: colors.headerBackground
        property Gradient backgroundGradient: null
        readonly property color textColor: colors.headerText
        readonly property int height: 40
        readonly property int fontSize: size(22, 14)
        readonly property int fontPixelSize: size(31, 19)
        readonly property int titleFontSize: size(26, 18)
    }
    readonly property QtObject timeInput: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: "#f0f0f0"
            readonly property color pressed: "#d9dada"
        }
        readonly property QtObject item: QtObject {
            readonly property int fontSize: size(38, 28)
            property Gradient backgroundGradient: null
            readonly property QtObject color: QtObject {
                readonly property color active: "#FFF"
                readonly property color normal: "#000"
            }
        }
        readonly property QtObject separator: QtObject {
            readonly property int width: 30
            readonly property color color: "transparent"
            readonly property int fontSize: size(38, 28)
        }
        readonly property QtObject foreground: QtObject {
            readonly property int margins: -1
            readonly property color color: "transparent"
            readonly property color borderColor: "#000"
        }
        readonly property int margin: 20
        readonly property int largeFontSize: size(38, 28)
        readonly property int regularFontSize: size(32, 24)
        readonly property int smallFontSize: size(28, 20)
    }
    readonly property QtObject galleryItem: QtObject {
        readonly property color backgroundColor: colors.white
    }
    readonly property QtObject thumbnailItem: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: colors.backgroundClearGrey
            readonly property color active: colors.backgroundBlue
            readonly property color inactive: colors.backgroundClearGrey
        }
        readonly property QtObject backgroundGradient: QtObject {
            property Gradient normal: null
            property Gradient active: null
            property Gradient inactive: null
        }
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.white
            readonly property color active: colors.white
            readonly property color inactive: colors.white
        }
        readonly property int cornerRadius: 0
        readonly property int borderMargin: 10
        readonly property int fontSize: size(26, 16)
        readonly property int height: 203
        readonly property int width: 230
    }
    readonly property QtObject statusBar: QtObject {
        readonly property url quorrelLogo: "qrc:///statusbar/quorrel_icon.png"
        readonly property url velkLogo: "qrc:///statusbar/velk_icon.png"
        readonly property url strom: "qrc:///statusbar/Strom.png"
        readonly property url storage: "qrc:///statusbar/Storage.png"
        readonly property url stromNotActive: "qrc:///statusbar/StromNotActive.png"
        readonly property url stromNotConnectedNotActive: "qrc:///statusbar/StromNotConnectedNotActive.png"
        readonly property url cruiseControl: "qrc:///statusbar/CruiseControl.png"
        readonly property QtObject background: QtObject {
            readonly property url normalScreen: "qrc:///statusbar/statusbar_normal_no_buttons.png"
            readonly property url fullScreen: "qrc:///statusbar/statusbar_fullscreen_no_buttons.png"
        }
        readonly property QtObject distanceCountersBackground: QtObject {
            readonly property url normal: "qrc:///statusbar/distance_background_normal.png"
        }
        readonly property QtObject velkImpressumBackground: QtObject {
            readonly property url normal: "qrc:///statusbar/velk_impressum_background_normal.png"
        }
        readonly property QtObject meterCounter: QtObject {
            readonly property url autoStop: "qrc:///statusbar/MeterCounterAutoStop.png"
            readonly property url general: "qrc:///statusbar/MeterCounterGeneral.png"
            readonly property url section: "qrc:///statusbar/MeterCounterSection.png"
        }
        readonly property QtObject atexStatus: QtObject {
            readonly property url active: "qrc:///statusbar/AtexStatus_Active.png"
            readonly property url error: "qrc:///statusbar/AtexStatus_Active_Err.png"
            readonly property url disactive: "qrc:///statusbar/AtexStatus_Disactive.png"
        }
        readonly property QtObject battStatus: QtObject {
            readonly property url active25: "qrc:///statusbar/Batt25.png"
            readonly property url disactive25: "qrc:///statusbar/Batt25NotActive.png"
            readonly property url active75: "qrc:///statusbar/Batt75.png"
            readonly property url disactive75: "qrc:///statusbar/Batt75NotActive.png"
            readonly property url critical: "qrc:///statusbar/BattCritical.png"
            readonly property url criticalNotActive: "qrc:///statusbar/BattCriticalNotActive.png"
            readonly property url emptyOrError: "qrc:///statusbar/BattEmptyOrError.png"
            readonly property url emptyOrErrorNotActive: "qrc:///statusbar/BattEmptyOrErrorNotActive.png"
            readonly property url full: "qrc:///statusbar/BattFull.png"
            readonly property url fullNotActive: "qrc:///statusbar/BattFullNotActive.png"
            readonly property url notConnected: "qrc:///statusbar/BattNotConnected.png"
        }
        readonly property QtObject videoStatus: QtObject {
            readonly property url pause: "qrc:///statusbar/VideoStatus_Pause.png"
            readonly property url recording: "qrc:///statusbar/VideoStatus_Recording.png"
            readonly property url stop: "qrc:///statusbar/VideoStatus_Stop.png"
        }
        readonly property QtObject pressureStatus: QtObject {
            readonly property url error: "qrc:///statusbar/PressureStatus_error.png"
            readonly property url warning: "qrc:///statusbar/PressureStatus_warning.png"
            readonly property url ok: "qrc:///statusbar/PressureStatus_Ok.png"
        }
        readonly property QtObject wifi: QtObject {
            // Written by the status bar.
            property int level: 0
            readonly property url icon: level >= 0 && level <= 5 ? "qrc:///statusbar/wifi_" + level + ".png"
                                                                : "qrc:///statusbar/wifi_0.png"
        }
        readonly property QtObject network: QtObject {
            readonly property url icon: "qrc:///statusbar/ethernet_status.png"
        }
        readonly property QtObject touch: QtObject {
            readonly property url icon: "qrc:///statusbar/TouchScreenOff.png"
        }
        readonly property QtObject misc: QtObject {
            readonly property url section: "qrc:///statusbar/section.png"
            readonly property url project: "qrc:///statusbar/project.png"
            readonly property url screenDialog: "qrc:///statusbar/screenDialog.png"
        }
    }
    readonly property QtObject menuBar: QtObject {
        readonly property url background: "qrc:///general/menubar_right.png"
    }
    readonly property QtObject menuSection: QtObject {
        readonly property url line1Column: "qrc:///general/guirt850_section_linie_1col.png"
        readonly property url line2Columns: "qrc:///general/guirt850_section_linie_2col.png"
        readonly property url line3Columns: "qrc:///general/guirt850_section_linie_3col.png"
        readonly property url line4Columns: "qrc:///general/guirt850_section_linie_4col.png"
        readonly property url line5Columns: "qrc:///general/guirt850_section_linie_5col.png"
        readonly property url line6Columns: "qrc:///general/guirt850_section_linie_6col.png"
        readonly property url line7Columns: "qrc:///general/guirt850_section_linie_7col.png"
        readonly property url line8Columns: "qrc:///general/guirt850_section_linie_8col.png"
        readonly property url line9Columns: "qrc:///general/guirt850_section_linie_9col.png"
        readonly property url line10Columns: "qrc:///general/guirt850_section_linie_10col.png"
    }
    readonly property QtObject button: QtObject {
        readonly property url background: "qrc:///general/guirt850_button_normal.png"
        readonly property url backgroundLong: "qrc:///general/guirt850_long_button_normal.png"
        readonly property url backgroundGreen: "qrc:///general/guirt850_button_green.png"
        readonly property url backgroundBlue: "qrc:///general/guirt850_button_blue.png"
        readonly property url backgroundOrange: "qrc:///general/guirt850_button_orange.png"
        readonly property url backgroundPurple: "qrc:///general/guirt850_button_purple.png"
        readonly property url backgroundLongGreen: "qrc:///general/guirt850_long_button_green.png"
        readonly property url backgroundLongBlue: "qrc:///general/guirt850_long_button_blue.png"
        readonly property url backgroundLongOrange: "qrc:///general/guirt850_long_button_orange.png"
        readonly property url backgroundLongPurple: "qrc:///general/guirt850_long_button_purple.png"
        readonly property url backgroundTransparent: "qrc:///general/transparent_background_normal.png"
        readonly property int textMargin: 10
        readonly property int textMarginLong: 15
        readonly property int fontSize: size(18, 11)
        readonly property int fontPixelSize: size(25, 15)
    }
    readonly property QtObject slider: QtObject {
        readonly property url handleButton: "qrc:///sliders/guirt850_fader_button.png"
        readonly property url handleButtonBlue: "qrc:///sliders/guirt850_fader_button_blue.png"
        readonly property url handleButtonGreen: "qrc:///sliders/guirt850_fader_button_green.png"
        readonly property url handleButtonOrange: "qrc:///sliders/guirt850_fader_button_orange.png"
        readonly property url handleButtonPurple: "qrc:///sliders/guirt850_fader_button_purple.png"
        readonly property url backgroundVertical: "qrc:///sliders/guirt850_fader_slider.png"
        readonly property url backgroundHorizontal: "qrc:///sliders/guirt850_fader_slider_horizontal.png"
        readonly property int fontSize: size(16, 12)
        readonly property int valueFontSize: size(22, 20)
    }
    readonly property QtObject autocompleteInput: QtObject {
        readonly property QtObject backgroundColor: QtObject {
            readonly property color normal: "#f0f0f0"
            readonly property color pressed: "#d9dada"
            readonly property color mandatory: colors.strangeYellow
        }
    }
    readonly property QtObject autocompleteScreen: QtObject {
        readonly property QtObject autocompleteField: QtObject {
            readonly property int height: 60
        }
        readonly property QtObject autocompleteOption: QtObject {
            readonly property int height: 60
            readonly property int fontSize: size(26, 18)
            readonly property color backgroundColor: "#f0f0f0"
            readonly property color textColor: "#404040"
        }
        readonly property QtObject separator: QtObject {
            readonly property color color: "#d9dada"
            readonly property int height: 1
        }
    }
    readonly property QtObject releaseInfo: QtObject {
        readonly property url icon: "qrc:///buttons/sign_releaseInfo.png"
    }
    readonly property QtObject impressumScreen: QtObject {
        readonly property int largeFontSize: size(24, 20)
        readonly property int regularFontSize: size(20, 16)
        readonly property int smallFontSize: size(20, 14)
    }
    readonly property QtObject popupArea: QtObject {
        readonly property int largeFontSize: size(42, 32)
        readonly property int regularFontSize: size(28, 22)
        readonly property int smallFontSize: size(20, 14)
    }
    readonly property QtObject messageBoxScreen: QtObject {
        readonly property int fontSize: size(28, 24)
        readonly property int titleFontSize: size(42, 32)
    }
    readonly property QtObject virtualKeyboard: QtObject {
        // In the keyboard's design units.
        readonly property int smallFontSize: size(60, 40)
        readonly property int regularFontSize: size(70, 50)
        readonly property int largeFontSize: size(90, 80)
    }
    readonly property QtObject flyingObject: QtObject {
        readonly property real backgroungOpacity: 0.7
        readonly property color backgroungColor: Qt.rgba(0.4, 0.4, 0.4, 1.0)
        readonly property int fontSize: size(26, 16)
        readonly property int buttonFontSize: size(22, 20)
        readonly property color normalStateColor: colors.white
    }
    readonly property QtObject lateralQuickButton: QtObject {
        // The semi-bold font loader of the main window.
        readonly property string fontFamily: typeof font_SemiBold !== "undefined" ? font_SemiBold.name : ""
        readonly property int fontPixelSize: size(22, 20)
        readonly property color textColor: colors.white
        readonly property color backgroungColor: "green"
    }
    readonly property QtObject screenPointer: QtObject {
        readonly property int crossGrabberSize: 90
        readonly property int crossGrabberGapSize: 6
        readonly property int crossGrabberArmWidth: 3
        readonly property int grabbersCornerThickness: 1
        readonly property int grabbersCornerSize: 22
    }
    // Panels over the 3D view.
    readonly property QtObject floatingObject: QtObject {
        readonly property color backgroundColor: colors.backgroundDark
        readonly property real opacity: 0.6
        readonly property int fontSize: size(26, 18)
        readonly property QtObject textColor: QtObject {
            readonly property color normal: colors.white
        }
    }
}
