#include "libuimessenger/uimessageaction.h"

namespace Tavrin::UiMessenger {

UiMessageAction::UiMessageAction(QObject *parent) : QObject(parent) { }

UiMessageAction::UiMessageAction(const UiMessageAction &other)
    : QObject(other.parent()), m_text(other.m_text), m_data(other.m_data)
{ }

UiMessageAction::UiMessageAction(const UiMessageAction *other)
    : QObject(other ? other->parent() : nullptr)
{
    if (other) {
        m_text = other->m_text;
        m_data = other->m_data;
    }
}

UiMessageAction::~UiMessageAction() = default;

QString UiMessageAction::getText() const
{
    return m_text;
}

void UiMessageAction::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

QVariant UiMessageAction::getData() const
{
    return m_data;
}

void UiMessageAction::setData(const QVariant &data)
{
    m_data = data;
}

void UiMessageAction::trigger()
{
    emit triggered(m_data);
}

} // namespace Tavrin::UiMessenger
