#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QString>
#include <QValidator>

namespace Tavrin::Shared {

// One condition of a text validator chain, with the hint that describes it. Lives in the
// thread of its TextValidator (the GUI thread).
class LIBSHAREDBASE_EXPORT Validator : public QObject
{
    Q_OBJECT
public:
    explicit Validator(QObject *parent = nullptr);

    virtual QValidator::State validate(QString &text, int &position) const = 0;
    virtual void updateHint() = 0;

    QString hint();

protected:
    void setHint(const QString &hint) { m_hint = hint; }
    void markChanged() { m_changed = true; }
    // Logs a rejected text at debug level under the validator's own name.
    static void logRejected(const char *source, const QString &text);

private:
    QString m_hint;
    bool m_changed = true;
};

} // namespace Tavrin::Shared
