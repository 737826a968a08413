#pragma once

#include "libtranslation/libtranslation_export.h"

#include <QFutureSynchronizer>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Tavrin::Translation {

// Turns a context, a key part and an objective into the text of the current language.
// Lookups may come from any thread; setCurrentLocale runs on the GUI thread and reloads the table
// on a thread of the global pool, then emits currentLocaleChanged from there.
class LIBTRANSLATION_EXPORT CTranslator : public QObject
{
    Q_OBJECT

public:
    static CTranslator *instance();
    ~CTranslator() override;

    static QString TXT_PART() { return QStringLiteral(".Txt."); }
    static QString TIP_PART() { return QStringLiteral(".Tip."); }
    static QString MSG_PART() { return QStringLiteral(".Msg."); }
    static QString ALT_PART() { return QStringLiteral(".Alt."); }

    // The language code of a locale (a column title of the translation file); null when the
    // locale's language and country have none.
    static QString codeForLocale(const QLocale &locale);

    void setTranslationFile(const QString &path);
    void setCurrentLocale(const QLocale &locale);
    QString currentLocaleCode() const;

    Q_INVOKABLE QString translate(const QString &key, const QString &defaultString) const;
    Q_INVOKABLE QString translate(const QString &key, const QString &defaultString,
                                  const QString &localeId) const;
    Q_INVOKABLE QString txt(const QString &className, const QString &objective,
                            const QString &defaultText,
                            const QVariantList &parameters = QVariantList()) const;
    Q_INVOKABLE QString tip(const QString &className, const QString &objective,
                            const QString &defaultText,
                            const QVariantList &parameters = QVariantList()) const;
    Q_INVOKABLE QString msg(const QString &className, const QString &objective,
                            const QString &defaultText,
                            const QVariantList &parameters = QVariantList()) const;
    Q_INVOKABLE QString alt(const QString &className, const QString &objective,
                            const QString &defaultText,
                            const QVariantList &parameters = QVariantList()) const;
    Q_INVOKABLE QLocale locale() const;

    void updateTranslationForGivenKeys(const QString &languageCode, const QStringList &objectives);

    bool loadTranslationFromFile(const QString &filePath, const QString &languageCode);
    int translationIndexOfLocale(const QString &languageCode) const;
    void clearData();

    static void processString(QString &text);
    static void processParameters(QString &text, const QVariantList &parameters);
    static QString parameterToString(const QVariant &value);

signals:
    void currentLocaleChanged();

private:
    CTranslator();
    QString lookup(const QString &part, const QString &className, const QString &objective,
                   const QString &defaultText, const QVariantList &parameters) const;
    void clearDataLocked();
    // The caller holds the table's lock.
    bool loadTranslationLocked(const QString &filePath, const QString &languageCode);

    QHash<QString, QStringList> m_translations;
    QString m_currentLocaleCode;
    QStringList m_languageCodes;
    QLocale m_locale;
    QString m_translationFile;
    mutable QMutex m_mutex;
    // Guards the current code and the file path, which lookups on other threads copy.
    mutable QMutex m_codeMutex;
    // The background loads, waited for before the tables go: one still running would fill and
    // signal a translator that is gone.
    QFutureSynchronizer<void> m_loads;
};

} // namespace Tavrin::Translation
