/*
 * Holds back the leaving of a page until a question about unsaved overlay changes is answered.
 * saveOnLeave queues the caller's continuation and either runs the queue at once or raises the
 * question; answer settles the profile and then runs the queue. The asking flag keeps a second
 * question from being raised meanwhile.
 */
#include "osdprofilesaver.h"

#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

OsdProfileSaver::OsdProfileSaver(Tavrin::VideoOverlay::CVideoOverlayManager &manager,
                                 QObject *parent)
    : QObject(parent), m_manager(manager)
{ }

void OsdProfileSaver::saveOnLeave(const QJSValue &continuation)
{
    // Queued before the flag is tested, so a leave requested during an open question waits for the
    // same answer.
    m_waiting.append(continuation);
    if (m_asking)
        return;
    Tavrin::VideoOverlay::VideoOverlayProfilesModel *profiles = m_manager.getProfilesModel();
    // Without a current profile there is nothing to keep the changes in.
    if (!profiles || !profiles->currentProfile() || !profiles->isCurrentProfileChanged()) {
        goOn();
        return;
    }
    m_asking = true;
    emit askingChanged();
    emit keepChangesAsked();
}

void OsdProfileSaver::answer(bool keep)
{
    // An answer without an open question, such as a second click, changes nothing.
    if (!m_asking)
        return;
    m_asking = false;
    emit askingChanged();
    if (Tavrin::VideoOverlay::VideoOverlayProfilesModel *profiles = m_manager.getProfilesModel()) {
        if (keep)
            profiles->saveCurrentProfile(QString());
        else
            profiles->revertCurrentProfile();
    }
    goOn();
}

void OsdProfileSaver::goOn()
{
    // The queue is emptied before the calls, so a continuation that calls saveOnLeave again starts
    // a fresh queue and none runs twice.
    const QList<QJSValue> waiting = m_waiting;
    m_waiting.clear();
    for (QJSValue continuation : waiting) {
        // The default argument of saveOnLeave is an undefined value, which is skipped here.
        if (continuation.isCallable())
            continuation.call();
    }
}
