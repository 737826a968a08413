#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

namespace Tavrin::View3d {

// A text label that follows its owner; the operator may move it across the screen.
class LIBSCENE3D_EXPORT Label : public Renderable
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit Label(Qt3DCore::QEntity *parent = nullptr);
    ~Label() override;

    QString renderableType() const override;
    QString name() const override;
    void setName(const QString &name) override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool multiline);
    // The offset the operator gave the label, in screen pixels; kept by the label positions
    // store under the label's key.
    QVector3D userOffset() const { return m_userOffset; }
    void setUserOffset(const QVector3D &offset);
    bool userPlaced() const { return m_userPlaced; }
    // The key under which the label's offset is stored; empty for labels that keep none.
    QString positionKey() const { return m_positionKey; }
    void setPositionKey(const QString &key);

    // Screen pixels: labels are moved across the screen, not through the scene.
    void move(QVector3D delta, int type) override;

signals:
    void textChanged(QString text);
    void multilineChanged(bool multiline);
    void userOffsetChanged(QVector3D offset);

private:
    QString m_text;
    QString m_positionKey;
    QVector3D m_userOffset;
    bool m_multiline = false;
    bool m_userPlaced = false;
};

} // namespace Tavrin::View3d
