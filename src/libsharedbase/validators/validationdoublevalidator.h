#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QDoubleValidator>

namespace Tavrin::Shared::Validation {

// Qt's double validator for QML inputs that takes "." and "," alike as the decimal mark
// of the locale in force. GUI thread.
class LIBSHAREDBASE_EXPORT DoubleValidator : public QDoubleValidator
{
public:
    explicit DoubleValidator(QObject *parent = nullptr);
    DoubleValidator(double bottom, double top, int decimals, QObject *parent = nullptr);

    void fixup(QString &input) const override;
    QValidator::State validate(QString &input, int &position) const override;
};

} // namespace Tavrin::Shared::Validation
