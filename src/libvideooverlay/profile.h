#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QList>
#include <QObject>

namespace Tavrin::VideoOverlay {

// One overlay profile: a name, its XML file, a read-only flag and the element parameter
// records the overlay is built from. GUI thread.
class LIBVIDEOOVERLAY_EXPORT Profile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ name WRITE rename NOTIFY captionChanged)
    Q_PROPERTY(bool readonly READ readOnly NOTIFY readOnlyChanged)

public:
    explicit Profile(QObject *parent = nullptr);

    // Reads a profile file; null when it cannot be read. The caller owns the result.
    static Profile *load(const QString &path);

    QString name() const { return m_name; }
    void rename(const QString &name);
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    const QList<ElementParam> &elements() const { return m_elements; }
    void setElements(const QList<Tavrin::VideoOverlay::ElementParam> &elements);

    // Writes the records to the profile's file; true on success.
    bool save() const;

signals:
    void captionChanged();
    void readOnlyChanged();

private:
    QString m_name;
    QString m_path;
    bool m_readOnly = false;
    QList<ElementParam> m_elements;
};

} // namespace Tavrin::VideoOverlay
