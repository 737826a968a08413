#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>
#include <QVariant>

namespace Tavrin::Shared {

// One entry of a value list: the value it stands for, the text shown and a further value.
class LIBSHAREDBASE_EXPORT ListItem
{
public:
    ListItem() = default;
    ListItem(const QVariant &key, const QString &text, const QString &value);

    const QVariant &key() const { return m_key; }
    const QString &text() const { return m_text; }
    const QString &value() const { return m_value; }
    void setKey(const QVariant &key) { m_key = key; }
    void setText(const QString &text) { m_text = text; }
    void setValue(const QString &value) { m_value = value; }

private:
    QVariant m_key;
    QString m_text;
    QString m_value;
};

} // namespace Tavrin::Shared
