#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace Tavrin::Shared {

class Validator;

// A chain of single-condition validators and the hint that describes them, one line per
// condition. Lives in and is used from the GUI thread.
class LIBSHAREDBASE_EXPORT TextValidator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(bool hasHint READ hasHint NOTIFY hasHintChanged)

public:
    enum ValidatorType {
        ValidatorDouble = 0,
        ValidatorInt = 1,
        ValidatorRegExp = 2,
        ValidatorNumericalMask = 3,
        ValidatorDateTimeMask = 4,
        ValidatorLength = 5,
        ValidatorNotEmpty = 6
    };
    Q_ENUM(ValidatorType)

    explicit TextValidator(QObject *parent = nullptr);
    ~TextValidator() override;

    Q_INVOKABLE void addValidator(Tavrin::Shared::TextValidator::ValidatorType type,
                                  QVariantMap options);
    Q_INVOKABLE void addValidator(Tavrin::Shared::TextValidator::ValidatorType type);

    // Each validator sees the text as given; an intermediate answer fails when strict.
    bool validate(QString &text, bool strict) const;
    QString hint() const { return m_hint; }
    bool hasHint() const { return !m_validators.isEmpty(); }
    QVector<ValidatorType> validatorTypes() const { return m_validatorTypes; }

    static Validator *createNewValidator(Tavrin::Shared::TextValidator::ValidatorType type);
    static void setOptionsForValidator(Validator *validator,
                                       const QMap<QString, QVariant> &options);

signals:
    void hintChanged();
    void hasHintChanged();

private:
    QString m_hint;
    QVector<QSharedPointer<Validator>> m_validators;
    QVector<ValidatorType> m_validatorTypes;
    QVector<QString> m_hints;
};

} // namespace Tavrin::Shared
