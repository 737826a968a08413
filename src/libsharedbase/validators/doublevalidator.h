#pragma once

#include "libsharedbase/validators/validator.h"

#include <limits>

namespace Tavrin::Shared {

// A decimal number within bounds, optionally on a grid of steps; "." and "," are both
// taken as the decimal mark of the locale in force.
class LIBSHAREDBASE_EXPORT DoubleValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(double bottom READ bottom WRITE setBottom NOTIFY bottomChanged)
    Q_PROPERTY(double top READ top WRITE setTop NOTIFY topChanged)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit DoubleValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;
    virtual void setRange(double bottom, double top);

    double bottom() const { return m_bottom; }
    double top() const { return m_top; }
    double step() const { return m_step; }
    void setBottom(double bottom);
    void setTop(double top);
    void setStep(double step);

signals:
    void bottomChanged(double bottom);
    void topChanged(double top);
    void stepChanged(double step);

private:
    // The lowest double, so that zero and negative values pass while no bottom is set: a field
    // without a lower limit (the catalog's 0 and 0) would otherwise refuse 0, with no minimum
    // in its hint to tell the operator why.
    double m_bottom = std::numeric_limits<double>::lowest();
    double m_top = std::numeric_limits<double>::max();
    double m_step = 0.0;
    bool m_bottomSet = false;
    bool m_topSet = false;
};

} // namespace Tavrin::Shared
