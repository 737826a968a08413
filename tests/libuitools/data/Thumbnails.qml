import QtQuick 2.15

Item {
    required property url jpeg
    required property url png
    readonly property bool ready: jpegImage.status === Image.Ready && pngImage.status === Image.Ready
    readonly property size jpegSize: Qt.size(jpegImage.implicitWidth, jpegImage.implicitHeight)
    readonly property size pngSize: Qt.size(pngImage.implicitWidth, pngImage.implicitHeight)
    width: 100
    height: 100

    Image { id: jpegImage; asynchronous: true; source: "image://PhotoThumbnailImageProvider/" + jpeg }
    Image { id: pngImage; asynchronous: true; source: "image://PhotoThumbnailImageProvider/" + png }
}
