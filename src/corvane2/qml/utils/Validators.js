.pragma library

// Names: no leading white space and none of the characters < > ' " / ; : & ( ) # @ * ^ ! + $ ` %.
var specialCharacters = /^[^\s][^<>'"/;:&()#@*^!+$`%]*$/

// Names of the camera and overlay profiles, the rule of their files: 1 to 54 characters, no
// separator, no leading dot, no "..", no control character.
var profileName = /^(?!\.)(?![\s\S]*\.\.)[^\/\\\x00-\x1f\x7f-\x9f]{1,54}$/

function isProfileName(name) {
    return typeof name === "string" && profileName.test(name)
}

// A number as the operator types it: an optional sign and digits with "." or "," as the decimal
// mark (the inputs' validators take both). Anything else, also an exponent or "Infinity", is NaN:
// Number() would read "2,5" as NaN and "" as 0.
function typedNumber(value) {
    if (value === undefined || value === null)
        return NaN
    var text = String(value).trim()
    if (!/^[-+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$/.test(text))
        return NaN
    return Number(text.replace(",", "."))
}
