/*
 * Declares a length check whose bounds are properties, so that a chain can set them by name; until
 * then the defaults let even empty text through.
 */
#pragma once

#include "libsharedbase/validators/validator.h"

#include <limits>

namespace Tavrin::Shared {

// A text whose length (in UTF-16 code units) lies within bounds.
class LIBSHAREDBASE_EXPORT StringLengthValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(int bottom READ bottom WRITE setBottom NOTIFY bottomChanged)
    Q_PROPERTY(int top READ top WRITE setTop NOTIFY topChanged)

public:
    explicit StringLengthValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;
    virtual void setRange(int bottom, int top);

    int bottom() const { return m_bottom; }
    int top() const { return m_top; }
    void setBottom(int bottom);
    void setTop(int top);

signals:
    void bottomChanged(int bottom);
    void topChanged(int top);

private:
    int m_bottom = 0;
    int m_top = std::numeric_limits<int>::max();
    // Only the setters raise these flags; updateHint uses them to leave out the defaults, which
    // validate still applies.
    bool m_bottomSet = false;
    bool m_topSet = false;
};

} // namespace Tavrin::Shared
