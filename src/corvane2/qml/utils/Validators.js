.pragma library

// Names: no leading white space and none of the characters < > ' " / ; : & ( ) # @ * ^ ! + $ ` %.
var specialCharacters = /^[^\s][^<>'"/;:&()#@*^!+$`%]*$/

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
