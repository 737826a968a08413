import QtQuick 2.15
import screens.screens 1.0

// A file dialog whose file is damaged on the unit: it does not build, so it never opens.
ScreenBase {
    NoSuchDialogPart { }
}
