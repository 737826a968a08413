pragma Singleton
import QtQuick 2.15

// The operation modes of the two-section point picker.
QtObject {
    readonly property int twoSections: 1
    readonly property int oneSection: 2
    readonly property int oneSectionAndValue: 4
}
