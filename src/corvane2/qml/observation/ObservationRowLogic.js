.pragma library

// The rules of the observation parameter rows and their measurement buttons, kept apart from the
// items so that they can be checked on their own.

// Row kinds and measurement types of the observation edit model.
var Kind = { Menu: 1, Input: 2, Autocomplete: 3, Remarks: 4 }
var Measurement = { None: 0, WaterLevel: 1, CrackWidth: 2, PipeDiameter: 3, LateralDiameter: 4,
                    BendAngle: 5, LateralAngle: 6, CrossSection: 7, ClockPositionFrom: 8,
                    ClockPositionTo: 9 }
// Roles of the edit model (from Qt.UserRole on).
var Role = { MenuCaption: 257, InputType: 259, InputValue: 260, MeasurementType: 266 }

function photoSlotOfColumn(column) {
    switch (column) {
    case "V_COL_ID_PHOTO_SLOT_1": return 1
    case "V_COL_ID_PHOTO_SLOT_2": return 2
    case "V_COL_ID_PHOTO_SLOT_3": return 3
    }
    return 0
}

// Input, autocomplete and remarks rows as their input type says; menus and anything else always.
function isMandatory(kind, inputType) {
    if (kind === Kind.Input || kind === Kind.Autocomplete || kind === Kind.Remarks)
        return !!(inputType && inputType.mandatory)
    return true
}

function hasMeasurementButton(type) {
    return type !== undefined && type !== null && type !== Measurement.None
            && type !== Measurement.ClockPositionTo
}

// The measurement panel's icon of what the row's button measures.
function iconFor(type, icons) {
    switch (type) {
    case Measurement.WaterLevel: return icons.waterLevelMeasurement
    case Measurement.CrackWidth: return icons.cracksMeasurement
    case Measurement.PipeDiameter: return icons.diameter3PointsMeasurement
    case Measurement.LateralDiameter: return icons.diameterMeshMeasurement
    case Measurement.BendAngle: return icons.bendMeasurement
    case Measurement.LateralAngle: return icons.branchMeasurement
    case Measurement.CrossSection: return icons.crossSectionMeasurement
    case Measurement.ClockPositionFrom: return icons.clockMeasurement
    }
    return icons.diameterMeasurement
}

function _number(value) {
    var n = Number(value)
    return isFinite(n) ? n : NaN
}

// The result converted into the row's unit when both units are known and differ.
function convertToRowUnit(value, resultUnit, rowUnit, convertLength) {
    if (rowUnit && resultUnit && String(resultUnit) !== String(rowUnit) && convertLength)
        return convertLength(String(resultUnit), String(rowUnit), value)
    return value
}

// Percent of the pipe height; on a stepped list the index of the step, behind a leading "-".
function waterLevelValue(measurement, step, itemList) {
    var percent = Math.round(_number(measurement) * 100)
    if (step > 0 && itemList && itemList.length > 0) {
        percent = Math.ceil(percent / step)
        if (String(itemList[0]) === "-")
            percent += 1
    }
    return String(percent)
}

// Decimal places of a step such as 0.05 (2), at most 10.
function _stepDecimals(step) {
    var decimals = 0
    while (decimals < 10) {
        var scaled = step * Math.pow(10, decimals)
        if (Math.abs(Math.round(scaled) - scaled) < 1e-9 * Math.max(1, Math.abs(scaled)))
            break
        ++decimals
    }
    return decimals
}

// A multiple of the step, written with the step's decimals: 3 x 0.1 is 0.30000000000000004
// in binary, which would reach the row as that text.
function lateralDiameterValue(converted, step) {
    var value = _number(converted)
    if (step > 0)
        value = Number((Math.round(value / step) * step).toFixed(_stepDecimals(step)))
    return String(value)
}

function crossSectionValue(converted, step, itemList) {
    var value = _number(converted)
    if (step > 0 && itemList && itemList.length > 0)
        return String(Math.ceil(value / step))
    return value
}

// An hour on a clock of 12 / step positions; 0 stands for the full circle.
function clockValue(hour, step) {
    var value = _number(hour)
    if (step > 1) {
        value = Math.round(value / step)
        if (value === 0)
            value = 12 / step
    }
    return value
}

function _hasValue(value) {
    return value !== undefined && value !== null && String(value) !== ""
}

// Whether the clock screen asks for a range: by the bound columns when the "from" row is the
// first clock column, else by whether the "to" row holds a value.
function isRangeSelectionClock(model) {
    if (!model)
        return false
    var fromColumn = model.getBoundColumnForMeasurementType(Measurement.ClockPositionFrom)
    if (!fromColumn)
        return false
    if (fromColumn === "OBS_ClockPos1")
        return model.hasParameterWithBoundColumn("OBS_ClockPos2")
    return _hasValue(model.getValueByRoleValue(Role.MeasurementType, Measurement.ClockPositionTo))
}

// The screen of a measurement type and its extra parameters.
function screenFor(type, unit, step, model) {
    switch (type) {
    case Measurement.WaterLevel:
        return { key: "Measurement::WaterLevel", parameters: { waterLevelStepSize: step } }
    case Measurement.CrackWidth:
        return { key: "Measurement::CracksScreen", parameters: { unit: unit } }
    case Measurement.PipeDiameter:
        return { key: "Measurement::Diameter3PointsLaserScreen", parameters: { unit: unit } }
    case Measurement.LateralDiameter:
        return { key: "Measurement::DiameterMeshScreen", parameters: { unit: unit } }
    case Measurement.BendAngle:
        return { key: "Measurement::BendAngle", parameters: { unit: unit } }
    case Measurement.LateralAngle:
        return { key: "Measurement::BranchAngle", parameters: { unit: unit } }
    case Measurement.CrossSection:
        return { key: "Measurement::CrossSection",
                 parameters: { unit: unit, crossSectionLossSteps: step } }
    case Measurement.ClockPositionFrom:
        return { key: "Measurement::Clock",
                 parameters: { isRangeSelectionClock: isRangeSelectionClock(model) } }
    }
    return null
}

// The values a measurement result writes: a list of { type, value }. Nothing for a cancelled
// measurement or one whose screen delivers through the global value.
function valuesFromResult(type, result, unit, step, itemList, convertLength) {
    if (!result || result.measurement === undefined || result.measurement === null)
        return []
    var converted = convertToRowUnit(result.measurement, result.unit, unit, convertLength)
    switch (type) {
    case Measurement.WaterLevel:
        return [{ type: type, value: waterLevelValue(result.measurement, step, itemList) }]
    case Measurement.CrackWidth:
    case Measurement.BendAngle:
    case Measurement.LateralAngle:
        return [{ type: type, value: converted }]
    case Measurement.LateralDiameter:
        return [{ type: type, value: lateralDiameterValue(converted, step) }]
    case Measurement.CrossSection:
        return [{ type: type, value: crossSectionValue(converted, step, itemList) }]
    case Measurement.ClockPositionFrom:
        var to = result.measurement2 !== undefined && result.measurement2 !== null
                ? clockValue(result.measurement2, step) : 0
        return [{ type: Measurement.ClockPositionFrom, value: clockValue(result.measurement, step) },
                { type: Measurement.ClockPositionTo, value: to }]
    }
    return []
}
