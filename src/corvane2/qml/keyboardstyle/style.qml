import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.1
import QtQuick.VirtualKeyboard.Styles 2.1

// The program's keyboard look: dark keys, large fonts for gloves, no animations.
KeyboardStyle {
    id: currentStyle

    readonly property bool compactSelectionList: [InputEngine.InputMode.Pinyin,
                                                   InputEngine.InputMode.Cangjie,
                                                   InputEngine.InputMode.Zhuyin].indexOf(InputContext.inputEngine.inputMode) !== -1
    readonly property string fontFamily: font_Regular.name
    readonly property real keyBackgroundMargin: Math.round(13 * scaleHint)
    readonly property real keyContentMargin: Math.round(45 * scaleHint)
    readonly property real keyIconScale: scaleHint * 0.6
    readonly property string resourcePrefix: ""
    readonly property real smallFontSize: design.misc.virtualKeyboard.smallFontSize * scaleHint
    readonly property real regularFontSize: design.misc.virtualKeyboard.regularFontSize * scaleHint
    readonly property real largeFontSize: design.misc.virtualKeyboard.largeFontSize * scaleHint
    // Every transition and behaviour of the style is immediate.
    readonly property int longDuration: 0
    readonly property int mediumDuration: 0
    readonly property int shortDuration: 0

    readonly property color keyBackground: design.colors.backgroundClearGrey
    readonly property color characterKeyBackground: design.colors.backgroundGrey
    readonly property color keyText: design.colors.white
    readonly property color highlight: design.colors.green

    keyboardDesignWidth: 2560
    keyboardDesignHeight: 900
    keyboardRelativeLeftMargin: 0.0
    keyboardRelativeRightMargin: 0.0
    keyboardRelativeTopMargin: 0.0
    keyboardRelativeBottomMargin: 0.0

    keyboardBackground: Rectangle {
        color: design.screens.generic.backgroundColor
    }

    keyPanel: KeyPanel {
        id: keyPanel
        Rectangle {
            id: keyBackground
            radius: 5
            color: control.highlighted ? currentStyle.keyBackground : currentStyle.characterKeyBackground
            anchors.fill: keyPanel
            anchors.margins: currentStyle.keyBackgroundMargin
            Text {
                id: keySmallText
                objectName: "keySmallText"
                text: control.smallText
                visible: control.smallTextVisible
                color: currentStyle.keyText
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: currentStyle.keyContentMargin / 3
                font.family: currentStyle.fontFamily
                font.pixelSize: currentStyle.smallFontSize
                font.capitalization: control.uppercased ? Font.AllUppercase : Font.MixedCase
            }
            Text {
                id: keyText
                objectName: "keyText"
                text: control.displayText
                color: currentStyle.keyText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                anchors.fill: parent
                anchors.margins: currentStyle.keyContentMargin
                font.family: currentStyle.fontFamily
                font.pixelSize: currentStyle.regularFontSize
                font.capitalization: control.uppercased ? Font.AllUppercase : Font.MixedCase
            }
        }
        states: [
            State {
                name: "pressed"
                when: control.pressed
                PropertyChanges { target: keyBackground; opacity: 0.75 }
                PropertyChanges { target: keyText; opacity: 0.5 }
                PropertyChanges { target: keySmallText; opacity: 0.5 }
            },
            State {
                name: "disabled"
                when: !control.enabled
                PropertyChanges { target: keyBackground; opacity: 0.75 }
                PropertyChanges { target: keyText; opacity: 0.05 }
                PropertyChanges { target: keySmallText; opacity: 0.05 }
            }
        ]
    }

    backspaceKeyPanel: IconKeyPanel { keyStyle: currentStyle; iconSource: "images/backspace.svg"; iconWidth: 159; iconHeight: 88 }
    languageKeyPanel: IconKeyPanel {
        keyStyle: currentStyle
        iconSource: "images/globe.svg"
        iconWidth: 144
        iconHeight: 144
        pressedContentOpacity: 0.75
    }
    hideKeyPanel: IconKeyPanel { keyStyle: currentStyle; iconSource: "images/hidekeyboard.svg"; iconWidth: 144; iconHeight: 127 }

    enterKeyPanel: KeyPanel {
        id: enterKeyPanel
        readonly property bool showsText: control.actionId === EnterKeyAction.None && control.displayText !== ""
        Rectangle {
            id: enterKeyBackground
            radius: 5
            color: currentStyle.keyBackground
            anchors.fill: enterKeyPanel
            anchors.margins: currentStyle.keyBackgroundMargin
            Image {
                id: enterKeyIcon
                objectName: "enterKeyIcon"
                visible: !enterKeyPanel.showsText
                anchors.centerIn: parent
                smooth: false
                readonly property bool isCheck: [EnterKeyAction.Go, EnterKeyAction.Send,
                                                 EnterKeyAction.Next, EnterKeyAction.Done].indexOf(control.actionId) !== -1
                readonly property bool isSearch: control.actionId === EnterKeyAction.Search
                sourceSize.width: (isCheck ? 170 : isSearch ? 148 : 211) * currentStyle.keyIconScale
                sourceSize.height: (isCheck ? 119 : isSearch ? 148 : 80) * currentStyle.keyIconScale
                source: isCheck ? "images/check.svg" : isSearch ? "images/search.svg" : "images/enter.svg"
            }
            Text {
                id: enterKeyText
                objectName: "enterKeyText"
                visible: enterKeyPanel.showsText
                text: control.displayText
                color: currentStyle.highlight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                anchors.fill: parent
                anchors.margins: Math.round(42 * currentStyle.scaleHint)
                fontSizeMode: Text.HorizontalFit
                font.family: currentStyle.fontFamily
                font.pixelSize: currentStyle.smallFontSize
                font.capitalization: Font.AllUppercase
            }
        }
        states: [
            State {
                name: "pressed"
                when: control.pressed
                PropertyChanges { target: enterKeyBackground; opacity: 0.80 }
                PropertyChanges { target: enterKeyIcon; opacity: 0.6 }
                PropertyChanges { target: enterKeyText; opacity: 0.6 }
            },
            State {
                name: "disabled"
                when: !control.enabled
                PropertyChanges { target: enterKeyBackground; opacity: 0.8 }
                PropertyChanges { target: enterKeyIcon; opacity: 0.2 }
                PropertyChanges { target: enterKeyText; opacity: 0.05 }
            }
        ]
    }

    shiftKeyPanel: KeyPanel {
        id: shiftKeyPanel
        Rectangle {
            id: shiftKeyBackground
            objectName: "shiftKeyBackground"
            radius: 5
            color: InputContext.capsLockActive ? currentStyle.highlight : currentStyle.keyBackground
            anchors.fill: shiftKeyPanel
            anchors.margins: currentStyle.keyBackgroundMargin
            Image {
                id: shiftKeyIcon
                objectName: "shiftKeyIcon"
                anchors.centerIn: parent
                smooth: false
                sourceSize.width: 144 * currentStyle.keyIconScale
                sourceSize.height: 134 * currentStyle.keyIconScale
                source: InputContext.capsLockActive ? "images/shift-c5d6b6.svg"
                                                    : InputContext.shiftActive ? "images/shift-80c342.svg"
                                                                               : "images/shift-868482.svg"
            }
        }
        states: [
            State {
                name: "pressed"
                when: control.pressed
                PropertyChanges { target: shiftKeyBackground; opacity: 0.80 }
                PropertyChanges { target: shiftKeyIcon; opacity: 0.6 }
            },
            State {
                name: "disabled"
                when: !control.enabled
                PropertyChanges { target: shiftKeyBackground; opacity: 0.8 }
                PropertyChanges { target: shiftKeyIcon; opacity: 0.2 }
            }
        ]
    }

    spaceKeyPanel: KeyPanel {
        id: spaceKeyPanel
        Rectangle {
            id: spaceKeyBackground
            radius: 5
            color: currentStyle.characterKeyBackground
            anchors.fill: spaceKeyPanel
            anchors.margins: currentStyle.keyBackgroundMargin
            Text {
                anchors.centerIn: parent
                color: currentStyle.keyBackground
                font.family: currentStyle.fontFamily
                font.pixelSize: currentStyle.regularFontSize
                text: Qt.locale(InputContext.locale).nativeLanguageName
            }
        }
        states: [
            State {
                name: "pressed"
                when: control.pressed
                PropertyChanges { target: spaceKeyBackground; opacity: 0.80 }
            },
            State {
                name: "disabled"
                when: !control.enabled
                PropertyChanges { target: spaceKeyBackground; opacity: 0.8 }
            }
        ]
    }

    symbolKeyPanel: TextKeyPanel { keyStyle: currentStyle }
    modeKeyPanel: TextKeyPanel { keyStyle: currentStyle; modeIndicator: true }

    handwritingKeyPanel: IconKeyPanel {
        keyStyle: currentStyle
        iconSource: typeof keyboard !== "undefined" && keyboard.handwritingMode ? "images/textmode.svg"
                                                                                : "images/handwriting.svg"
        iconWidth: iconSource === "images/textmode.svg" ? 124 : 156
        iconHeight: iconSource === "images/textmode.svg" ? 96 : 104
    }

    characterPreviewMargin: 0
    characterPreviewDelegate: Item {
        property string text
        Rectangle {
            anchors.fill: parent
            color: currentStyle.keyBackground
            radius: 5
            Text {
                anchors.fill: parent
                anchors.margins: Math.round(48 * currentStyle.scaleHint)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                color: currentStyle.keyText
                font.family: currentStyle.fontFamily
                font.pixelSize: currentStyle.largeFontSize
                text: parent.parent.text
            }
        }
    }

    alternateKeysListItemWidth: 153 * scaleHint
    alternateKeysListItemHeight: 200 * scaleHint
    alternateKeysListDelegate: Item {
        id: alternateKeysListItem
        width: currentStyle.alternateKeysListItemWidth
        height: currentStyle.alternateKeysListItemHeight
        Text {
            anchors.centerIn: parent
            text: model.text
            color: alternateKeysListItem.ListView.isCurrentItem ? currentStyle.highlight : currentStyle.keyText
            font.family: currentStyle.fontFamily
            font.pixelSize: currentStyle.largeFontSize
        }
    }
    alternateKeysListHighlight: Rectangle { color: currentStyle.keyBackground; radius: 5 }
    alternateKeysListBackground: Rectangle { color: currentStyle.characterKeyBackground; radius: 5 }

    selectionListHeight: 200 * scaleHint
    selectionListDelegate: SelectionListItem {
        id: selectionListItem
        width: Math.round(selectionListLabel.width + selectionListLabel.anchors.leftMargin * 2)
        Text {
            id: selectionListLabel
            anchors.left: parent.left
            anchors.leftMargin: Math.round((currentStyle.compactSelectionList ? 50 : 140) * currentStyle.scaleHint)
            anchors.verticalCenter: parent.verticalCenter
            text: decorateText(display, wordCompletionLength)
            color: selectionListItem.ListView.isCurrentItem ? currentStyle.highlight : currentStyle.keyText
            textFormat: Text.StyledText
            font.family: currentStyle.fontFamily
            font.pixelSize: currentStyle.regularFontSize
            // The completed part of the word is underlined.
            function decorateText(text, completionLength) {
                if (completionLength > 0)
                    return text.slice(0, -completionLength) + "<u>" + text.slice(-completionLength) + "</u>"
                return text
            }
        }
        Rectangle {
            anchors.right: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 4 * currentStyle.scaleHint
            height: 145 * currentStyle.scaleHint
            color: design.colors.black
        }
    }
    selectionListBackground: Rectangle { color: currentStyle.characterKeyBackground }
    selectionListAdd: Transition { }
    selectionListRemove: Transition { }

    navigationHighlight: Rectangle {
        color: "transparent"
        border.color: currentStyle.highlight
        border.width: 5
    }

    traceInputKeyPanelDelegate: TraceInputKeyPanel {
        id: traceInputKeyPanel
        traceMargins: currentStyle.keyBackgroundMargin
        Rectangle {
            id: traceInputKeyPanelBackground
            radius: 5
            color: currentStyle.characterKeyBackground
            anchors.fill: traceInputKeyPanel
            anchors.margins: currentStyle.keyBackgroundMargin
            Text {
                id: hwrInputModeIndicator
                visible: control.patternRecognitionMode === InputEngine.PatternRecognitionMode.Handwriting
                text: InputContext.inputEngine.inputMode === InputEngine.InputMode.Latin ? "Abc" : "123"
                color: currentStyle.keyText
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: currentStyle.keyContentMargin
                font.family: currentStyle.fontFamily
                font.pixelSize: currentStyle.regularFontSize
                font.capitalization: InputContext.capsLockActive ? Font.AllUppercase
                                                                 : InputContext.shiftActive ? Font.MixedCase
                                                                                            : Font.AllLowercase
            }
        }
        Canvas {
            id: traceInputKeyGuideLines
            anchors.fill: traceInputKeyPanelBackground
            opacity: 0.1
            onPaint: {
                var ctx = getContext("2d")
                ctx.lineWidth = 1
                ctx.strokeStyle = Qt.rgba(1, 1, 1)
                ctx.clearRect(0, 0, width, height)
                var i
                if (control.horizontalRulers) {
                    for (i = 0; i < control.horizontalRulers.length; i++) {
                        ctx.beginPath()
                        ctx.moveTo(0, control.horizontalRulers[i])
                        ctx.lineTo(width, control.horizontalRulers[i])
                        ctx.stroke()
                    }
                }
                if (control.verticalRulers) {
                    for (i = 0; i < control.verticalRulers.length; i++) {
                        ctx.beginPath()
                        ctx.moveTo(control.verticalRulers[i], 0)
                        ctx.lineTo(control.verticalRulers[i], height)
                        ctx.stroke()
                    }
                }
            }
        }
    }

    traceCanvasDelegate: TraceCanvas {
        id: traceCanvas
        onAvailableChanged: {
            if (!available)
                return
            var ctx = getContext("2d")
            if (parent.canvasType === "fullscreen") {
                ctx.lineWidth = 10
                ctx.strokeStyle = Qt.rgba(0, 0, 0)
            } else {
                ctx.lineWidth = 10 * currentStyle.scaleHint
                ctx.strokeStyle = Qt.rgba(1, 1, 1)
            }
            ctx.lineCap = "round"
            ctx.fillStyle = ctx.strokeStyle
        }
        autoDestroyDelay: 800
        onTraceChanged: if (trace === null) opacity = 0
    }

    popupListDelegate: SelectionListItem {
        id: popupListItem
        property real cursorAnchor: popupListLabel.x + popupListLabel.width
        width: popupListLabel.width + popupListLabel.anchors.leftMargin * 2
        height: popupListLabel.height + popupListLabel.anchors.topMargin * 2
        Text {
            id: popupListLabel
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: popupListLabel.height / 2
            anchors.topMargin: popupListLabel.height / 3
            text: decorateText(display, wordCompletionLength)
            color: popupListItem.ListView.isCurrentItem ? design.colors.black : currentStyle.keyText
            textFormat: Text.StyledText
            font.family: currentStyle.fontFamily
            font.pixelSize: Qt.inputMethod.cursorRectangle.height * 0.8
            function decorateText(text, completionLength) {
                if (completionLength > 0)
                    return text.slice(0, -completionLength) + "<u>" + text.slice(-completionLength) + "</u>"
                return text
            }
        }
    }
    popupListBackground: Item {
        Rectangle {
            width: parent.width
            height: parent.height
            color: "white"
            border.width: 1
            border.color: currentStyle.keyBackground
        }
    }
    popupListAdd: Transition { }
    popupListRemove: Transition { }

    selectionHandle: Image {
        sourceSize.width: 20
        source: "images/selectionhandle-bottom.svg"
    }
}
