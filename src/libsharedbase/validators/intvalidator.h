/*
 * Declares an integer validator whose limits are properties, so that
 * TextValidator::setOptionsForValidator can set them by name, with flags that tell a chosen bound
 * from a default one.
 */
#pragma once

#include "libsharedbase/validators/validator.h"

#include <limits>

namespace Tavrin::Shared {

// An integer within bounds, optionally on a grid of steps; a trailing "%" is allowed.
class LIBSHAREDBASE_EXPORT IntValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(int bottom READ bottom WRITE setBottom NOTIFY bottomChanged)
    Q_PROPERTY(int top READ top WRITE setTop NOTIFY topChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit IntValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;
    virtual void setRange(int bottom, int top);

    int bottom() const { return m_bottom; }
    int top() const { return m_top; }
    int step() const { return m_step; }
    void setBottom(int bottom);
    void setTop(int top);
    void setStep(int step);

signals:
    void bottomChanged(int bottom);
    void topChanged(int top);
    void stepChanged(int step);

private:
    int m_bottom = std::numeric_limits<int>::min();
    int m_top = std::numeric_limits<int>::max();
    // Zero turns the grid check off and leaves the step out of the hint.
    int m_step = 0;
    // Raised by setBottom, even for the default value; from then on the bottom appears in the hint
    // and is the origin of the step grid.
    bool m_bottomSet = false;
    bool m_topSet = false;
};

} // namespace Tavrin::Shared
