/*
 * Holds the state of one overlay element behind a recursive lock and turns changes into signals.
 * What is seen results from four flags; the base flag among them also starts and stops the timeout
 * timer, whose end clears that flag again. The stored record is kept apart from the live fields
 * and serves as the baseline for finding changed properties. Because signals go out under the
 * lock, it must be recursive: a directly connected slot may call back into the element.
 */
#include "libvideooverlay/cvideooverlayelement.h"

#include "libvideooverlay/overlaylog.h"

#include <QImage>

#include <climits>

namespace Tavrin::VideoOverlay {

namespace {

// A record value read as the type of the current value; missing or unconvertible reads as 0.
int recordInt(const ElementParam &param, const char *key)
{
    return param.value(QLatin1String(key)).toInt();
}

bool recordBool(const ElementParam &param, const char *key)
{
    return param.value(QLatin1String(key)).toBool();
}

} // namespace

CVideoOverlayElement::CVideoOverlayElement()
{
    // One run per show: after it fires, the timer rests until the base flag is set again.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CVideoOverlayElement::handleTimeout);
}

CVideoOverlayElement::~CVideoOverlayElement() = default;

double CVideoOverlayElement::height() const
{
    QMutexLocker locker(&m_lock);
    return m_height;
}

double CVideoOverlayElement::width() const
{
    QMutexLocker locker(&m_lock);
    return m_width;
}

QString CVideoOverlayElement::unit() const
{
    return QString();
}

void CVideoOverlayElement::setUnit(const QString &) { }

void CVideoOverlayElement::renderInto(QImage &) const { }

RenderedElement CVideoOverlayElement::getElement() const
{
    return baseRenderedElement(QImage());
}

RenderedElement CVideoOverlayElement::baseRenderedElement(const QImage &image) const
{
    // One lock for all the fields, so the result never mixes an old position with a new
    // visibility.
    QMutexLocker locker(&m_lock);
    RenderedElement element(m_id, m_type, m_x, m_y, effectiveVisibleNoLock(), image);
    element.repaint(true);
    return element;
}

int CVideoOverlayElement::id() const
{
    QMutexLocker locker(&m_lock);
    return m_id;
}

void CVideoOverlayElement::setId(int id)
{
    QMutexLocker locker(&m_lock);
    // An unchanged value emits nothing, here and in most setters below, which lets two-way
    // bindings settle.
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged();
}

int CVideoOverlayElement::row() const
{
    QMutexLocker locker(&m_lock);
    return m_row;
}

void CVideoOverlayElement::setRow(int row)
{
    QMutexLocker locker(&m_lock);
    if (row == m_row)
        return;
    m_row = row;
    emit rowChanged();
}

int CVideoOverlayElement::column() const
{
    QMutexLocker locker(&m_lock);
    return m_column;
}

void CVideoOverlayElement::setColumn(int column)
{
    QMutexLocker locker(&m_lock);
    if (column == m_column)
        return;
    m_column = column;
    emit columnChanged();
}

double CVideoOverlayElement::x() const
{
    QMutexLocker locker(&m_lock);
    return m_x;
}

double CVideoOverlayElement::y() const
{
    QMutexLocker locker(&m_lock);
    return m_y;
}

void CVideoOverlayElement::setPixelPosition(double x, double y)
{
    QMutexLocker locker(&m_lock);
    m_x = x;
    m_y = y;
}

void CVideoOverlayElement::announcePixelPosition(double previousX, double previousY)
{
    QMutexLocker locker(&m_lock);
    // Compares with the position before placement began, not with the intermediate step: x going
    // from 10 to 40 and back to 10 announces nothing.
    if (m_x != previousX || m_y != previousY)
        emit pixelPositionChanged();
}

void CVideoOverlayElement::setWidth(double width)
{
    QMutexLocker locker(&m_lock);
    if (width == m_width)
        return;
    m_width = width;
    emit widthChanged();
}

void CVideoOverlayElement::setHeight(double height)
{
    QMutexLocker locker(&m_lock);
    if (height == m_height)
        return;
    m_height = height;
    emit heightChanged();
}

QString CVideoOverlayElement::caption() const
{
    QMutexLocker locker(&m_lock);
    return m_caption;
}

void CVideoOverlayElement::setCaption(const QString &caption)
{
    QMutexLocker locker(&m_lock);
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged();
}

bool CVideoOverlayElement::captionVisible() const
{
    QMutexLocker locker(&m_lock);
    return m_captionVisible;
}

void CVideoOverlayElement::setCaptionVisible(bool visible)
{
    QMutexLocker locker(&m_lock);
    if (visible == m_captionVisible)
        return;
    m_captionVisible = visible;
    emit captionVisibleChanged();
}

CVideoOverlayElement::Type CVideoOverlayElement::type() const
{
    QMutexLocker locker(&m_lock);
    return m_type;
}

void CVideoOverlayElement::setType(Type type)
{
    QMutexLocker locker(&m_lock);
    // Stored and announced even when equal. Visibility is not recomputed here; the new type counts
    // from the next change of timeout or enabled.
    m_type = type;
    emit typeChanged();
}

int CVideoOverlayElement::timeout() const
{
    QMutexLocker locker(&m_lock);
    return m_timeout;
}

void CVideoOverlayElement::setTimeout(int seconds)
{
    QMutexLocker locker(&m_lock);
    if (seconds == m_timeout)
        return;
    m_timeout = seconds;
    // Changing the timeout resets the base flag: from 0 to 5 hides a shown StaticText until
    // something shows it, and from 5 back to 0 shows it for good. This runs before timeoutChanged,
    // so listeners already see the new visibility.
    determineVisibility();
    emit timeoutChanged();
}

int CVideoOverlayElement::getMaxLineNumber() const
{
    QMutexLocker locker(&m_lock);
    return m_maxLineNumber;
}

void CVideoOverlayElement::setMaxLineNumber(int maxLineNumber)
{
    QMutexLocker locker(&m_lock);
    if (maxLineNumber == m_maxLineNumber)
        return;
    m_maxLineNumber = maxLineNumber;
    emit maxlinenumberChanged();
}

bool CVideoOverlayElement::timeoutDisabled() const
{
    QMutexLocker locker(&m_lock);
    return m_timeoutDisabled;
}

void CVideoOverlayElement::setTimeoutDisabled(bool disabled)
{
    QMutexLocker locker(&m_lock);
    if (disabled == m_timeoutDisabled)
        return;
    // Only read by startTimer, so a run already under way continues to its end.
    m_timeoutDisabled = disabled;
    emit timeoutDisabledChanged();
}

int CVideoOverlayElement::transparency() const
{
    QMutexLocker locker(&m_lock);
    return m_transparency;
}

void CVideoOverlayElement::setTransparency(int transparency)
{
    QMutexLocker locker(&m_lock);
    if (transparency == m_transparency)
        return;
    m_transparency = transparency;
    emit transparencyChanged();
}

bool CVideoOverlayElement::enabled() const
{
    QMutexLocker locker(&m_lock);
    return m_enabled;
}

bool CVideoOverlayElement::baseVisible() const
{
    QMutexLocker locker(&m_lock);
    return m_baseVisible;
}

bool CVideoOverlayElement::temporaryHide() const
{
    QMutexLocker locker(&m_lock);
    return m_temporaryHide;
}

bool CVideoOverlayElement::contextHidden() const
{
    QMutexLocker locker(&m_lock);
    return m_contextHidden;
}

void CVideoOverlayElement::setSettings(VideoOverlaySettings *settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

bool CVideoOverlayElement::visible() const
{
    QMutexLocker locker(&m_lock);
    return effectiveVisibleNoLock();
}

bool CVideoOverlayElement::renderVisible() const
{
    return visible();
}

bool CVideoOverlayElement::effectiveVisibleNoLock() const
{
    // One veto is enough: an element with its base flag set stays unseen while it is disabled,
    // temporarily hidden or hidden by context.
    return m_enabled && m_baseVisible && !m_temporaryHide && !m_contextHidden;
}

bool CVideoOverlayElement::desiredBaseVisibleNoLock() const
{
    // Only elements without a timeout are shown by default. InspText and FreeText, and those with
    // any other timeout, including a negative one, wait for an explicit show.
    return m_timeout == 0 && m_type != InspText && m_type != FreeText;
}

void CVideoOverlayElement::notifyVisibility(bool wasVisible)
{
    // The caller must take wasVisible before it touches a flag. Setting the base flag of a
    // context-hidden element changes nothing effective and so ends here.
    if (effectiveVisibleNoLock() == wasVisible)
        return;
    emit visibleChanged();
    emit renderVisibilityChanged();
}

bool CVideoOverlayElement::setBaseVisibleNoLock(bool visible, bool notify)
{
    // Showing an element that is already shown does not restart its timeout.
    if (visible == m_baseVisible)
        return false;
    const bool wasVisible = effectiveVisibleNoLock();
    m_baseVisible = visible;
    // The timer follows the base flag, not the effective visibility: it keeps running while the
    // element is temporarily or context hidden, so lifting the hide may come after expiry and show
    // nothing.
    if (visible)
        startTimer();
    else
        stopTimer();
    // The change is made but not announced; a caller passing false must emit the signals itself,
    // using the returned true.
    if (!notify)
        return true;
    emit baseVisibleChanged();
    notifyVisibility(wasVisible);
    return true;
}

void CVideoOverlayElement::setBaseVisible(bool visible)
{
    QMutexLocker locker(&m_lock);
    setBaseVisibleNoLock(visible, true);
}

void CVideoOverlayElement::setVisible(bool visible)
{
    // Writes the base flag only, so visible() can still answer false after setVisible(true).
    setBaseVisible(visible);
}

void CVideoOverlayElement::determineVisibility()
{
    QMutexLocker locker(&m_lock);
    setBaseVisibleNoLock(desiredBaseVisibleNoLock(), true);
}

void CVideoOverlayElement::setEnabled(bool enabled)
{
    QMutexLocker locker(&m_lock);
    if (enabled == m_enabled)
        return;
    // Taken before either flag changes, so that enabling a StaticText with timeout 0, which may
    // set both flags, emits visibleChanged once and only after both are final.
    const bool wasVisible = effectiveVisibleNoLock();
    m_enabled = enabled;
    // The default does not depend on enabled: disabling a StaticText with timeout 0 leaves its
    // base flag set, while one shown with timeout 5 loses it and its timer stops.
    const bool baseChanged = setBaseVisibleNoLock(desiredBaseVisibleNoLock(), false);
    emit enabledChanged();
    if (baseChanged)
        emit baseVisibleChanged();
    notifyVisibility(wasVisible);
}

void CVideoOverlayElement::setTemporaryHide(bool hide)
{
    QMutexLocker locker(&m_lock);
    if (hide == m_temporaryHide)
        return;
    const bool wasVisible = effectiveVisibleNoLock();
    m_temporaryHide = hide;
    notifyVisibility(wasVisible);
}

void CVideoOverlayElement::setContextHidden(bool hidden)
{
    QMutexLocker locker(&m_lock);
    if (hidden == m_contextHidden)
        return;
    const bool wasVisible = effectiveVisibleNoLock();
    m_contextHidden = hidden;
    notifyVisibility(wasVisible);
}

void CVideoOverlayElement::startTimer()
{
    QMutexLocker locker(&m_lock);
    // A negative timeout (a profile's -1, a peer's duration) runs no timer: the element stays
    // shown until something hides it, as a timer refusing the negative interval used to leave it.
    if (m_timeout <= 0 || !m_enabled || m_timeoutDisabled)
        return;
    // No remainder from suspendTimer means a full run. The product is formed in 64 bits: 3,000,000
    // seconds give 3,000,000,000 ms, above the int limit of 2,147,483,647, and are cut to that
    // limit.
    if (m_remaining < 1) {
        overlayLog(
                Logging::CLogger::Debug,
                QStringLiteral("ID %1 timeout scheduled to %2 seconds ").arg(m_id).arg(m_timeout));
        // Seconds from a profile or a peer may pass what an int holds in milliseconds: the
        // longest run a timer takes instead of none at all.
        m_timer.start(int(qMin<qint64>(qint64(m_timeout) * 1000, INT_MAX)));
    } else {
        overlayLog(Logging::CLogger::Debug,
                   QStringLiteral("ID %1 timeout scheduled to remaining%2 seconds ")
                           .arg(m_id)
                           .arg(m_remaining / 1000));
        // Continues a suspended run: 10 seconds suspended after 4 go on with about 6000 ms. The
        // remainder is in milliseconds, unlike m_timeout.
        m_timer.start(m_remaining);
    }
}

void CVideoOverlayElement::suspendTimer()
{
    QMutexLocker locker(&m_lock);
    if (m_timeout == 0 || !m_enabled || !m_timer.isActive())
        return;
    // Read before the stop, since an inactive timer reports -1. Visibility stays as it is.
    m_remaining = m_timer.remainingTime();
    m_timer.stop();
}

void CVideoOverlayElement::stopTimer()
{
    QMutexLocker locker(&m_lock);
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_remaining = 0;
}

void CVideoOverlayElement::expireTimer()
{
    QMutexLocker locker(&m_lock);
    // Without a running timer there is nothing to expire, and timerExpired is not sent.
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_remaining = 0;
    handleTimeout();
}

void CVideoOverlayElement::handleTimeout()
{
    QMutexLocker locker(&m_lock);
    // An expired run is over: the next show starts a full one.
    m_remaining = 0;
    // Hides first, so listeners of timerExpired find the base flag already cleared.
    setVisible(false);
    emit timerExpired();
}

void CVideoOverlayElement::setParamObject(const ElementParam &param)
{
    QMutexLocker locker(&m_lock);
    // Replaces the baseline only; the live fields keep their values and are compared with the new
    // record from now on.
    m_param = param;
}

ElementParam CVideoOverlayElement::getParamObject() const
{
    QMutexLocker locker(&m_lock);
    return m_param;
}

bool CVideoOverlayElement::canDelete() const
{
    QMutexLocker locker(&m_lock);
    const QVariant value = m_param.value(QStringLiteral("canDelete"));
    // A record without the key permits deletion, but a value of a type that cannot become a bool,
    // such as a list, forbids it.
    if (!m_param.contains(QStringLiteral("canDelete")))
        return true;
    if (!value.canConvert<bool>())
        return false;
    return value.toBool();
}

ElementParam CVideoOverlayElement::getChangedProperties() const
{
    QMutexLocker locker(&m_lock);
    ElementParam changed;
    // A missing key counts as 0 or false: row 0 is then not reported, but row 2 is, and so is the
    // default maxLineNumber of 3.
    const auto compareInt = [&](const char *key, int current) {
        if (recordInt(m_param, key) != current)
            changed.insert(QLatin1String(key), current);
    };
    const auto compareBool = [&](const char *key, bool current) {
        if (recordBool(m_param, key) != current)
            changed.insert(QLatin1String(key), current);
    };
    compareInt("col", m_column);
    compareInt("row", m_row);
    compareBool("enabled", m_enabled);
    compareInt("timeout", m_timeout);
    compareBool("captionEnabled", m_captionVisible);
    compareInt("maxLineNumber", m_maxLineNumber);
    return changed;
}

ElementParam CVideoOverlayElement::getAllProperties() const
{
    QMutexLocker locker(&m_lock);
    // Both this method and getChangedProperties are virtual, so keys added by a subclass's
    // override are merged in as well.
    return m_param.united(getChangedProperties());
}

void CVideoOverlayElement::applyChangesToOrigParams()
{
    QMutexLocker locker(&m_lock);
    // The merged record becomes the new baseline for later comparisons. The nested calls take the
    // lock again, which relies on its being recursive.
    m_param = getAllProperties();
}

} // namespace Tavrin::VideoOverlay
