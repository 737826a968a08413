pragma Singleton
import QtQuick 2.15

// The main window replaces the factory with one that makes model data accessors.
QtObject {
    property var createModelDataAccessor: function() { return null }
}
