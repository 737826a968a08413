import QtQuick 2.15

// Stands in for the shell's raster: the video picture and its displayed size.
QtObject {
    property int videoScreenWidth: 1920
    property int videoScreenHeight: 1080
    property int videoContentWidth: 960
    property int videoContentHeight: 540
}
