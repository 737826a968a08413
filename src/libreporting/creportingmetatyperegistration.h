#pragma once

#include "libreporting/libreporting_export.h"

namespace Tavrin::Reporting {

// The types a report run hands between threads, registered under the names the generator's
// queued calls and signals use.
class LIBREPORTING_EXPORT CReportingMetaTypeRegistration
{
public:
    CReportingMetaTypeRegistration() = delete;

    // Registers "CReportGenerator::Error" and "const CReportSetup*", each once per process.
    static void initialize();
};

} // namespace Tavrin::Reporting
