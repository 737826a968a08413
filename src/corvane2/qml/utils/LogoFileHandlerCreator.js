// Creates logo file handlers at run time, as children of the selection command.

var component = null

function createLogoFileHandler(path, parent) {
    if (component === null)
        component = Qt.createComponent("LogoFileHandler.qml")
    if (component.status === Component.Ready)
        return component.createObject(parent, { x: 0, y: 0, srcPath: path })
    console.log("ERROR, component not ready, status: " + component.status)
    component.statusChanged.connect(function() {
        if (component.status === Component.Ready)
            component.createObject(parent, { x: 0, y: 0, srcPath: path })
    })
    return undefined
}
