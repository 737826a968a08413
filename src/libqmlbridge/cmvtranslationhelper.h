#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cvalidator.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Tavrin::Translation {
class CTranslator;
} // namespace Tavrin::Translation

namespace Tavrin::QmlWrapper {

// The screens' texts of validation results and error codes, looked up in the translator on each
// call so that a language switch needs no new helper. GUI thread.
class LIBQMLBRIDGE_EXPORT CMVTranslationHelper : public QObject
{
    Q_OBJECT

public:
    explicit CMVTranslationHelper(Tavrin::Translation::CTranslator &translator,
                                  QObject *parent = nullptr);
    ~CMVTranslationHelper() override;

    // Empty for a result without a sentence (a duplicate node name among them).
    Q_INVOKABLE QString
    validationResultToString(Tavrin::AppLogic::CValidator::ValidationResult result) const;
    // The sentences of the distinct failures, in first-seen order, one a line.
    Q_INVOKABLE QString validationFailuresToString(const QList<int> &results) const;
    Q_INVOKABLE QString errorMessageFromErrorCode(const Tavrin::Base::CErrorCode &code) const;
    Q_INVOKABLE QString formatErrorCode(const Tavrin::Base::CErrorCode &code) const;

private:
    QString sentence(int result) const;

    Tavrin::Translation::CTranslator &m_translator;
};

} // namespace Tavrin::QmlWrapper
