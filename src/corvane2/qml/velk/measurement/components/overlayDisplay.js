.pragma library

// The overlay's free text, shown while a measurement screen is current. The model is handed in
// by the caller (null where there is no overlay, as on a desk).

function showOverlay(model, caption, value) {
    showOverlayWithTimeoutControl(model, caption + value, true)
}

function showOverlayWithTimeoutControl(model, text, timeoutDisabled) {
    if (!model || !model.freeText)
        return
    model.freeText.text = text
    model.freeText.visible = true
    model.freeText.timeoutDisabled = timeoutDisabled
}

function hideOverlay(model) {
    if (!model || !model.freeText)
        return
    model.freeText.visible = false
    model.freeText.text = ""
    model.freeText.timeoutDisabled = false
}
