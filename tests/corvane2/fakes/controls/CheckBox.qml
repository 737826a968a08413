import QtQuick 2.15
import QtQuick.Controls 2.15 as Q

// Stands in for the shell's check box.
Q.CheckBox { }
