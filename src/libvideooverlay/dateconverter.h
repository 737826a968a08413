#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// The local date of a moment given in milliseconds since the epoch. The target format wins;
// without one the format given at construction serves, else the locale's short date format.
class LIBVIDEOOVERLAY_EXPORT DateConverter : public UnitsProvider
{
public:
    DateConverter() = default;
    explicit DateConverter(const QString &format);

    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;

private:
    QString m_format;
};

} // namespace Tavrin::VideoOverlay
