.pragma library

// What a preview shows: the active inspection, else the active structure, else the project.
function of(stateData) {
    if (!stateData)
        return null
    if (stateData.activeInspection && stateData.activeInspection.valid)
        return stateData.activeInspection
    if (stateData.activeStructure && stateData.activeStructure.valid)
        return stateData.activeStructure
    return stateData.activeProject
}
