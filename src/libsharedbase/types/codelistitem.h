#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// One entry of a code list: a code, its text and the id of the object it belongs to.
class LIBSHAREDBASE_EXPORT CodeListItem
{
public:
    CodeListItem() = default;
    CodeListItem(const QString &code, const QString &text, const QString &objectId);

    const QString &code() const { return m_code; }
    const QString &text() const { return m_text; }
    const QString &objectId() const { return m_objectId; }
    void setCode(const QString &code) { m_code = code; }
    void setText(const QString &text) { m_text = text; }
    void setObjectId(const QString &objectId) { m_objectId = objectId; }

private:
    QString m_code;
    QString m_text;
    QString m_objectId;
};

} // namespace Tavrin::Shared
