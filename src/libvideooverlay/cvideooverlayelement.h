#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"
#include "libvideooverlay/renderedelement.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

class QImage;

namespace Tavrin::VideoOverlay {

class VideoOverlaySettings;

// Base of everything drawn over the live video. Every operation takes the element's recursive
// lock and emits its signals with the lock held; the painter reads the element under the same
// lock from its own thread. Created, placed and destroyed by the overlay manager on the GUI
// thread, where the timeout timer lives.
class LIBVIDEOOVERLAY_EXPORT CVideoOverlayElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(int column READ column WRITE setColumn NOTIFY columnChanged)
    // The pixel position follows the size as well as the cell (an element is kept inside the
    // picture, so a text that grows in the last row moves up): it announces itself.
    Q_PROPERTY(int x READ xInt NOTIFY pixelPositionChanged)
    Q_PROPERTY(int y READ yInt NOTIFY pixelPositionChanged)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool baseVisible READ baseVisible WRITE setBaseVisible NOTIFY baseVisibleChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool captionVisible READ captionVisible WRITE setCaptionVisible NOTIFY
                       captionVisibleChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int timeout READ timeout WRITE setTimeout NOTIFY timeoutChanged)
    Q_PROPERTY(int maxlinenumber READ getMaxLineNumber WRITE setMaxLineNumber NOTIFY
                       maxlinenumberChanged)
    Q_PROPERTY(bool timeoutDisabled READ timeoutDisabled WRITE setTimeoutDisabled NOTIFY
                       timeoutDisabledChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)

public:
    enum Type {
        StaticText = 0,
        SystemText = 1,
        FreePicture = 2,
        InspText = 3,
        FreeText = 4,
        InspStaticText = 6,
        Invalid = 7,
    };
    Q_ENUM(Type)

    // The largest picture of an element that the painter takes, in pixels.
    static constexpr int MaxPictureWidth = 3000;
    static constexpr int MaxPictureHeight = 2000;

    CVideoOverlayElement();
    ~CVideoOverlayElement() override;

    virtual double height() const;
    virtual double width() const;
    virtual QString unit() const;
    virtual void setUnit(const QString &unit);
    virtual void renderInto(QImage &image) const;
    virtual RenderedElement getElement() const;
    virtual ElementParam getAllProperties() const;
    virtual ElementParam getChangedProperties() const;
    virtual void applyChangesToOrigParams();

    // The lock every operation takes; the control front holds it around a backend delete.
    QMutex *lock() const { return &m_lock; }

    int id() const;
    void setId(int id);
    int row() const;
    void setRow(int row);
    int column() const;
    void setColumn(int column);
    double x() const;
    double y() const;
    void setWidth(double width);
    void setHeight(double height);
    QString caption() const;
    void setCaption(const QString &caption);
    bool captionVisible() const;
    void setCaptionVisible(bool visible);
    Type type() const;
    void setType(Tavrin::VideoOverlay::CVideoOverlayElement::Type type);
    int timeout() const;
    void setTimeout(int seconds);
    int getMaxLineNumber() const;
    void setMaxLineNumber(int maxLineNumber);
    bool timeoutDisabled() const;
    void setTimeoutDisabled(bool disabled);
    int transparency() const;
    bool enabled() const;
    bool baseVisible() const;
    bool temporaryHide() const;
    bool contextHidden() const;

    VideoOverlaySettings *settings() const { return m_settings; }
    void setSettings(Tavrin::VideoOverlay::VideoOverlaySettings *settings);

    bool visible() const;
    bool renderVisible() const;
    void setBaseVisible(bool visible);
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    void setTemporaryHide(bool hide);
    void setContextHidden(bool hidden);

    // For callers that already hold the lock.
    bool effectiveVisibleNoLock() const;
    bool desiredBaseVisibleNoLock() const;
    bool setBaseVisibleNoLock(bool visible, bool notify);

    void setParamObject(const Tavrin::VideoOverlay::ElementParam &param);
    ElementParam getParamObject() const;
    // No lock: the caller holds the element's lock or the manager's mutex.
    ElementParam &getParamObjectRef() { return m_param; }

    bool canDelete() const;

public slots:
    void setTransparency(int transparency);
    void startTimer();
    void suspendTimer();
    void stopTimer();
    void expireTimer();

signals:
    void rowChanged();
    void columnChanged();
    void visibleChanged();
    void baseVisibleChanged();
    void renderVisibilityChanged();
    void idChanged();
    void widthChanged();
    void heightChanged();
    void captionChanged();
    void timeoutChanged();
    void enabledChanged();
    void captionVisibleChanged();
    void unitChanged();
    void typeChanged();
    void timeoutDisabledChanged();
    void maxlinenumberChanged();
    void transparencyChanged();
    void timerExpired();
    void canDeleteChanged();
    void deleteRequest(Tavrin::VideoOverlay::CVideoOverlayElement *element);
    void settingsChanged();
    void pixelPositionChanged();

protected:
    RenderedElement baseRenderedElement(const QImage &image) const;
    // The stored record; the caller holds the lock.
    const ElementParam &storedParam() const { return m_param; }

private slots:
    void determineVisibility();
    void handleTimeout();

private:
    friend class CVideoOverlayManager;

    int xInt() const { return int(x()); }
    int yInt() const { return int(y()); }
    // Stores without a signal: the manager places an element in two steps.
    void setPixelPosition(double x, double y);
    void announcePixelPosition(double previousX, double previousY);
    // Announces a change of the effective visibility since wasVisible.
    void notifyVisibility(bool wasVisible);

    mutable QMutex m_lock{QMutex::Recursive};
    double m_x = 0;
    double m_y = 0;
    int m_id = -1;
    int m_row = 0;
    int m_column = 0;
    bool m_baseVisible = false;
    bool m_captionVisible = true;
    QString m_caption;
    Type m_type = Invalid;
    double m_width = 0;
    double m_height = 0;
    int m_timeout = 0;
    bool m_enabled = false;
    QTimer m_timer;
    int m_remaining = -1;
    bool m_timeoutDisabled = false;
    int m_transparency = 100;
    bool m_temporaryHide = false;
    bool m_contextHidden = false;
    int m_maxLineNumber = 3;
    VideoOverlaySettings *m_settings = nullptr;
    ElementParam m_param;
};

} // namespace Tavrin::VideoOverlay
