#pragma once

#include "libsharedbase/validators/validator.h"

namespace Tavrin::Shared {

// Accepts every text; has no hint.
class LIBSHAREDBASE_EXPORT DefaultValidator : public Validator
{
    Q_OBJECT
public:
    explicit DefaultValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;
};

} // namespace Tavrin::Shared
