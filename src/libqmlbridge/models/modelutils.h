#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QSet>
#include <QString>

namespace Tavrin::QmlWrapper::ModelUtils {

// A media list of the object with its entries' rows, read with the list in one pass when the
// list is not read yet: a media model reads the name and time stamp of every entry, which would
// otherwise cost a statement each.
inline Tavrin::Database::CDomainObjectListPointer loadedMediaList(
        const Tavrin::Database::CDomainObjectPointer &object, Tavrin::Database::ObjectListType type)
{
    object->loadListContents(type);
    return object->requestObjectList(type);
}

// Calls `call` with a media entry as its class: Observation for an observation's photo or video
// (the types `observation` says), Document for a document's; `none` for a null entry or another.
template<typename Observation, typename Document, typename Result, typename Call>
Result onMediaFile(const Tavrin::Database::CDomainObjectPointer &entry, bool (*observation)(int),
                   int documentType, Call call, Result none)
{
    if (!entry)
        return none;
    if (observation(entry->objectType()))
        return call(*static_cast<Observation *>(entry.data()));
    if (entry->objectType() == documentType)
        return call(*static_cast<Document *>(entry.data()));
    return none;
}

// For onMediaFile: sets the entry's file name (the row only, not the file).
inline auto fileNameSetter(const QString &name)
{
    return [name](auto &file) {
        file.setFileName(name);
        return true;
    };
}

// Appends the entries of the source whose file name (case-sensitive) is not yet in the target;
// the first of several entries with one name wins. T is the photo or video class the source
// holds. A hash of the names seen keeps large projects linear.
template<typename T>
void appendUniqueByFileName(QList<Tavrin::Database::CDomainObjectPointer> &target,
                            const Tavrin::Database::CDomainObjectList *source)
{
    if (!source)
        return;
    QSet<QString> seen;
    seen.reserve(target.size() + source->size());
    for (const auto &entry : qAsConst(target))
        seen.insert(static_cast<T *>(entry.data())->fileName());
    for (const auto &entry : *source) {
        if (!entry)
            continue;
        const QString name = static_cast<T *>(entry.data())->fileName();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        target.append(entry);
    }
}

// The name a media file gets when the operator renames it: the typed name, trimmed, with the old
// extension, or the typed name as it is when the old name has none. Empty when the result is no
// plain file name (separators, "." or "..", control characters, blanks around it): the typed
// name must not lead out of the file's folder.
LIBQMLBRIDGE_EXPORT QString renamedMediaFileName(const QString &oldName, const QString &typedName);

// True when the new name, put in the place of the old one's name within its full path, names a
// file in the same folder.
LIBQMLBRIDGE_EXPORT bool staysInFolder(const QString &fullPath, const QString &newName);

} // namespace Tavrin::QmlWrapper::ModelUtils
