#pragma once

#include "libsharedbase/validators/validator.h"

namespace Tavrin::Shared {

// A text that reads as a valid date and time in the given format.
class LIBSHAREDBASE_EXPORT DateTimeValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY formatChanged)

public:
    // Formats come from catalog files; longer ones are refused rather than parsed.
    static constexpr int MaximumFormatLength = 256;

    explicit DateTimeValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;

    QString format() const { return m_format; }
    void setFormat(const QString &format);

signals:
    void formatChanged();

private:
    QString m_format;
};

} // namespace Tavrin::Shared
