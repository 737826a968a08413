import QtQuick 2.15

// The plain stack of screen items, bottom first. The bottom item always stays.
FocusScope {
    property var _stack: []
    readonly property Item currentItem: _stack.length > 0 ? _stack[_stack.length - 1] : null
    readonly property int depth: _stack.length

    function push(item) {
        _stack = _stack.concat([item])
        return item
    }
    function pop() {
        if (_stack.length <= 1)
            return null
        var item = _stack[_stack.length - 1]
        _stack = _stack.slice(0, _stack.length - 1)
        return item
    }
    // Takes one item out wherever it lies; false when it is not on the stack.
    function remove(item) {
        var index = _stack.indexOf(item)
        if (index < 0)
            return false
        var copy = _stack.slice()
        copy.splice(index, 1)
        _stack = copy
        return true
    }
    function find(func) {
        for (var i = 0; i < _stack.length; ++i) {
            if (func(_stack[i]))
                return _stack[i]
        }
        return null
    }
    function get(index) {
        return index >= 0 && index < _stack.length ? _stack[index] : null
    }
    function top() {
        return currentItem
    }
    function length() {
        return _stack.length
    }
}
