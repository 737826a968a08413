#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>

namespace Tavrin::VideoOverlay {
class CVideoOverlayManager;
}

// Leaving the overlay settings: when the overlay differs from its current profile, the operator
// is asked first (keepChangesAsked, answered with answer) whether the changes go into the
// profile or are dropped; the leave goes on after that, or at once when nothing changed.
class OsdProfileSaver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool asking READ isAsking NOTIFY askingChanged)

public:
    explicit OsdProfileSaver(Tavrin::VideoOverlay::CVideoOverlayManager &manager,
                             QObject *parent = nullptr);

    Q_INVOKABLE void saveOnLeave(const QJSValue &continuation = QJSValue());
    // Keep: the overlay is stored in its profile (a copy for a read-only one); else the
    // overlay goes back to the stored profile.
    Q_INVOKABLE void answer(bool keep);
    bool isAsking() const { return m_asking; }

signals:
    void keepChangesAsked();
    void askingChanged();

private:
    void goOn();

    Tavrin::VideoOverlay::CVideoOverlayManager &m_manager;
    QList<QJSValue> m_waiting;
    bool m_asking = false;
};
