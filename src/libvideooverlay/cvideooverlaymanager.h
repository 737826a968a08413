#pragma once

#include "libmultimedia/cvideorecorder.h"
#include "libsharedbase/types/qmlstringlistmodel.h"
#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"
#include "libvideooverlay/profile.h"
#include "libvideooverlay/videooverlaysettings.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

namespace Tavrin::VideoOverlay {

class CVideoOverlayCapabilities;
class CVideoOverlayControl;
class CVideoOverlayElement;
class CVideoOverlayImage;
class CVideoOverlayText;
class IVideoOverlayElementAccessor;
class VideoOverlayElementListModel;
class VideoOverlayProfilesModel;

// Owns every overlay element, in one ordered list under one recursive mutex, keeps each element
// placed on the grid and handed to the painter, and holds what is global to the overlay. GUI
// thread; another thread that touches elements takes mutex() first. The painter never takes
// this mutex: it reads an element under the element's own lock.
// A new text (and the size its typesetting gives) reaches the painter with the next frame, at
// most one frame interval later, once however often it changed meanwhile; every other change of
// an element reaches the painter at once, with any text change still waiting.
class LIBVIDEOOVERLAY_EXPORT CVideoOverlayManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool videoOverlayAvailable READ videoOverlayAvailable NOTIFY
                       videoOverlayAvailableChanged)
    Q_PROPERTY(bool videoOverlayEnabled READ videoOverlayEnabled WRITE setVideoOverlayEnabled NOTIFY
                       videoOverlayEnabledChanged)
    Q_PROPERTY(int transparency READ getGlobalTransparency WRITE setGlobalTransparency NOTIFY
                       globalTransparencyChanged)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor NOTIFY globalTextColorChanged)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor NOTIFY
                       globalBackgroundColorChanged)
    Q_PROPERTY(double colWidth READ colWidth NOTIFY settingsChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY settingsChanged)
    Q_PROPERTY(Tavrin::VideoOverlay::Profile *currentProfile READ currentProfile WRITE
                       setCurrentProfile NOTIFY currentProfileChanged)

public:
    // The id of the general settings record.
    static constexpr int generalSettingsId = 0x0FFFFFFF;
    // How long a changed text waits for further changes before it is painted: one frame of the
    // 30 frames/s live picture.
    static constexpr int FrameIntervalMs = 33;

    CVideoOverlayManager(CVideoOverlayControl &control, CVideoOverlayCapabilities &capabilities);
    ~CVideoOverlayManager() override;

    CVideoOverlayText *createText();
    CVideoOverlayImage *createImage();
    CVideoOverlayElement *createText(Tavrin::VideoOverlay::ElementParam &param);
    CVideoOverlayElement *createImage(Tavrin::VideoOverlay::ElementParam &param);
    void addElementRegistration(CVideoOverlayElement *element, ElementParam &param);
    void removeElementRegistration(CVideoOverlayElement *element);
    bool deleteElement(int index);
    bool deleteElementFromModel(CVideoOverlayElement *element);
    void removeElements();
    int elementsCount() const;
    CVideoOverlayElement *getElement(int index) const;
    QList<CVideoOverlayElement *> *getElementList() { return &m_elements; }
    QMutex *mutex() const { return &m_mutex; }
    int rowIndexByID(int id) const;
    void temporaryHideInspTexts(bool hide);

    void adjustElementPosition(CVideoOverlayElement *element);
    double colWidth() const { return m_settings.colWidth(); }
    double rowHeight() const { return m_settings.rowHeight(); }
    const VideoOverlaySettings &settings() const { return m_settings; }

    void setGlobalTransparency(int transparency);
    int getGlobalTransparency() const;
    void setTextColor(QColor color);
    void setBackgroundColor(QColor color);
    QColor getTextColor() const;
    QColor getBackgroundColor() const;
    bool textsHaveSameColors(QColor &color) const;
    bool backgroundsHaveSameColors(QColor &color) const;

    bool analogVideo() const { return m_analogVideo; }
    void setAnalogVideo(bool analogVideo);
    bool sq18bState() const;
    int sq18bCol() const { return m_sq18bCol; }
    int sq18bRow() const { return m_sq18bRow; }
    QString sq18bUnits() const { return m_sq18bUnits; }
    void setSq18bState(bool state);
    void setSq18bCol(int col);
    void setSq18bRow(int row);
    void setSq18bUnits(const QString &units);

    bool videoOverlayAvailable() const;
    bool videoOverlayEnabled() const;
    void setVideoOverlayEnabled(bool enabled);

    VideoOverlayElementListModel *getElementListModel() const { return m_listModel; }
    Shared::QmlStringListModel *getFavoritesModel() { return &m_favorites; }
    void setFavorites(const QStringList &favorites, int maxLineCount);
    void registerElementAccessor(IVideoOverlayElementAccessor *accessor);

    // Profiles: general settings, change collection, the profiles model.
    void setProfilesModel(VideoOverlayProfilesModel *model) { m_profilesModel = model; }
    VideoOverlayProfilesModel *getProfilesModel() const { return m_profilesModel; }
    Profile *currentProfile() const;
    void setCurrentProfile(Tavrin::VideoOverlay::Profile *profile);
    void setGeneralSettings(const Tavrin::VideoOverlay::ElementParam &param);
    ElementParam generalSettingsGetAllProperties() const;
    QList<ElementParam> getAllPropertiesWithChanges() const;
    QList<ElementParam> getPropertiesWithChanges() const;
    void resetChanges();
    // Hands every text changed since the last frame to the painter now.
    void displayPendingChanges();

public slots:
    void onRecordingStateChanged(Tavrin::Multimedia::CVideoRecorder::State state);

signals:
    void videoOverlayAvailableChanged();
    void videoOverlayEnabledChanged();
    void videoRecording();
    void videoNotRecording();
    void globalTransparencyChanged(int transparency);
    void globalTextColorChanged(QColor color);
    void globalBackgroundColorChanged(QColor color);
    void currentProfileChanged();
    void analogVideoChanged(bool analogVideo);
    void sq18bChanged();
    void settingsChanged();
    void beforeRemoveElement(Tavrin::VideoOverlay::CVideoOverlayElement *element);
    void beforeRemoveElements();
    void profileLoaded();

private slots:
    void onSettingsChanged();
    void onTextChanged();
    void onTextContentChanged();
    void onImageChanged();
    void onChildDestroyed(Tavrin::VideoOverlay::CVideoOverlayElement *obj);

private:
    // The common steps of a new element: settings, parent, id, transparency, list, display.
    void adoptElement(CVideoOverlayElement *element);
    void wireText(CVideoOverlayText *text);
    void wireImage(CVideoOverlayImage *image);
    void elementChanged(CVideoOverlayElement *element);
    // Position, and a text's lines: what the painter reads.
    void prepareForDisplay(CVideoOverlayElement *element);

    CVideoOverlayControl &m_control;
    mutable QMutex m_mutex{QMutex::Recursive};
    QList<CVideoOverlayElement *> m_elements;
    // Row of each element id, for the change of one element among many; built again after a
    // removal shifted the rows.
    mutable QHash<int, int> m_rowById;
    mutable bool m_rowsShifted = false;
    VideoOverlayElementListModel *m_listModel = nullptr;
    IVideoOverlayElementAccessor *m_accessor = nullptr;
    Shared::QmlStringListModel m_favorites;
    VideoOverlaySettings m_settings;
    int m_transparency = 0;
    bool m_emitSq18b = true;
    bool m_analogVideo = false;
    bool m_sq18bState = false;
    int m_sq18bCol = 1;
    int m_sq18bRow = 1;
    QString m_sq18bUnits = QStringLiteral("metric");
    VideoOverlayProfilesModel *m_profilesModel = nullptr;
    ElementParam m_generalParam;
    // Texts changed since the last frame, in the order of their first change.
    QList<CVideoOverlayElement *> m_pendingTexts;
    QTimer m_frameTimer;
};

} // namespace Tavrin::VideoOverlay
