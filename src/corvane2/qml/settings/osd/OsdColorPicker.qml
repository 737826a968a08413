import QtQuick 2.15
import velk.controls 1.0

// The shell's colour picker with its title above the colours; each colour cell sets the title.
ColorPicker {
    id: picker
    property string title: ""
    headerDelegate: Text { text: picker.title; font.pixelSize: 16 }
}
