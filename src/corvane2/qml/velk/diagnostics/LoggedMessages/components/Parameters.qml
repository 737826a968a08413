import QtQuick 2.15

// Sizes of the logged messages table.
QtObject {
    readonly property QtObject tableLogMsg: QtObject {
        readonly property QtObject header: QtObject {
            readonly property int height: 64
            readonly property string fontFamily: typeof font_SemiBold !== "undefined"
                                                 ? font_SemiBold.name : ""
            readonly property int fontSize: design.misc.listViewHeader.fontSize
            readonly property int padding: 20
            readonly property int spacing: 20
            readonly property int widthCategory: 114
            readonly property int widthType: 114
            readonly property int widthTimeStamp: 200
            readonly property int widthBody: 500
            readonly property int topMargin: 25
        }
        readonly property QtObject item: QtObject {
            readonly property int height: 64
            readonly property string fontFamily: typeof font_Regular !== "undefined"
                                                 ? font_Regular.name : ""
            readonly property int fontSize: design.misc.listViewHeader.titleFontSize
            readonly property int padding: 20
            readonly property int spacing: 20
            readonly property int widthCategory: 114
            readonly property int widthType: 114
            readonly property int widthTimeStamp: 200
            readonly property int widthBody: 500
            readonly property int topMargin: 0
        }
    }
}
