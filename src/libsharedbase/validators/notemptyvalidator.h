#pragma once

#include "libsharedbase/validators/validator.h"

namespace Tavrin::Shared {

// Accepts any text of at least one character.
class LIBSHAREDBASE_EXPORT NotEmptyValidator : public Validator
{
    Q_OBJECT
public:
    explicit NotEmptyValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;
};

} // namespace Tavrin::Shared
