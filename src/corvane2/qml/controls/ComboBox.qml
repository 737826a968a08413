import QtQuick 2.15

// Drop-down list that opens in place; works over arrays, QML list models, network-style
// models (itemFromRow/activeRow) and item models (through a model data accessor).
FocusScope {
    id: root

    property string text
    // Shown in the caption while nothing is chosen.
    property string placeholderText
    property string textRole
    property bool editable: false
    property bool readOnly: false
    property int currentIndex: -1
    property bool mandatory: false
    property var model
    property real captionHeight: design.controls.comboBox.height
    property int inputMethodHints: Qt.ImhNone
    property int maximumLength: 32767
    property bool shouldCollapse: true
    readonly property bool isExpanded: state === "StateExpanded"
    readonly property real expandedHeight: captionHeight
                                           + _style.item.height * count
                                           + design.controls.listView.itemSpacing * Math.max(0, count - 1)
                                           + 2 * _style.dropdown.border.width
    readonly property int count: repeater.count

    signal expanded()
    signal collapsed()
    signal itemSelected(int index, var modelItem)

    readonly property QtObject _style: design.controls.comboBox
    // "array", "listModel", "network", "item" or "" without a model.
    property string _kind: ""
    property var _accessor: null
    property bool _itemsCreated: false
    property bool _guard: false

    function expand() {
        _itemsCreated = true
        state = "StateExpanded"
        expanded()
    }
    function collapse() {
        state = ""
        collapsed()
    }
    function find(str) {
        if (model === undefined || model === null)
            return -1
        if (_kind === "array")
            return _indexOfText(str)
        if (_kind === "network")
            return model.activeRow
        return -1
    }

    function _decideKind() {
        if (model === undefined || model === null)
            _kind = ""
        else if (Array.isArray(model))
            _kind = "array"
        else if (typeof model.get === "function")
            _kind = "listModel"
        else if (typeof model.itemFromRow === "function")
            _kind = "network"
        else
            _kind = "item"
        if (_accessor) {
            _accessor.destroy()
            _accessor = null
        }
        if (textRole !== "" && (_kind === "network" || _kind === "item")) {
            _accessor = UiControlsPlugin.createModelDataAccessor()
            if (_accessor)
                _accessor.model = model
        }
    }

    function _field(item) {
        if (item === undefined || item === null)
            return ""
        if (textRole !== "" && typeof item === "object")
            return item[textRole] === undefined || item[textRole] === null ? "" : item[textRole]
        return item
    }

    // Array entries are the texts themselves, or objects whose text role holds them.
    function _indexOfText(value) {
        for (var i = 0; i < model.length; ++i) {
            if (String(_field(model[i])) === String(value))
                return i
        }
        return -1
    }

    function _setCaption(value) {
        _guard = true
        text = value
        captionInput.text = value
        _guard = false
    }

    // Rule 2: the caption follows the index and the model.
    function _readCaption() {
        if (_guard)
            return
        var value = ""
        if (_accessor) {
            value = _accessor.data(currentIndex, 0, textRole)
        } else if (model !== undefined && model !== null && currentIndex !== -1) {
            if (_kind === "array")
                value = _field(model[currentIndex])
            else if (_kind === "listModel")
                value = currentIndex < model.count ? model.get(currentIndex)[textRole] : undefined
            else if (_kind === "network")
                value = _field(model.itemFromRow(currentIndex))
            else
                console.warn("Unknown model type.")
        }
        _setCaption(value === undefined || value === null ? "" : String(value))
    }

    // Rule 1: a text from outside or typed picks or appends its array entry.
    function _takeText(value) {
        if (_kind !== "array")
            return
        var index = _indexOfText(value)
        _guard = true
        if (index < 0 && value !== "") {
            var copy = model.slice()
            copy.push(value)
            model = copy
            index = copy.length - 1
        }
        text = value
        captionInput.text = value
        currentIndex = index
        _guard = false
    }

    height: isExpanded ? expandedHeight : captionHeight
    implicitHeight: height

    onModelChanged: {
        _decideKind()
        _readCaption()
    }
    onTextRoleChanged: _decideKind()
    onCurrentIndexChanged: _readCaption()
    onTextChanged: {
        if (!_guard)
            _takeText(text)
    }
    Component.onCompleted: {
        _decideKind()
        // Without a text the index given is kept: taking the empty text would clear it.
        if (text !== "")
            _takeText(text)
        else
            _readCaption()
    }

    Rectangle {
        id: caption
        objectName: "caption"
        width: parent.width
        height: root.captionHeight
        color: root.mandatory ? root._style.caption.backgroundColor.mandatory
                              : !root.enabled ? root._style.caption.backgroundColor.disabled
                                              : root.activeFocus ? root._style.caption.backgroundColor.active
                                                                 : root.isExpanded ? root._style.caption.backgroundColor.expanded
                                                                                   : root.focus ? root._style.caption.backgroundColor.inactive
                                                                                                : root._style.caption.backgroundColor.normal
        border.color: root._style.caption.border.color
        border.width: root._style.caption.border.width

        readonly property color textColor: !root.enabled ? root._style.caption.textColor.disabled
                                                         : root.activeFocus ? root._style.caption.textColor.active
                                                                            : root.isExpanded ? root._style.caption.textColor.expanded
                                                                                              : root.focus ? root._style.caption.textColor.inactive
                                                                                                           : root._style.caption.textColor.normal

        MouseArea {
            objectName: "captionArea"
            anchors.fill: parent
            enabled: !root.editable && !root.readOnly
            onClicked: root.isExpanded ? root.collapse() : root.expand()
        }

        Label {
            id: captionLabel
            objectName: "captionLabel"
            visible: !root.editable || root.readOnly
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: arrow.left
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: root.text !== "" ? root.text : root.placeholderText
            font.pixelSize: root._style.item.fontSize
            color: caption.textColor
        }
        TextInput {
            id: captionInput
            objectName: "captionInput"
            visible: root.editable && !root.readOnly
            enabled: visible
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: arrow.left
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            // Level with the arrow, in the label's font, as the caption of a closed list shows it.
            verticalAlignment: TextInput.AlignVCenter
            font.family: font_Regular.name
            font.pixelSize: root._style.item.fontSize
            color: caption.textColor
            inputMethodHints: root.inputMethodHints
            maximumLength: root.maximumLength
            // The first tap opens the list, a second one starts typing.
            activeFocusOnPress: root.isExpanded
            // Giving the focus up is no end of typing: it must not close the list it opened.
            property bool _yielding: false
            onActiveFocusChanged: {
                if (!activeFocus)
                    return
                if (!root.isExpanded) {
                    Qt.callLater(function() {
                        captionInput._yielding = true
                        captionInput.focus = false
                        captionInput._yielding = false
                    })
                    root.expand()
                } else {
                    root.expanded()
                }
            }
            MouseArea {
                objectName: "captionOpenArea"
                anchors.fill: parent
                enabled: !root.isExpanded
                onClicked: root.expand()
            }
            onEditingFinished: {
                if (_yielding)
                    return
                root._takeText(text)
                if (root.isExpanded)
                    root.collapse()
            }
        }
        Image {
            id: arrow
            objectName: "arrow"
            visible: !root.readOnly
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? implicitWidth : 0
            source: root.isExpanded ? root._style.arrow.close : root._style.arrow.open
            MouseArea {
                objectName: "arrowArea"
                anchors.fill: parent
                anchors.margins: -10
                enabled: root.editable && !root.readOnly
                onClicked: root.isExpanded ? root.collapse() : root.expand()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: root._style.item.separator.height
            color: design.misc.listItem.separator.color
            visible: root.isExpanded
        }
    }

    Rectangle {
        id: dropdown
        objectName: "dropdown"
        anchors.top: caption.bottom
        width: parent.width
        height: column.height + 2 * border.width
        color: root._style.dropdown.backgroundColor
        border.color: root._style.dropdown.border.color
        border.width: root._style.dropdown.border.width
        opacity: root.isExpanded ? 1 : 0
        enabled: root.isExpanded
        visible: root._itemsCreated

        // Rows placed by index, so they are in place before the next frame.
        Item {
            id: column
            readonly property real spacing: design.controls.listView.itemSpacing
            x: dropdown.border.width
            y: dropdown.border.width
            width: parent.width - 2 * dropdown.border.width
            height: repeater.count > 0 ? repeater.count * root._style.item.height
                                         + (repeater.count - 1) * spacing : 0
            Repeater {
                id: repeater
                model: root._itemsCreated ? root.model : undefined
                ComboBoxItem {
                    objectName: "comboItem" + index
                    y: index * (root._style.item.height + column.spacing)
                    width: column.width
                    mandatory: root.mandatory
                    current: index === root.currentIndex
                    separatorVisible: index < repeater.count - 1
                    text: {
                        var value
                        if (root.textRole === "")
                            value = typeof modelData !== "undefined" ? modelData : ""
                        else if (root._kind === "array")
                            value = modelData ? modelData[root.textRole] : ""
                        else
                            value = model[root.textRole]
                        return value === undefined || value === null ? "" : String(value)
                    }
                    onClicked: {
                        if (root.shouldCollapse)
                            root.collapse()
                        if (index === root.currentIndex)
                            return
                        if (root._kind !== "listModel") {
                            var item = root._kind === "array" ? modelData
                                                              : root._kind === "network" ? root.model.itemFromRow(index)
                                                                                         : undefined
                            root.itemSelected(index, item)
                        }
                        root.currentIndex = index
                    }
                }
            }
        }
    }

    states: State { name: "StateExpanded" }
}
