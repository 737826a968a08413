/*
 * Declares the surface that QML uses: the list model overrides, the invokable actions and the
 * properties that are forwarded to the manager. Three private values drive the context visibility:
 * the preview type wins over the active inspection type, and the mode keeps the last context that
 * was set. The link to the application state is made on first need and remembered in a flag.
 */
#pragma once

#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>

namespace Tavrin::VideoOverlay {

// A forward declaration is enough, as this header uses the manager only by reference and pointer.
class CVideoOverlayManager;

// The QML list over the manager's elements, one row per element in list order, and the QML
// entry for what the screens do with the overlay as a whole: global appearance, new static
// texts and pictures, removal, and the inspection, observation and preview visibility. Owned by
// the manager; GUI thread.
class LIBVIDEOOVERLAY_EXPORT VideoOverlayElementListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(
            int transparency READ getTransparency WRITE setTransparency NOTIFY transparencyChanged)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor NOTIFY
                       backgroundColorChanged)
    Q_PROPERTY(QColor invalidColor READ getInvalidColor CONSTANT)
    Q_PROPERTY(Tavrin::VideoOverlay::CVideoOverlayText *freeText READ getFreeText CONSTANT)
    Q_PROPERTY(bool analogVideo READ analogVideo WRITE setAnalogVideo NOTIFY analogVideoChanged)
    Q_PROPERTY(bool sq18State READ sq18State WRITE setSq18State NOTIFY sq18Changed)
    Q_PROPERTY(int sq18Row READ sq18Row WRITE setSq18Row NOTIFY sq18Changed)
    Q_PROPERTY(int sq18Col READ sq18Col WRITE setSq18Col NOTIFY sq18Changed)

public:
    // Records which kind of display was asked for last. The visibility rules only distinguish None
    // from the rest: None without an active inspection or preview clears the context-hidden flag
    // on all elements.
    enum RuntimeVisibilityMode {
        RuntimeVisibilityNone = 0,
        RuntimeVisibilityInspection = 1,
        RuntimeVisibilityObservation = 2,
    };

    enum Roles {
        // The roles count up from here, so a new one belongs at the end if the existing numbers
        // are to stay the same. Each also needs a name in roleNames before QML can use it.
        IndexRole = Qt::UserRole,
        TypeRole,
        ColumnBoundRole,
        StaticIdRole,
        TDirKeyRole,
    };

    explicit VideoOverlayElementListModel(CVideoOverlayManager &manager);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    Q_INVOKABLE bool remove(int row);
    Q_INVOKABLE QVariant createStaticText(QString text);
    Q_INVOKABLE QVariant createStaticText();
    Q_INVOKABLE QVariant createImage(QString path);
    Q_INVOKABLE void hideNotPermanentElements();
    Q_INVOKABLE void hideStartUpInspElements();
    Q_INVOKABLE void showObservationElements(int inspectionObjectType);
    Q_INVOKABLE void showInspectionElements(int inspectionObjectType);
    // The previews change only the context-hidden flag, not the visible flag that the show and
    // hide methods set.
    Q_INVOKABLE void previewSectionInspection();
    Q_INVOKABLE void previewNodeInspection();
    Q_INVOKABLE void clearInspectionPreview();
    Q_INVOKABLE void reset();
    // For callers that replace the element list themselves: beginReset before the change, endReset
    // after it.
    Q_INVOKABLE void beginReset();
    Q_INVOKABLE void endReset();

    void setFreeText(CVideoOverlayText *freeText);
    // Returns null once the text has been deleted, so callers have to check.
    CVideoOverlayText *getFreeText() const { return m_freeText; }
    // Stores mode and type and applies them at once; it takes the manager's mutex while doing so.
    void setRuntimeContext(RuntimeVisibilityMode mode, int inspectionType);
    void ensureRuntimeContextConnection();
    void applyRuntimeContextVisibility();
    RuntimeVisibilityMode runtimeMode() const { return m_runtimeMode; }
    int activeInspectionType() const { return m_activeInspectionType; }
    int previewType() const { return m_previewType; }

    int getTransparency() const;
    void setTransparency(int transparency);
    QColor getTextColor() const;
    void setTextColor(const QColor &color);
    QColor getBackgroundColor() const;
    void setBackgroundColor(const QColor &color);
    // A default QColor is invalid, which gives QML a value to pass or compare for "no colour".
    QColor getInvalidColor() const { return QColor(); }
    bool analogVideo() const;
    void setAnalogVideo(bool analogVideo);
    bool sq18State() const;
    void setSq18State(bool state);
    int sq18Row() const;
    void setSq18Row(int row);
    int sq18Col() const;
    void setSq18Col(int col);

signals:
    void transparencyChanged(int transparency);
    void textColorChanged(QColor color);
    void backgroundColorChanged(QColor color);
    void analogVideoChanged(bool analogVideo);
    // Shared by state, row and column, so a change to one makes bindings on all three read again.
    void sq18Changed();

private:
    // Not owned, and never null, as the constructor takes a reference.
    CVideoOverlayManager *m_manager;
    RuntimeVisibilityMode m_runtimeMode = RuntimeVisibilityNone;
    // 5 for a section, 8 for a node, 0 while no inspection is active.
    int m_activeInspectionType = 0;
    // Uses the same numbers; 0 means no preview.
    int m_previewType = 0;
    bool m_contextConnected = false;
    // Cleared when the manager deletes the element, as a profile reload does.
    QPointer<CVideoOverlayText> m_freeText;
};

} // namespace Tavrin::VideoOverlay
