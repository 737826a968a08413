/*
 * Holds one log message in memory; its setters store what they get without checking it.
 * MessageModel copies the fields into a table row and back, so a new field must be added to both
 * of those copies and to operator== as well.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "messages"; a plain value.
class LIBLOGDB_EXPORT Message : public AbstractDbTable
{
public:
    static const char ComponentName[];

    // SqlComonTools leaves an id of 0 out of an insert, so the default suits a message not yet
    // stored.
    explicit Message(int id = 0);
    ~Message() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    int getEventId() const { return m_eventId; }
    void setEventId(const int &eventId) { m_eventId = eventId; }
    int getCategory() const { return m_category; }
    void setCategory(const int &category) { m_category = category; }
    int getLevel() const { return m_level; }
    void setLevel(const int &level) { m_level = level; }
    int getCode() const { return m_code; }
    void setCode(const int &code) { m_code = code; }
    int getExported() const { return m_exported; }
    void setExported(const int &exported) { m_exported = exported; }
    QString getTitle() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString getBody() const { return m_body; }
    void setBody(const QString &body) { m_body = body; }

private:
    // Event, category and level refer to rows of other tables, and 0 means no reference.
    int m_eventId;
    int m_category;
    int m_level;
    int m_code;
    int m_exported;
    QString m_title;
    QString m_body;
};

LIBLOGDB_EXPORT bool operator==(const Message &left, const Message &right);
LIBLOGDB_EXPORT bool operator!=(const Message &left, const Message &right);

} // namespace Velk::LoggingDatabase
