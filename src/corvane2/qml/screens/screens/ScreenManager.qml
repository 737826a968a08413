import QtQuick 2.15
import screenresources 1.0
import utils 1.0
import "MessageBox.js" as MessageBox

// Creates, caches, shows and closes the screens of the page stack by key. While a message box
// is on top, new screens and closes wait until the operator has answered it.
QtObject {
    id: manager

    property var _screens: ({})
    property Item _stackView: null
    property var _postponedScreensQueue: []
    property int _postponedCloseScreen: 0
    property Item _lastScreen: null
    property bool _lastClosed: false
    property var hidePreviousScreen: null
    property string ongoingScreenKey: ""

    property var _delayed: null
    readonly property Timer delayTimer: Timer {
        interval: 50
        repeat: false
        onTriggered: {
            var request = manager._delayed
            manager._delayed = null
            if (request)
                manager.show(request.key, request.args)
            if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
                waitingBox_Main.visible = false
        }
    }

    signal hideFullScreen()
    signal screenEntered(Item screen)

    function init(stackView) {
        _stackView = stackView
        _lastClosed = false
        _lastScreen = null
    }

    property Translator _texts: Translator {
        translationClassName: "Tavrin.Merivane.App.ScreenManager"
    }

    function show(key, args) {
        var screen = _show(key, args)
        if (screen && screen.cacheable)
            _screens[key] = screen
        return screen
    }

    function delayedShow(key, args) {
        _delayed = { key: key, args: args }
        delayTimer.restart()
    }

    function close(invokedFromMessageBox) {
        var top = _stackView ? _stackView.top() : null
        if (!top || _stackView.depth <= 1 || top.isLocked()) {
            console.warn("ScreenManager - cannot close current screen: " + top)
            return
        }
        _close(invokedFromMessageBox === true)
        _enter(_stackView.top())
    }

    // Closes that screen wherever it lies on the stack: on top as close() does; below others (a
    // message box that came meanwhile) it leaves the stack from beneath them, and they stay.
    function closeScreen(screen) {
        if (!_stackView || !screen || _stackView._stack.indexOf(screen) < 0)
            return
        if (_stackView.top() === screen) {
            close(false)
            return
        }
        if (screen === _stackView.get(0) || screen.isLocked()) {
            console.warn("ScreenManager - cannot close screen: " + screen)
            return
        }
        _finish(screen)
    }

    function closeAllExceptTopAndBottom() {
        if (!_stackView || _stackView.depth < 3)
            return
        var top = _stackView.top()
        _stackView.remove(top)
        while (_stackView.depth > 1)
            _finish(_stackView.top())
        _stackView.push(top)
        if (!top.visible)
            _enter(top)
    }

    function clearCache() {
        for (var key in _screens) {
            var screen = _screens[key]
            if (screen && (!_stackView || _stackView._stack.indexOf(screen) < 0)) {
                delete _screens[key]
                screen.destroy()
            }
        }
    }

    function emitEnterScreen() {
        if (_stackView && _stackView.top())
            screenEntered(_stackView.top())
    }

    // The screen of that key on the stack, or null.
    function findScreen(key) {
        return _stackView ? _stackView.find(function(screen) { return screen._key === key }) : null
    }

    function currentItemName() {
        return _topKey()
    }
    function previousItemName() {
        var below = _stackView ? _stackView.get(_stackView.depth - 2) : null
        return below ? below._key : ""
    }
    function topScreenKey() {
        return _topKey()
    }

    function _topKey() {
        var top = _stackView ? _stackView.top() : null
        return top ? top._key : ""
    }

    function _show(key, args) {
        if (_topKey() === "MessageBox") {
            _postponedScreensQueue = _postponedScreensQueue.concat([{ key: key, args: args }])
            return undefined
        }
        // Also for a show that waited behind a message box: the stack may have changed meanwhile,
        // and a screen must never lie on it twice.
        var onStack = _stackView.find(function(item) { return item._key === key })
        if (onStack) {
            console.log("ScreenManager - pageStack contains screen: " + key)
            if (onStack === _stackView.get(0))
                return _showBottom(onStack, args)
            _takeOut(onStack)
        }
        hideFullScreen()
        var screen = _screens[key]
        if (screen) {
            _renew(screen, args)
        } else {
            screen = _add(key, args)
        }
        if (!screen)
            return undefined
        ongoingScreenKey = key
        var top = _stackView.top()
        if (top) {
            if (top.autoCloseOnLeave) {
                _close(false)
            } else if (!hidePreviousScreen || hidePreviousScreen(screen)) {
                _leave(top)
            }
        }
        screen.init()
        _enter(screen)
        _stackView.push(screen)
        screen.shown()
        return screen
    }

    function _renew(screen, args) {
        if (args) {
            for (var name in args) {
                if (args.hasOwnProperty(name))
                    screen[name] = args[name]
            }
        }
        screen.result = undefined
    }

    // The bottom screen (home) never leaves the stack: asked for again, the screens above it
    // close, down to a locked one or a message box a closing screen raised. Gives the home
    // screen only when it ends on top.
    function _showBottom(bottom, args) {
        hideFullScreen()
        while (_stackView.depth > 1 && !_stackView.top().isLocked() && _topKey() !== "MessageBox") {
            var before = _stackView.depth
            _close(false)
            if (_stackView.depth >= before)
                break
        }
        var top = _stackView.top()
        if (top === bottom)
            _renew(bottom, args)
        _enter(top)
        return top === bottom ? bottom : undefined
    }

    function _add(key, args) {
        if (!key) {
            console.log("ScreenManager _add error: Empty key!")
            return null
        }
        if (!Resources.exists(key)) {
            console.log("ScreenManager _add error: Invalid key: " + key)
            _tellCannotOpen(key)
            return null
        }
        var component = Qt.createComponent(Resources.get(key))
        if (component.status !== Component.Ready) {
            console.log("ScreenManager _add error: component not ready! " + component.errorString())
            _tellCannotOpen(key)
            return null
        }
        var properties = {}
        if (args) {
            for (var name in args) {
                if (args.hasOwnProperty(name))
                    properties[name] = args[name]
            }
        }
        properties._key = key
        var screen = component.createObject(_stackView, properties)
        if (!screen) {
            console.log("ScreenManager _createObject error: cannot create object")
            _tellCannotOpen(key)
            return null
        }
        return screen
    }

    // A tap must never do nothing: the operator learns that the screen cannot open, and the
    // stack stays as it was. Without a message box screen there is nobody to tell.
    function _tellCannotOpen(key) {
        if (key === "MessageBox" || !Resources.exists("MessageBox"))
            return
        MessageBox.error(_texts.msg("MsgScreenNotAvailable",
                                    "This screen cannot be opened:\n%1").replace("%1", key),
                         _texts.msg("MsgScreenNotAvailableCaption", "Error"))
    }

    function _enter(screen) {
        if (!screen)
            return
        screenEntered(screen)
        screen.enter()
        ongoingScreenKey = screen._key
        screen.visible = true
    }

    function _leave(screen) {
        if (Qt.inputMethod.visible)
            Qt.inputMethod.hide()
        if (!_lastClosed && screen.rememberThisScreen)
            _lastScreen = screen
        _lastClosed = false
        screen.visible = false
        screen.leave()
    }

    function _close(invokedFromMessageBox) {
        var top = _stackView.top()
        if (top._key === "MessageBox") {
            if (!invokedFromMessageBox) {
                _postponedCloseScreen += 1
                return
            }
            _finish(top)
            // Closes counted behind a box that no screen waits behind go with it: kept, they
            // would close screens nobody asked to close at the answer of a later box.
            if (_postponedScreensQueue.length === 0)
                _postponedCloseScreen = 0
            if (_postponedScreensQueue.length > 0) {
                var next = _postponedScreensQueue[0]
                _postponedScreensQueue = _postponedScreensQueue.slice(1)
                while (_postponedCloseScreen > 0) {
                    _postponedCloseScreen -= 1
                    close(false)
                }
                var waitsAgain = _topKey() === "MessageBox"
                // A waiting screen that cannot open tells its caller, which would otherwise
                // wait for a close that never comes.
                if (!_show(next.key, next.args) && !waitsAgain && next.args
                        && typeof next.args.screenCallback === "function")
                    next.args.screenCallback(undefined, false)
            }
            return
        }
        if (top.rememberThisScreen)
            _lastScreen = top
        _finish(top)
    }

    // Pops the screen, leaves it, ends it, hands its result on and destroys it unless cached.
    function _finish(screen) {
        if (_stackView.top() === screen)
            _stackView.pop()
        else
            _stackView.remove(screen)
        _leave(screen)
        screen.deinit()
        _lastClosed = true
        if (screen.screenCallback)
            screen.screenCallback(screen.result)
        if (!screen.cacheable)
            _remove(screen)
    }

    function _remove(screen) {
        if (!screen._key) {
            console.log("ScreenManager _remove error: invalid key " + screen._key)
            return
        }
        if (_screens[screen._key] === screen)
            delete _screens[screen._key]
        screen.destroy()
    }

    // A screen asked for again while it lies on the stack leaves the stack first; below others
    // it stays cached, so the new request reuses it on top.
    function _takeOut(screen) {
        if (_stackView.top() === screen) {
            _finish(screen)
            _enter(_stackView.top())
            return
        }
        _stackView.remove(screen)
        screen.visible = false
        screen.leave()
        screen.deinit()
        if (!screen.cacheable)
            _remove(screen)
    }
}
