pragma Singleton
import QtQuick 2.15

// The layout grid of the device-side screens: 11 columns (0 to 10, the last one holds the right
// command panel) by 6 rows of square cells.
QtObject {
    readonly property real screenWidth: 1280
    readonly property real screenHeight: 800
    // The status bar's height.
    readonly property real topMargin: 97
    readonly property real bottomMargin: 13
    readonly property real horizontalMargin: 13
    readonly property real rasterSize: 114
    readonly property real slideAreaWidth: 1140

    readonly property bool _hd: typeof Velk !== "undefined" && Velk !== null
                                && Velk.uiHelper !== null && Velk.uiHelper.isVersionHd

    readonly property real videoScreenWidthSd: 768
    readonly property real videoScreenHeightSd: 576
    readonly property real videoScreenWidthHd: 1920
    readonly property real videoScreenHeightHd: 1080
    readonly property real videoScreenWidth: _hd ? videoScreenWidthHd : videoScreenWidthSd
    readonly property real videoScreenHeight: _hd ? videoScreenHeightHd : videoScreenHeightSd

    readonly property real videoContentWidthSd: 768
    readonly property real videoContentHeightSd: 576
    readonly property real videoContentWidthHd: 1024
    readonly property real videoContentHeightHd: 576
    readonly property real videoContentWidth: _hd ? videoContentWidthHd : videoContentWidthSd
    readonly property real videoContentHeight: _hd ? videoContentHeightHd : videoContentHeightSd

    readonly property real videoConvContentToSignal: _hd ? 1920 / 1024 : 1
    readonly property real videoConvSignalToContent: _hd ? 1024 / 1920 : 1
    readonly property real videoRatioHd: 1080 / 1920
    readonly property real videoRatioSd: 576 / 768
    readonly property real videoRatio: _hd ? videoRatioHd : videoRatioSd

    // The item whose origin is the grid's origin; the main window sets its page stack.
    property Item rootItem: null

    function calcWidth(n) {
        return n * rasterSize
    }
    function calcHeight(n) {
        return n * rasterSize
    }
    function calcRelativeX(n, item) {
        if (!rootItem || !item || !item.parent)
            return n * rasterSize
        return rootItem.mapToItem(item.parent, n * rasterSize, 0).x
    }
    function calcRelativeY(n, item) {
        if (!rootItem || !item || !item.parent)
            return n * rasterSize
        return rootItem.mapToItem(item.parent, 0, n * rasterSize).y
    }
}
