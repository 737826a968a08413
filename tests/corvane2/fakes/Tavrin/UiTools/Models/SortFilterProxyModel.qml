import QtQuick 2.15

// Stands in for the UI tools' filtering proxy: rows of the source whose role value, as text,
// matches the filter. The source is the overlay element list or another proxy.
QtObject {
    id: proxy

    property var sourceModel: null
    property string filterRoleName: ""
    property string filterFixedString: ""
    property var filterRegExp: null
    property string filterWildcard: ""
    property bool caseSensitiveFilter: true
    property var rows: []
    readonly property int count: rows.length

    signal modelReset()

    // The element list's roles; the type role's enumerators by value.
    readonly property var listRoles: ({ "display": 0, "index": 256, "type": 257,
                                         "columnBound": 258, "staticId": 259, "tDirKey": 260 })
    readonly property var typeNames: ({ 0: "StaticText", 1: "SystemText", 2: "FreePicture",
                                         3: "InspText", 4: "FreeText", 6: "InspStaticText",
                                         7: "Invalid" })

    function sourceCount() {
        if (!sourceModel)
            return 0
        return sourceModel.count !== undefined ? sourceModel.count : sourceModel.rowCount()
    }

    function sourceData(row, roleName) {
        if (sourceModel.mapToSource !== undefined)
            return sourceModel.data(row, roleName)
        var index = sourceModel.index(row, 0)
        // The type role's enumerator reaches JavaScript through the element's own property.
        if (roleName === "type")
            return typeNames[sourceModel.data(index, listRoles.display).type]
        return sourceModel.data(index, listRoles[roleName])
    }

    function accepts(value) {
        var text = value === undefined || value === null ? "" : String(value)
        if (filterRegExp)
            return new RegExp(filterRegExp.source, caseSensitiveFilter ? "" : "i").test(text)
        if (filterWildcard.length > 0) {
            var pattern = "^" + filterWildcard.replace(/[.+^${}()|[\]\\]/g, "\\$&")
                                              .replace(/\*/g, ".*").replace(/\?/g, ".") + "$"
            return new RegExp(pattern, caseSensitiveFilter ? "" : "i").test(text)
        }
        if (filterFixedString.length > 0)
            return caseSensitiveFilter ? text === filterFixedString
                                       : text.toLowerCase() === filterFixedString.toLowerCase()
        return true
    }

    function refresh() {
        var accepted = []
        for (var row = 0; row < sourceCount(); ++row) {
            if (filterRoleName.length === 0 || accepts(sourceData(row, filterRoleName)))
                accepted.push(row)
        }
        rows = accepted
        modelReset()
    }

    function rowCount() { return rows.length }
    function mapToSource(row) { return row >= 0 && row < rows.length ? rows[row] : -1 }
    function data(row, roleName) { return sourceData(mapToSource(row), roleName) }

    // A proxy over a proxy follows its rows.
    readonly property var sourceRows: sourceModel && sourceModel.rows !== undefined ? sourceModel.rows
                                                                                     : null
    onSourceRowsChanged: refresh()
    onSourceModelChanged: refresh()
    onFilterRoleNameChanged: refresh()
    onFilterRegExpChanged: refresh()
    onFilterWildcardChanged: refresh()
    onFilterFixedStringChanged: refresh()
    onCaseSensitiveFilterChanged: refresh()

    property Connections sourceSignals: Connections {
        target: proxy.sourceModel
        ignoreUnknownSignals: true
        function onRowsInserted() { proxy.refresh() }
        function onRowsRemoved() { proxy.refresh() }
        function onModelReset() { proxy.refresh() }
    }
}
