#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// The local date of a moment given in milliseconds since the epoch, in the target format or,
// without one, in the locale's short date format. The format given at construction is kept
// for the caller and not used for the text.
class LIBVIDEOOVERLAY_EXPORT DateConverter : public UnitsProvider
{
public:
    DateConverter() = default;
    explicit DateConverter(const QString &format);

    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;
    QString format() const { return m_format; }

private:
    QString m_format;
};

} // namespace Tavrin::VideoOverlay
