#pragma once

#include <QString>

// The files of the overlay set-up at start, from the read-only configuration folder into the
// settings folder (both ending with "/").
namespace OverlaySetUp {

// "QJ2_DISABLE_OSD_INIT" set to a non-empty value switches the overlay set-up off.
bool isDisabled();

// The two default overlay profiles in the folder "osd" always equal the shipped ones.
void refreshDefaultOverlayProfiles(const QString &configDir, const QString &settingsDir);
// The default camera profile in the folder "camera" is copied only when missing: the
// operator's edited default stays.
void provideDefaultCameraProfile(const QString &configDir, const QString &settingsDir);
// Legend profiles of the as-built plan ("*.json", letter case significant) that the settings
// folder does not have yet.
void copyLegendProfiles(const QString &configDir, const QString &settingsDir);

} // namespace OverlaySetUp
