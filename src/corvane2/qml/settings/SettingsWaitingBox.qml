import QtQuick 2.15

// A message shown while the unit waits for the network; it closes with its OK button.
SettingsWarningBox {
    border.color: "#4080ff"
}
