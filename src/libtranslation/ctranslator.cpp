#include "libtranslation/ctranslator.h"

#include "libtranslation/ccryptocoder.h"

#include <QFile>
#include <QMutexLocker>
#include <QtConcurrent>

#include <algorithm>

namespace Tavrin::Translation {

namespace {

struct LocaleCode
{
    const char *code;
    QLocale::Language language;
    QLocale::Country country;
};

// The column titles of the translation file and the locales they stand for.
const LocaleCode LOCALE_CODES[] = {
        {"ENG_USA", QLocale::English, QLocale::UnitedStates},
        {"DAN_DK", QLocale::Danish, QLocale::Denmark},
        {"DEU_A", QLocale::German, QLocale::Austria},
        {"DEU_CH", QLocale::German, QLocale::Switzerland},
        {"DEU_D", QLocale::German, QLocale::Germany},
        {"ENG_AUS", QLocale::English, QLocale::Australia},
        {"ENG_UK", QLocale::English, QLocale::UnitedKingdom},
        {"FRA_CH", QLocale::French, QLocale::Switzerland},
        {"FRA_F", QLocale::French, QLocale::France},
        {"ITA_I", QLocale::Italian, QLocale::Italy},
        {"JPN_J", QLocale::Japanese, QLocale::Japan},
        {"NLD_NL", QLocale::Dutch, QLocale::Netherlands},
        {"SPA_E", QLocale::Spanish, QLocale::Spain},
        {"SWE_S", QLocale::Swedish, QLocale::Sweden},
        {"NOR_N", QLocale::NorwegianBokmal, QLocale::Norway},
        {"FIN_FIN", QLocale::Finnish, QLocale::Finland},
        {"RUS_RUS", QLocale::Russian, QLocale::RussianFederation},
        {"POR_P", QLocale::Portuguese, QLocale::Portugal},
        {"POL_PL", QLocale::Polish, QLocale::Poland},
        {"HUN_H", QLocale::Hungarian, QLocale::Hungary},
        {"SLK_SK", QLocale::Slovak, QLocale::Slovakia},
        {"CES_CZ", QLocale::Czech, QLocale::CzechRepublic},
        {"BOS_BIH", QLocale::Bosnian, QLocale::BosniaAndHerzegowina},
        {"BUL_BG", QLocale::Bulgarian, QLocale::Bulgaria},
        {"ELL_GR", QLocale::Greek, QLocale::Greece},
        {"EST_ET", QLocale::Estonian, QLocale::Estonia},
        {"FAS_IRN", QLocale::Persian, QLocale::Iran},
        {"HEB_IL", QLocale::Hebrew, QLocale::Israel},
        {"HRV_HR", QLocale::Croatian, QLocale::Croatia},
        {"LAV_LV", QLocale::Latvian, QLocale::Latvia},
        {"LTU_LT", QLocale::Lithuanian, QLocale::Lithuania},
        {"NLD_B", QLocale::Dutch, QLocale::Belgium},
        {"RON_RO", QLocale::Romanian, QLocale::Romania},
        {"SLV_SLO", QLocale::Slovenian, QLocale::Slovenia},
        {"SPA_CO", QLocale::Spanish, QLocale::Colombia},
        {"SRP_SRB", QLocale::Serbian, QLocale::Serbia},
        {"TUR_TR", QLocale::Turkish, QLocale::Turkey},
        {"ZH_CHS", QLocale::Chinese, QLocale::China},
        {"ZH_CHT", QLocale::Chinese, QLocale::Taiwan},
        {"UKR_UA", QLocale::Ukrainian, QLocale::Ukraine},
};

const qint64 lineBufferSize = 4 * 1024 * 1024;

// One line of at most the buffer's size less its terminating zero, without its line end.
bool readLine(QFile &file, QByteArray &buffer, QByteArray &line)
{
    if (file.atEnd())
        return false;
    const qint64 n = file.readLine(buffer.data(), lineBufferSize);
    if (n <= 0)
        return false;
    line = QByteArray::fromRawData(buffer.constData(), int(n));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return true;
}

// Cells are read up to the first zero byte, as Latin-1.
QString latin1Cell(const QByteArray &cell)
{
    const int zero = cell.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? cell : cell.left(zero));
}

} // namespace

CTranslator *CTranslator::instance()
{
    static CTranslator translator;
    return &translator;
}

CTranslator::CTranslator() = default;

CTranslator::~CTranslator()
{
    m_loads.waitForFinished();
    clearData();
}

QString CTranslator::codeForLocale(const QLocale &locale)
{
    for (const LocaleCode &row : LOCALE_CODES) {
        if (row.language == locale.language() && row.country == locale.country())
            return QString::fromLatin1(row.code);
    }
    return QString();
}

void CTranslator::setTranslationFile(const QString &path)
{
    QMutexLocker locker(&m_codeMutex);
    m_translationFile = path;
}

QString CTranslator::currentLocaleCode() const
{
    QMutexLocker locker(&m_codeMutex);
    return m_currentLocaleCode;
}

void CTranslator::setCurrentLocale(const QLocale &locale)
{
    const QString code = codeForLocale(locale);
    {
        QMutexLocker locker(&m_codeMutex);
        // A null code equals a null or empty current code.
        if (code == m_currentLocaleCode || (code.isEmpty() && m_currentLocaleCode.isEmpty()))
            return;
        m_currentLocaleCode = code;
        m_locale = locale;
    }
    m_loads.addFuture(QtConcurrent::run([this] {
        {
            // The code is read once the table is ours: a load that waited behind another one
            // takes the newest choice, so the last load always ends on the current code.
            QMutexLocker table(&m_mutex);
            QString file;
            QString current;
            {
                QMutexLocker locker(&m_codeMutex);
                file = m_translationFile;
                current = m_currentLocaleCode;
            }
            loadTranslationLocked(file, current);
        }
        emit currentLocaleChanged();
    }));
}

QLocale CTranslator::locale() const
{
    QMutexLocker locker(&m_codeMutex);
    return m_locale;
}

void CTranslator::clearData()
{
    QMutexLocker locker(&m_mutex);
    clearDataLocked();
}

void CTranslator::clearDataLocked()
{
    m_translations.clear();
    m_languageCodes.clear();
}

int CTranslator::translationIndexOfLocale(const QString &languageCode) const
{
    return m_languageCodes.indexOf(languageCode);
}

bool CTranslator::loadTranslationFromFile(const QString &filePath, const QString &languageCode)
{
    QMutexLocker locker(&m_mutex);
    return loadTranslationLocked(filePath, languageCode);
}

bool CTranslator::loadTranslationLocked(const QString &filePath, const QString &languageCode)
{
    clearDataLocked();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QByteArray buffer(int(lineBufferSize), Qt::Uninitialized);
    QByteArray line;
    if (!readLine(file, buffer, line))
        return false;
    const QList<QByteArray> header = line.split(';');
    if (header.isEmpty() || header.first() != "Keys") {
        clearDataLocked();
        return false;
    }
    for (int j = 1; j < header.size(); ++j)
        m_languageCodes.append(header.at(j).isNull() ? QString() : latin1Cell(header.at(j)));

    const int column = m_languageCodes.indexOf(languageCode);
    const CCryptoCoder coder;
    while (readLine(file, buffer, line)) {
        const QList<QByteArray> cells = line.split(';');
        if (cells.isEmpty() || cells.first().isEmpty())
            continue;
        QStringList texts;
        texts.reserve(cells.size() - 1);
        for (int j = 1; j < cells.size(); ++j)
            texts.append(j == column + 1 ? coder.decrypt(cells.at(j)) : QString());
        m_translations.insert(latin1Cell(cells.first()), texts);
    }
    return true;
}

QString CTranslator::translate(const QString &key, const QString &defaultString) const
{
    return translate(key, defaultString, currentLocaleCode());
}

QString CTranslator::translate(const QString &key, const QString &defaultString,
                               const QString &localeId) const
{
    QMutexLocker locker(&m_mutex);
    const int i = translationIndexOfLocale(localeId);
    if (i < 0 || m_translations.isEmpty())
        return defaultString;
    const auto it = m_translations.constFind(key);
    if (it == m_translations.constEnd() || i >= it->size())
        return defaultString;
    QString text = it->at(i);
    if (text.isEmpty())
        text = defaultString;
    processString(text);
    return text;
}

QString CTranslator::lookup(const QString &part, const QString &className, const QString &objective,
                            const QString &defaultText, const QVariantList &parameters) const
{
    QString text = translate(className + part + objective, defaultText);
    if (!parameters.isEmpty())
        processParameters(text, parameters);
    return text;
}

QString CTranslator::txt(const QString &className, const QString &objective,
                         const QString &defaultText, const QVariantList &parameters) const
{
    return lookup(TXT_PART(), className, objective, defaultText, parameters);
}

QString CTranslator::tip(const QString &className, const QString &objective,
                         const QString &defaultText, const QVariantList &parameters) const
{
    return lookup(TIP_PART(), className, objective, defaultText, parameters);
}

QString CTranslator::msg(const QString &className, const QString &objective,
                         const QString &defaultText, const QVariantList &parameters) const
{
    return lookup(MSG_PART(), className, objective, defaultText, parameters);
}

QString CTranslator::alt(const QString &className, const QString &objective,
                         const QString &defaultText, const QVariantList &parameters) const
{
    return lookup(ALT_PART(), className, objective, defaultText, parameters);
}

void CTranslator::updateTranslationForGivenKeys(const QString &languageCode,
                                                const QStringList &objectives)
{
    QString filePath;
    {
        QMutexLocker locker(&m_codeMutex);
        filePath = m_translationFile;
    }
    QMutexLocker locker(&m_mutex);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const CCryptoCoder coder;
    QByteArray buffer(int(lineBufferSize), Qt::Uninitialized);
    QByteArray line;
    const int column = translationIndexOfLocale(languageCode);
    while (readLine(file, buffer, line)) {
        const QList<QByteArray> cells = line.split(';');
        if (cells.isEmpty())
            continue;
        const QString key = latin1Cell(cells.first());
        const QString objective = key.split(TXT_PART()).last();
        if (!objectives.contains(objective))
            continue;
        if (column < 0 || column + 1 >= cells.size())
            continue;
        const auto it = m_translations.find(key);
        if (it != m_translations.end() && it->size() > column)
            (*it)[column] = coder.decrypt(cells.at(column + 1));
    }
}

void CTranslator::processString(QString &text)
{
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\\t"), QLatin1String("\t"));
}

void CTranslator::processParameters(QString &text, const QVariantList &parameters)
{
    int p = text.indexOf(QLatin1Char('{'));
    while (p >= 0 && p + 1 < text.size()) {
        const int close = text.indexOf(QLatin1Char('}'), p + 1);
        if (close < 0)
            return;
        // Digits only: the number reader would also take a sign or blanks around them.
        const QStringRef index = text.midRef(p + 1, close - p - 1);
        const bool digits =
                !index.isEmpty() && std::all_of(index.begin(), index.end(), [](QChar c) {
                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                });
        bool ok = false;
        const int n = digits ? index.toInt(&ok, 10) : -1;
        if (!ok || n < 0 || n >= parameters.size())
            return;
        const QString value = parameterToString(parameters.at(n));
        text.replace(p, close - p + 1, value);
        // Inserted text is never searched for placeholders.
        p = text.indexOf(QLatin1Char('{'), p + value.size());
    }
}

QString CTranslator::parameterToString(const QVariant &value)
{
    const QLocale locale;
    switch (int(value.type())) {
    case QMetaType::Int:
        return locale.toString(value.toInt());
    case QMetaType::LongLong:
        return locale.toString(value.toLongLong());
    case QMetaType::ULongLong:
        return locale.toString(value.toULongLong());
    case QMetaType::Double:
        return locale.toString(value.toDouble(), 'g', 6);
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::LongFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::LongFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::LongFormat);
    default:
        return value.toString();
    }
}

} // namespace Tavrin::Translation
