import QtQuick 2.15

// Spacings and paddings of screens.
QtObject {
    property var colors

    readonly property QtObject generic: QtObject {
        readonly property color backgroundColor: colors.backgroundDark
        readonly property int controlSpacing: 4
        // Gap beside the next-page arrow.
        readonly property int paddingArrowsNextPage: 10
        readonly property int listElementHeigh: 64
    }
    readonly property QtObject photoView: QtObject {
        readonly property int itemSpacing: 20
    }
    readonly property QtObject videoView: QtObject {
        readonly property int itemSpacing: 20
        readonly property int elementOffset: 10
        readonly property int elementSpacing: 80
        readonly property int sliderSize: 740
        readonly property int videotimeSize: 115
    }
    readonly property QtObject createFolder: QtObject {
        readonly property int leftPadding: 20
    }
    readonly property QtObject reportPreview: QtObject {
        readonly property int itemSpacing: 20
    }
    readonly property QtObject text: QtObject {
        readonly property int leftPadding: 20
        readonly property int rightPadding: 20
        readonly property int topPadding: 20
        readonly property int bottomPadding: 20
    }
    readonly property QtObject inputField: QtObject {
        readonly property int rowSpacing: 1
    }
    readonly property QtObject touchIcon: QtObject {
        readonly property int width: 64
        readonly property int height: 64
    }
    readonly property QtObject itemTextLine: QtObject {
        readonly property int width: 64
        readonly property int height: 64
    }
}
