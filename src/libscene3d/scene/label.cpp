#include "libscene3d/scene/label.h"

#include "libscene3d/geo/labelspositionsloader.h"

namespace Tavrin::View3d {

Label::Label(Qt3DCore::QEntity *parent) : Renderable(parent)
{
    LabelsPositionsLoader::instance()->registerLabel(this);
}

Label::~Label()
{
    LabelsPositionsLoader::instance()->forgetLabel(this);
}

QString Label::renderableType() const
{
    return QStringLiteral("label");
}

QString Label::name() const
{
    return m_text;
}

void Label::setName(const QString &name)
{
    if (name == m_text)
        return;
    setText(name);
    emit nameChanged(name);
}

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(text);
}

void Label::setMultiline(bool multiline)
{
    if (multiline == m_multiline)
        return;
    m_multiline = multiline;
    emit multilineChanged(multiline);
}

void Label::setUserOffset(const QVector3D &offset)
{
    m_userPlaced = true;
    if (offset == m_userOffset)
        return;
    m_userOffset = offset;
    emit userOffsetChanged(offset);
}

void Label::setPositionKey(const QString &key)
{
    m_positionKey = key;
    const QVariant stored = LabelsPositionsLoader::instance()->storedOffset(key);
    if (stored.isValid()) {
        m_userOffset = stored.value<QVector3D>();
        m_userPlaced = true;
        emit userOffsetChanged(m_userOffset);
    }
}

void Label::move(QVector3D delta, int)
{
    setUserOffset(m_userOffset + delta);
}

} // namespace Tavrin::View3d
