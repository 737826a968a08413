import QtQuick 2.15
import velk.controls 1.0

// The monitor's frame in the program: home, menu and back on the right.
CommandPanelBase {
}
