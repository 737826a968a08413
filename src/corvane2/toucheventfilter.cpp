#include "toucheventfilter.h"

#include <QEvent>

TouchEventFilter::TouchEventFilter(QObject *parent) : QObject(parent) { }

TouchEventFilter::~TouchEventFilter() = default;

bool TouchEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    // A double click would otherwise still reach the items of a switched-off screen.
    case QEvent::MouseButtonDblClick:
        // Left accepted: Qt makes mouse presses (and of two quick taps a double click) out of
        // a touch that nobody accepted.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
