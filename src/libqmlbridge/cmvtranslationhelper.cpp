/*
 * Turns validation results and error codes into text for the screens. Validation results go
 * through one table of keys and English texts, which sentence() searches for both the single
 * result and the list. Error codes are passed on to CErrorMessageProvider. The helper keeps no
 * text itself, only a reference to the translator.
 */
#include "libqmlbridge/cmvtranslationhelper.h"

#include "libapplogic/cerrormessageprovider.h"
#include "libtranslation/ctranslator.h"

#include <QSet>

using Tavrin::AppLogic::CErrorMessageProvider;
using Tavrin::AppLogic::CValidator;

namespace Tavrin::QmlWrapper {

namespace {

// Ties a result to its translation key and the English text handed to the translator along with
// it.
struct ValidationSentence
{
    CValidator::ValidationResult result;
    const char *key;
    const char *text;
};

// Searched from the top by result, so the order matters only if a result were listed twice. A
// result without a row here yields an empty string.
const ValidationSentence validationSentences[] = {
        {CValidator::ValidationSuccess, "TxtValidationPassed", "Validation passed"},
        {CValidator::ValidationFailedIncorrectInput, "TxtValidationIncorrectInput",
         "Required fields have incorrect or missing values."},
        {CValidator::ValidationFailedPipeNameDuplicate, "TxtValidationPipeNameDuplicate",
         "A section or lateral with the same name exists already."},
        {CValidator::ValidationFailedProjectNameDuplicate, "TxtValidationProjectNameDuplicate",
         "A project with the same name exists already."},
        {CValidator::ValidationFailedEmptyInput, "TxtValidationEmptyInput",
         "Not all required fields have been filled. Are you sure you want to continue?"},
        {CValidator::ValidationFailedProjectNameisEmpty, "TxtValidationProjectNameisEmpty",
         "Project name cannot be empty. Please complete the missing name"},
        {CValidator::ValidationFailedInvalidCharacter, "TxtValidationInvalidCharacter",
         "Project name contains invalid characters. Underscore (_) is not allowed."},
        {CValidator::ValidationFailedInspectionDirEmpty, "TxtValidationInspectionDirEmpty",
         "Inspection direction is required. Please select a value before continuing."},
        {CValidator::ValidationFailedNameTooLong, "TxtValidationNameTooLong",
         "The name is too long: it becomes the name of files and folders. Please shorten it."},
        {CValidator::ValidationFailedNameNotChecked, "TxtValidationNameNotChecked",
         "The name could not be checked against the project's other names: the project "
         "database cannot be read."},
};

} // namespace

// The translator is held by reference and must outlive this helper.
CMVTranslationHelper::CMVTranslationHelper(Translation::CTranslator &translator, QObject *parent)
    : QObject(parent), m_translator(translator)
{ }

CMVTranslationHelper::~CMVTranslationHelper() = default;

QString CMVTranslationHelper::validationResultToString(CValidator::ValidationResult result) const
{
    // Goes through the plain number so that single results and lists share one lookup.
    return sentence(int(result));
}

// Takes the plain number: a list from QML may hold any integer, not only the enumeration's.
QString CMVTranslationHelper::sentence(int result) const
{
    for (const ValidationSentence &sentence : validationSentences) {
        if (int(sentence.result) == result)
            return m_translator.txt(QStringLiteral("Tavrin.Merivane.App.CMVTranslationHelper"),
                                    QLatin1String(sentence.key), QLatin1String(sentence.text));
    }
    return QString();
}

// For example, success, empty input, empty input, name too long gives two lines: the empty input
// sentence, then the name too long sentence.
QString CMVTranslationHelper::validationFailuresToString(const QList<int> &results) const
{
    QString text;
    QSet<int> seen;
    for (const int result : results) {
        // Success is skipped even among failures, so a list of nothing but successes, like an
        // empty list, returns an empty string.
        if (result == CValidator::ValidationSuccess || seen.contains(result))
            continue;
        seen.insert(result);
        // The break goes in front of a sentence and only once there is text, so the first one
        // starts without it.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += sentence(result);
    }
    return text;
}

QString CMVTranslationHelper::errorMessageFromErrorCode(const Base::CErrorCode &code) const
{
    return CErrorMessageProvider::errorCodeToString(code, m_translator);
}

QString CMVTranslationHelper::formatErrorCode(const Base::CErrorCode &code) const
{
    // Only the numeric code is used, so this result does not depend on the translator.
    return CErrorMessageProvider::FormatErrorCode(code.errorCode());
}

} // namespace Tavrin::QmlWrapper
