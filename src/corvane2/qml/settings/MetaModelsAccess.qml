import QtQuick 2.15
import utils.contactmanagement 1.0

// The contact management's participant models, reached only where the database types exist.
QtObject {
    readonly property var models: MetaModels
}
