#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QMatrix4x4>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QPaintedTextureImage>

#include <functional>

class QTimer;

namespace Qt3DCore {
class QTransform;
}

namespace Qt3DExtras {
class QPhongAlphaMaterial;
class QPlaneMesh;
} // namespace Qt3DExtras

namespace Qt3DRender {
class QBuffer;
class QMaterial;
class QObjectPicker;
class QPickEvent;
} // namespace Qt3DRender

namespace Tavrin::View3d {

class LabelLooks;
class LabelsOnDemand;
class OnTopTextureMaterial;
class PaintedTextureText;
class PlaneVertexShape;
class SceneRoot;
class SharedSceneComponents;

// A text beside a scene object, a child entity of the object it describes (its anchor). Shown
// only while its own flag and the view's labels switch are both on.
class LIBSCENE3D_EXPORT Label : public Renderable
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    Label(Renderable *anchor, const QString &text);
    ~Label() override;

    QString renderableType() const override;

    float width() const { return m_width; }
    float height() const { return m_height; }
    void setHeight(float height);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool multiline() const { return m_multiline; }
    // Takes effect with the next re-layout.
    void setMultiline(bool multiline) { m_multiline = multiline; }
    Renderable *anchor() const { return m_anchor; }
    QColor textColor() const { return m_textColor; }

    virtual void delayedInit();

signals:
    void textChanged(QString text);
    void fontChanged();
    void heightChanged();
    void visibleChanged(bool visible);

private slots:
    virtual void onTextChanged(QString text) = 0;
    virtual void onHeightChanged() = 0;
    virtual void onFontChanged() = 0;

protected:
    friend class LabelsOnDemand;

    QColor m_textColor;
    QPointer<Renderable> m_anchor;
    float m_height = 1.0f;
    float m_width = 0.0f;
    QFont m_font;
    QString m_text;
    bool m_visible = true;
    bool m_multiline = false;
};

// The scene's label: its text painted into a texture on a plane that faces the camera, drawn on
// top of everything at a constant screen size, joined to its anchor by a thin blue pointer. The
// operator drags it across the screen; the place is kept per object in the label positions
// store.
class LIBSCENE3D_EXPORT ImageLabel : public Label
{
    Q_OBJECT

public:
    // The screen height of one text row in pixels.
    static float m_textRowHeightOnScreen;
    // World height of one screen pixel on the plane 2 units in front of the camera.
    static float m_screenHeightWorldPerPixel;
    // Rows between an anchor and the top of its label.
    static constexpr float kRowsAbove = 2.12f;

    static ImageLabel *create(Renderable *anchor, SceneRoot *scene, const QString &text);

    ImageLabel(Renderable *anchor, SceneRoot *scene, const QString &text, const QString &key);
    ~ImageLabel() override;

    QQuaternion orientation() const override;
    QString guid() const override;
    void delayedInit() override;

    void addMesh();
    void removeMesh();
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    void setOffset(const QVector3D &offset);
    QVector3D offset() const { return m_offset; }
    void setScreenLineHeight(float pixels);
    void setPosition(QPointF screenPosition, float rowsAbove);
    QQuaternion getFaceViewRotation(Qt3DCore::QEntity *parent) const;
    void adjustSizeToText();
    void adjustWidthToHeight();
    bool textBoundingBoxNotEmpty() const;
    QRect fontMetricsRect() const { return m_textRect; }
    void onSceneHeightChanged();
    // While the camera moves: off, and back as it was with the next re-placement.
    void hideForMotion();
    // What the anchor last said of its visibility, for a label made after it said so.
    void showWithAnchor(bool visible) { onParentVisibilityChanged(visible); }
    SceneRoot *scene() const { return m_scene; }

    QPointF screenPosition() const { return m_screenPosition; }
    // Where the label is drawn, in screen pixels; empty before it was placed.
    QRectF screenRect() const;
    bool isUserPlaced() const { return m_userPlaced; }
    // Left out because it found no free place beside the other labels.
    bool isThinned() const { return m_thinned; }
    // From the label's centre to its anchor's point, in the camera frame: what the positions
    // store keeps.
    QVector3D placementVector() const { return m_placementVector; }
    QString positionKey() const { return m_positionKey; }
    bool hasMesh() const;
    Qt3DExtras::QPlaneMesh *planeMesh() const;
    OnTopTextureMaterial *material() const { return m_material; }
    Qt3DRender::QMaterial *pointerMaterial() const;
    PaintedTextureText *textureImage() const { return m_textureImage; }
    Qt3DCore::QTransform *pointerTransform() const { return m_pointerTransform; }
    Qt3DRender::QObjectPicker *pointerPicker() const { return m_pointerPicker; }

public slots:
    void move(QVector3D screenDiff, int type) override;
    void doubleTapped() override;

private slots:
    void onParentVisibilityChanged(bool visible);
    void pointerPressed(Qt3DRender::QPickEvent *pick);
    void drawPointer(QVector3D vectorToInWorld);
    void setTransformMatrix(QVector3D centerInWorld);
    void updateLabelsPositions();
    void onTextChanged(QString text) override;
    void onHeightChanged() override;
    void onFontChanged() override;

private:
    friend class LabelLooks;
    friend class LabelsOnDemand;
    friend class PaintedTextureText;

    void repaintTexture(const QSize &size);
    void takeLook(const QSize &size);
    void resizePlane();
    QVector3D nearPoint(QPointF screen) const;
    float sceneWidth() const;
    float sceneHeight() const;

    QColor m_backgroundColor;
    QFontMetrics m_fontMetrics;
    QRect m_textRect;
    // The scene's set that lends the plane; without one the label owns its plane.
    QPointer<SharedSceneComponents> m_shared;
    // The scene's pictures, one for all the labels that look alike; without them the label
    // paints its own.
    QPointer<LabelLooks> m_looks;
    QPointer<Qt3DExtras::QPlaneMesh> m_planeMesh;
    OnTopTextureMaterial *m_material = nullptr;
    SceneRoot *m_scene;
    PaintedTextureText *m_textureImage;
    Qt3DCore::QEntity *m_pointerEntity;
    QPointer<PlaneVertexShape> m_pointerMesh;
    // The scene's, shared by all its labels; the label's own only without a scene root.
    QPointer<Qt3DRender::QMaterial> m_pointerMaterial;
    Qt3DCore::QTransform *m_pointerTransform;
    Qt3DRender::QObjectPicker *m_pointerPicker = nullptr;
    QVector3D m_lastAnchorTranslation;
    QQuaternion m_lastAnchorRotation;
    QPointF m_screenPosition;
    // Moved away from its place over the anchor, by the spacing of the view's labels.
    QPointF m_apartShift;
    bool m_thinned = false;
    bool m_userPlaced = false;
    QVector3D m_placementVector;
    QVector3D m_offset;
    bool m_enabledBeforeHiding = true;
    QString m_positionKey;
};

// The scene's labels made only while they are shown. An object keeps what it needs to make its
// label (its text, its place) and tells how to make it; the label with its entity, painted
// texture, material and connections exists while the view's switches show labels of its kind,
// and is released when they have stayed off for a while. The made labels follow the switches,
// the camera's moves, the scene's size and the reset of the stored places through this one
// object rather than through connections of their own.
class LIBSCENE3D_EXPORT LabelsOnDemand : public QObject
{
    Q_OBJECT

public:
    enum Kind { NodeLabel, SectionLabel, ObservationLabel };
    // Makes the anchor's label; late when the label is made again after it was released or
    // once its switch went on.
    using Maker = std::function<ImageLabel *(bool late)>;

    // Labels stay this long after their switch went off: a quick off and on makes nothing.
    static constexpr int kKeepMs = 2000;
    // The longest time given to making or releasing labels before the next frame.
    static constexpr int kSliceMs = 10;

    // The camera's view for one pass over the anchors: whole without a camera or a size.
    struct View
    {
        bool whole = true;
        QMatrix4x4 toClip;
        // The positions store holds places the operator gave.
        bool storedPlaces = false;
    };

    static LabelsOnDemand *instance();

    // The point a label points at, when it is not the anchor's position.
    using Place = std::function<QVector3D()>;

    // How far beyond the screen's edges, in screen sizes, labels are made: enough for a label
    // that sits above an anchor just off the screen. Labels hide while the camera moves and the
    // new ones come with the re-placement after it, so a wider margin would only cost memory:
    // each label keeps its anchor awake as well.
    static constexpr float kViewMargin = 0.1f;

    // The anchor's label is made now when its kind is shown and its place is in the view, else
    // once it is; visible is what the anchor last said of its own visibility. Returns the label
    // made now, if any.
    // An anchor that tells anchorShown of its visibility itself keeps no connection here.
    ImageLabel *request(Renderable *anchor, Kind kind, bool visible, Maker make,
                        Place place = nullptr, bool tellsVisibility = false);
    // What the anchor now says of its own visibility.
    void anchorShown(Renderable *anchor, bool visible);
    // The anchor goes: its entry with it.
    static void anchorGone(Renderable *anchor);
    bool isShown(Kind kind) const;
    // A camera and a screen size: labels are made only where the camera looks; without them
    // every label asked for is made.
    bool hasView() const;
    // Looks at the object's label again shortly: it moved into or out of the view.
    void anchorMoved(Renderable *anchor);
    // Whether a point is in the camera's view, with the margin; true without a view.
    bool isInView(const QVector3D &point) const;
    bool isRequested(const Renderable *anchor) const
    {
        return m_anchors.contains(const_cast<Renderable *>(anchor));
    }
    // Labels waiting to be made or released.
    bool isSettled() const;
    int madeLabelCount() const { return m_imageLabels.size(); }

    void add(Label *label);
    void remove(Label *label);
    void add(ImageLabel *label);
    void remove(ImageLabel *label);
    // Keeps the labels apart again shortly: one of them was placed anew.
    void scheduleSpacing();

private:
    struct Anchor
    {
        Kind kind;
        bool visible;
        Maker make;
        Place place;
        QPointer<ImageLabel> label;
    };

    LabelsOnDemand();
    ~LabelsOnDemand() override;
    View currentView() const;
    bool isWanted(Renderable *anchor, const Anchor &entry, const View &view) const;
    bool isWanted(Renderable *anchor, const Anchor &entry) const;
    // Looks at every anchor again, or only at those that moved, over the next slices: makes the
    // labels now wanted, and lets those no longer wanted go (after the keep time when their
    // switch went off).
    void reconsider(bool moved = false);
    void evaluate(Renderable *anchor, const View &view);
    void onSwitchesChanged();
    void workSlice();
    // Makes wanted labels while the slice has time.
    void makeWanted(const View &view, const QElapsedTimer &slice);
    // While a scene is made, the labels it wants come with its hand-overs to Qt 3D.
    void makeHandedOver();
    void onSceneSizeChanged(SceneRoot *scene);
    // Keeps the shown labels of each scene from lying over each other.
    void spaceLabels();
    template<typename F>
    void forEachImageLabel(F f);

    QHash<Renderable *, Anchor> m_anchors;
    QSet<Label *> m_labels;
    QSet<ImageLabel *> m_imageLabels;
    QSet<SceneRoot *> m_scenes;
    // Anchors asked for or moved since the last pass.
    QSet<Renderable *> m_moved;
    // Anchors still to be looked at, and whether they are all of them.
    QList<Renderable *> m_pass;
    bool m_wholePass = false;
    bool m_anySwitchedOff = false;
    // The whole pass under way lets go the labels whose switch stayed off.
    bool m_keepExpired = false;
    QList<Renderable *> m_toMake;
    QList<Renderable *> m_toRelease;
    QTimer *m_sliceTimer;
    QTimer *m_keepTimer;
    // Objects placed after they asked for their label are looked at again shortly after.
    QTimer *m_reconsiderTimer;
    QTimer *m_spacingTimer;
    // Between the camera's start and end of a motion the labels are hidden.
    bool m_inMotion = false;
};

// The pictures of a scene's labels: one painted texture and its material for all the labels
// that look alike (the same text, font, colours and size), handed to at most as many labels as
// the scene's other shared parts, and let go a while after their last label.
class LIBSCENE3D_EXPORT LabelLooks : public Qt3DCore::QNode
{
    Q_OBJECT

public:
    static LabelLooks *of(SharedSceneComponents *shared);
    // The device the pictures are painted on, for the metrics of their fonts.
    static const QImage &pictureDevice();

    ~LabelLooks() override;

    // The material of the label's look as it is now, painted at size when it is new.
    OnTopTextureMaterial *acquire(ImageLabel &label, const QSize &size, PaintedTextureText **image);
    void release(OnTopTextureMaterial *material);
    int lookCount() const;

private:
    struct Look
    {
        QString key;
        PaintedTextureText *picture = nullptr;
        int holders = 0;
    };

    LabelLooks();
    static QString keyOf(const ImageLabel &label, const QSize &size);
    void deleteUnused();

    QHash<QString, OnTopTextureMaterial *> m_current;
    QHash<OnTopTextureMaterial *, Look> m_looks;
    QTimer *m_sweep;
};

// Paints a label's background and text into its texture. It keeps the look it was given (the
// label's text, font, colours and text rectangle), so that labels that look alike can show one
// picture.
class LIBSCENE3D_EXPORT PaintedTextureText : public Qt3DRender::QPaintedTextureImage
{
public:
    PaintedTextureText(ImageLabel &label, Qt3DCore::QNode *parent = nullptr);

    // The label's look as it is now, for the next paint.
    void takeLookOf(const ImageLabel &label);

protected:
    void paint(QPainter *painter) override;

private:
    // The label that paints with it alone, whose font metrics the paint renews.
    QPointer<ImageLabel> m_label;
    QString m_text;
    QFont m_font;
    QColor m_textColor;
    QColor m_backgroundColor;
    QRect m_rect;
};

// A unit strip in the plane y = 0, 1 wide along x and running from z = 0 to z = 1.
class LIBSCENE3D_EXPORT PlaneVertexGeometry : public Qt3DRender::QGeometry
{
public:
    explicit PlaneVertexGeometry(Qt3DCore::QNode *parent = nullptr);

    Qt3DRender::QBuffer *vertexBuffer() const { return m_vertexBuffer; }

private:
    Qt3DRender::QBuffer *m_vertexBuffer;
};

class LIBSCENE3D_EXPORT PlaneVertexShape : public Qt3DRender::QGeometryRenderer
{
public:
    explicit PlaneVertexShape(Qt3DCore::QNode *parent = nullptr);
};

} // namespace Tavrin::View3d
