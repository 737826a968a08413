#pragma once

#include <glib.h>

namespace Velk::Multimedia::RecordingFile {

// Both recording pipelines reserve room at the start of the MP4 file for the index of up to
// 5 hours and rewrite it every second, so a file cut off by a crash stays playable and loses
// at most about a second.
constexpr guint64 ReservedMaxDuration = 18000000000000ULL;
constexpr guint64 MoovUpdatePeriod = 1000000000ULL;

} // namespace Velk::Multimedia::RecordingFile
