.pragma library

// What the link button of a form row does for its column, and the texts it hands on.

var nodeColumns = ["OBJ_FromNode_REF", "OBJ_ToNode_REF", "OBJ_FromNode_REF.OBJ_AssetNumber",
                   "OBJ_ToNode_REF.OBJ_AssetNumber"]
var addressColumns = ["OBJ_Street", "OBJ_City", "OBJ_Country"]

// "diameter", "node", "address", or empty for a column the button does not serve.
function kindOf(column) {
    if (column === "OBJ_Size1")
        return "diameter"
    if (nodeColumns.indexOf(column) >= 0)
        return "node"
    if (addressColumns.indexOf(column) >= 0)
        return "address"
    return ""
}

// The node forms of a pipe show its size without a measurement.
function diameterShown(viewName) {
    return viewName !== "upstreamNode" && viewName !== "downstreamNode"
}

function targetNodeColumn(column) {
    return column === "OBJ_FromNode_REF" || column === "OBJ_FromNode_REF.OBJ_AssetNumber"
            ? "OBJ_FromNode_REF" : "OBJ_ToNode_REF"
}

// The values of a WKT point in the order X, Y, Z, M; empty for anything else.
function wktValues(wkt) {
    var text = wkt === undefined || wkt === null ? "" : String(wkt)
    var open = text.indexOf("(")
    var close = text.lastIndexOf(")")
    if (open < 0 || close < open)
        return []
    return text.substring(open + 1, close).trim().split(/\s+/).filter(function(part) {
        return part !== ""
    })
}

function _zero(part) {
    return part === undefined || Number(part) === 0
}

// A stored shape is no position when it is empty or X, Y and M are all zero.
function wktHasPosition(wkt) {
    var values = wktValues(wkt)
    if (values.length < 2 || !isFinite(Number(values[0])) || !isFinite(Number(values[1])))
        return false
    return !(_zero(values[0]) && _zero(values[1]) && _zero(values[3]))
}

// The height of the stored shape; nothing when it is zero or missing.
function wktAltitude(wkt) {
    var values = wktValues(wkt)
    if (values.length < 3 || _zero(values[2]) || !isFinite(Number(values[2])))
        return undefined
    return Number(values[2])
}

// "street,city,country" without the parts that are empty, as the geocoder is asked.
function initialAddress(street, city, country) {
    var text = ""
    if (street !== "")
        text += street + ","
    if (city !== "")
        text += city + ","
    return text + country
}

function firstBreakToComma(value) {
    var text = value === undefined || value === null ? "" : String(value)
    return text.replace("<br/>", ", ")
}
