/*
 * Holds one profile in memory and moves it between its XML file and its list of parameter records.
 * Loading reads into local containers and takes them over only on success; saving hands the path
 * and the records to the writer. Renaming moves the file first and updates the name and path
 * afterwards, so both keep matching the disk when the move fails. Name checks are left to
 * ProfilesManager::profileFileIn.
 */
#include "libvideooverlay/profile.h"

#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/profilesmanager.h"
#include "libvideooverlay/profilexmlreader.h"
#include "libvideooverlay/profilexmlwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

namespace Tavrin::VideoOverlay {

Profile::Profile() = default;

void Profile::setName(const QString &name)
{
    // Changes the name in memory only; rename is the method that also moves the file.
    m_name = name;
    emit captionChanged();
}

void Profile::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

void Profile::setElements(const QList<ElementParam> &elements)
{
    m_elements = elements;
}

bool Profile::load(const QString &path)
{
    const ProfileXmlReader reader;
    QHash<QString, QVariant> header;
    QList<ElementParam> records;
    // Header and records must both be readable before any member is touched, which is what leaves
    // the profile unchanged on failure.
    if (!reader.readHeader(path, header) || !reader.readElements(path, records))
        return false;
    m_path = path;
    setName(header.value(QStringLiteral("caption")).toString());
    setReadOnly(ProfileXmlReader::parseBool(header.value(QStringLiteral("readonly")).toString()));
    m_elements = records;
    return true;
}

bool Profile::save()
{
    return ProfileXmlWriter().writeElements(m_path, m_elements);
}

Profile *Profile::clone() const
{
    auto *copy = new Profile();
    // A parentless QObject returned from an invokable method would otherwise pass to the QML
    // engine, whose garbage collector could delete it while C++ still holds it.
    QQmlEngine::setObjectOwnership(copy, QQmlEngine::CppOwnership);
    // QObject cannot be copied, so the members are taken over one by one; a new member has to be
    // added here too. The record list stays implicitly shared until either side changes it.
    copy->m_name = m_name;
    copy->m_path = m_path;
    copy->m_readOnly = m_readOnly;
    copy->m_elements = m_elements;
    return copy;
}

bool Profile::rename(const QString &name)
{
    if (m_path.isEmpty())
        return false;
    const QString folder = QFileInfo(m_path).absolutePath();
    QString reason;
    const QString target =
            ProfilesManager::profileFileIn(folder, name, QStringLiteral("xml"), &reason);
    if (target.isNull()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot rename profile ") + m_name
                                                    + QStringLiteral(" to '") + name
                                                    + QStringLiteral("': ") + reason);
        return false;
    }
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(m_path, target))
        return false;
    const QFileInfo renamed(target);
    m_path = renamed.absoluteFilePath();
    // baseName stops at the first dot, so renaming to "a.b" creates "a.b.xml" but leaves the name
    // "a".
    m_name = renamed.baseName();
    emit captionChanged();
    return true;
}

ElementParam *Profile::findParamByKeyValue(const QString &key, const QString &value) const
{
    auto &records = const_cast<QList<ElementParam> &>(m_elements);
    // Iterating over the non-const list detaches it from any clone sharing it, so the returned
    // pointer leads to this profile's own record. Adding or removing records can invalidate that
    // pointer.
    for (ElementParam &record : records) {
        if (!record.contains(key))
            continue;
        const QString text = record.value(key).toString();
        // An empty stored text is logged and skipped when a non-empty value is sought; when an
        // empty value is sought, it counts as a match.
        if (!value.isEmpty() && text.isEmpty()) {
            overlayLog(Logging::CLogger::Debug,
                       QStringLiteral("Empty value found in osd parameters for key: ") + key
                               + QStringLiteral(" and value: ") + value);
            continue;
        }
        if (text == value)
            return &record;
    }
    return nullptr;
}

} // namespace Tavrin::VideoOverlay
