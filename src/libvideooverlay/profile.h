#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QList>
#include <QObject>

namespace Tavrin::VideoOverlay {

// One overlay profile: a name (its file's base name), its XML file, a read-only flag and the
// element parameter records the overlay is built from, in file order. The overlay builder and
// the template synchronisation change the records in place. GUI thread.
class LIBVIDEOOVERLAY_EXPORT Profile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ name WRITE rename NOTIFY captionChanged)
    Q_PROPERTY(bool readonly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)

public:
    Profile();

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    QList<ElementParam> &elements() { return m_elements; }
    const QList<ElementParam> &elements() const { return m_elements; }
    void setElements(const QList<Tavrin::VideoOverlay::ElementParam> &elements);

    // Reads the profile file; false, with the profile unchanged, when it cannot be read.
    Q_INVOKABLE bool load(const QString &path);
    // Writes the records to the profile's file; false, with the former file kept whole, when
    // the file cannot be written.
    Q_INVOKABLE bool save();
    // A copy with the same name, path, flag and records, owned by the caller.
    Q_INVOKABLE Tavrin::VideoOverlay::Profile *clone() const;
    // Renames the file in its folder to the name and ".xml". False, with nothing changed, for a
    // name the profile folder does not accept, a missing file or a name already taken.
    Q_INVOKABLE bool rename(const QString &name);

    // The first record holding the key with the value as text; null when none does. Points into
    // the profile's own list.
    ElementParam *findParamByKeyValue(const QString &key, const QString &value) const;

signals:
    void captionChanged();
    void readOnlyChanged();

private:
    QList<ElementParam> m_elements;
    QString m_name;
    QString m_path;
    bool m_readOnly = false;
};

} // namespace Tavrin::VideoOverlay
