/*
 * Holds the hint cache and the rejection log that concrete validators share.
 */
#include "libsharedbase/validators/validator.h"

#include "liblogging/clogger.h"

namespace Tavrin::Shared {

Validator::Validator(QObject *parent) : QObject(parent) { }

QString Validator::hint()
{
    // The flag starts true, so the first call builds the hint; later calls do so only after
    // markChanged.
    if (m_changed) {
        updateHint();
        m_changed = false;
    }
    return m_hint;
}

void Validator::logRejected(const char *source, const QString &text)
{
    Tavrin::Logging::CLogger::logMessage(Tavrin::Logging::CLogger::Debug, QLatin1String(source),
                                         QStringLiteral("Cannot validate '") + text
                                                 + QStringLiteral("'  ."));
}

} // namespace Tavrin::Shared
