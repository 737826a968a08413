/*
 * Holds the favourites of one catalog in memory and stores them as one text line per catalog, in
 * the form "catalog:code,id;code,id;". setCatalogId() loads the line of the new catalog, adding
 * and deleting change only the memory, and saveFavoriteObsList() merges the line back between
 * those of the other catalogs. Loading clears the lists first, so changes have to be saved before
 * the catalog is switched.
 */
#include "favoriteobshelper.h"

#include "libdevicesystem/cvelkfilehandler.h"
#include "liblogging/clogger.h"
#include "libmisc/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using Tavrin::Logging::CLogger;

namespace {

const QString source = QStringLiteral("FavoriteObsHelper");

void logError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, source, text);
}

// The separators of the line format; a code or id holding one would break its catalog's line.
bool fitsLineFormat(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char(',')
            || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace

FavoriteObsHelper::FavoriteObsHelper(QObject *parent) : QObject(parent) { }

FavoriteObsHelper::~FavoriteObsHelper() = default;

QString FavoriteObsHelper::filePath()
{
    return QDir::toNativeSeparators(Velk::Library::CVelkFileHandler::userDataDirPath()
                                    + QStringLiteral("/ObsFavoriteCodes.csv"));
}

void FavoriteObsHelper::setIsFavoriteObsDisplayed(bool displayed)
{
    if (m_displayed == displayed)
        return;
    m_displayed = displayed;
    emit favoriteObsDisplayedChanged();
}

// The new id is stored before load(), which compares it with the start of each line. Listeners
// hear of the new list before they hear of the new catalog. Setting the same id again does not
// read the file again.
void FavoriteObsHelper::setCatalogId(const QString &catalogId)
{
    if (catalogId == m_catalogId)
        return;
    m_catalogId = catalogId;
    load();
    emit catalogIdChanged();
}

void FavoriteObsHelper::addToFavoriteObsList(const QString &obsCode, const QString &obsId)
{
    // A full list refuses the new code instead of dropping an old one, and a known code is
    // ignored; neither case emits a signal. The test is >= because load() does not apply the
    // maximum and may bring in more.
    if (m_codes.size() >= m_maximum || m_codes.contains(obsCode))
        return;
    // A code "A;B" with the id "7" would be written as "A;B,7;" and read back as the piece "A",
    // which is dropped, and the code "B".
    if (!fitsLineFormat(obsCode) || !fitsLineFormat(obsId)) {
        logError(QStringLiteral("Favourite observation code \"%1\" not added: a code or item id "
                                "must not hold \":\", \";\", \",\" or a line break")
                         .arg(obsCode.simplified()));
        return;
    }
    // The newest favourite comes first. currentLine() writes the codes in this order and load()
    // appends them, so the order survives a restart.
    m_codes.prepend(obsCode);
    m_itemIds.insert(obsCode, obsId);
    // Takes the added code to be the one on display. If another one is shown, the caller has to
    // follow up with updateIsFavoriteObsDisplayed().
    setIsFavoriteObsDisplayed(true);
    m_changed = true;
    emit favoriteObsListChanged();
}

void FavoriteObsHelper::deleteFromFavoriteObsList(const QString &obsCode)
{
    if (m_codes.isEmpty())
        return;
    if (m_codes.removeOne(obsCode))
        m_itemIds.remove(obsCode);
    setIsFavoriteObsDisplayed(false);
    m_changed = true;
    emit favoriteObsListChanged();
}

void FavoriteObsHelper::updateIsFavoriteObsDisplayed(const QString &obsCode)
{
    setIsFavoriteObsDisplayed(m_codes.contains(obsCode));
}

QString FavoriteObsHelper::getObservationId(const QString &obsCode) const
{
    return m_codes.contains(obsCode) ? m_itemIds.value(obsCode) : QString();
}

// Replaces the lists by the first line that belongs to the current catalog. A file that is missing
// or cannot be opened, or a catalog without a line, leaves them empty; the signal is emitted in
// each case because the old content is gone.
void FavoriteObsHelper::load()
{
    m_codes.clear();
    m_itemIds.clear();
    QFile file(filePath());
    if (QDir(Velk::Library::CVelkFileHandler::userDataDirPath()).exists()
        && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        QString line;
        while (in.readLineInto(&line)) {
            const QStringList parts = line.split(QLatin1Char(':'));
            if (parts.size() != 2 || parts.at(0) != m_catalogId)
                continue;
            for (const QString &piece : parts.at(1).split(QLatin1Char(';'))) {
                const QStringList entry = piece.split(QLatin1Char(','));
                // "AB,12;CD,34;" splits into "AB,12", "CD,34" and an empty piece after the last
                // semicolon. The empty piece has one field and is skipped here, as is a damaged
                // entry.
                if (entry.size() != 2)
                    continue;
                m_codes.append(entry.at(0));
                m_itemIds.insert(entry.at(0), entry.at(1));
            }
            break;
        }
    }
    emit favoriteObsListChanged();
}

// Each entry ends with a semicolon, the last one too. Without favourites the line is just the id
// and the colon, which still splits into two parts, so the catalog keeps its place in the file.
QString FavoriteObsHelper::currentLine() const
{
    QString line = m_catalogId + QLatin1Char(':');
    for (const QString &code : m_codes)
        line += code + QLatin1Char(',') + m_itemIds.value(code) + QLatin1Char(';');
    return line;
}

// Reads the old file completely, swaps in the line of the current catalog and writes the whole
// content anew. If an existing file cannot be read it stops, since writing then would lose the
// lines of the other catalogs. Lines that do not split into two parts are not carried over.
void FavoriteObsHelper::saveFavoriteObsList()
{
    if (!m_changed)
        return;
    const QString directory = Velk::Library::CVelkFileHandler::userDataDirPath();
    if (!QDir().mkpath(directory)) {
        logError(QStringLiteral("Cannot create /media/userdata folder!"));
        return;
    }
    const QString path = filePath();
    QFile file(path);
    // The old file is only read here; the new content replaces it in one rename.
    if (file.exists() && !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(QStringLiteral("Cannot create ObsFavoriteCodes.csv file!"));
        return;
    }
    QByteArray written;
    bool replaced = false;
    if (file.isOpen()) {
        QTextStream in(&file);
        QString line;
        while (in.readLineInto(&line)) {
            const QStringList parts = line.split(QLatin1Char(':'));
            if (parts.size() != 2)
                continue;
            if (parts.at(0) == m_catalogId) {
                written += currentLine().toLocal8Bit() + '\n';
                replaced = true;
            } else {
                written += line.toLocal8Bit() + '\n';
            }
        }
        file.close();
    }
    // A catalog saved for the first time has no line to replace and gets one at the end.
    if (!replaced)
        written += currentLine().toLocal8Bit() + '\n';
    const Tavrin::Misc::WholeFile::Result result = Tavrin::Misc::WholeFile::write(path, written);
    if (!result.opened) {
        logError(QStringLiteral("Cannot create ObsFavoriteCodes.csv file! ") + result.reason);
        return;
    }
    if (!result) {
        logError(QStringLiteral("Creating ObsFavoriteCodes.csv file cannot be complited! ")
                 + result.reason);
        return;
    }
    // Cleared only after a complete write, so that after a failure the next call tries again.
    m_changed = false;
}
