#pragma once

#include "libreporting/libreporting_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// The rows a report reads. The report opens every enabled data source before it runs, moves
// the record number over the rows with first() and next(), asks values by column name and
// closes them at the end. A data source that only the program drives (API-only) takes nothing
// from its declaration in the layout but the enabled flag; otherwise the declaration's master
// relation applies: before each master row the report sets the foreign key value to the
// master's primaryKeyValue() and calls update(). Lives on the thread of the run.
class LIBREPORTING_EXPORT NCReportDataSource : public QObject
{
    Q_OBJECT

public:
    explicit NCReportDataSource(QObject *parent = nullptr);
    ~NCReportDataSource() override;

    QString id() const { return m_id; }
    void setID(const QString &id) { m_id = id; }

    virtual int rowCount() const;
    virtual int columnCount() const;
    virtual bool open();
    virtual bool close();
    virtual bool first();
    virtual bool last();
    virtual bool next();
    virtual bool previous();
    virtual bool hasNext();
    virtual bool seek(int index);
    virtual int size() const;
    virtual bool update();
    virtual QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const;
    virtual QVariant value(int column, bool *ok = nullptr, int role = 0) const;
    virtual bool isValid() const;
    virtual QString columnName(int column) const;
    virtual QString columnTitle(int column) const;
    virtual int columnIndexByName(const QString &columnName) const;
    virtual QString primaryKeyValue() const;

    int recno() const { return m_recno; }
    void setRecno(int recno) { m_recno = recno; }
    bool isOpened() const { return m_opened; }
    void setOpened(bool opened) { m_opened = opened; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool useApiOnly() const { return m_apiOnly; }
    void setUseApiOnly(bool apiOnly) { m_apiOnly = apiOnly; }
    QString foreignKeyValue() const { return m_foreignKeyValue; }
    void setForeignKeyValue(const QString &value) { m_foreignKeyValue = value; }

    // Per-row appearance: with the roles on, the report asks the value of a field's column under
    // each role (Qt::ForegroundRole gives the text colour).
    bool useAppearanceRoles() const { return m_useAppearanceRoles; }
    void setUseAppearanceRoles(bool use) { m_useAppearanceRoles = use; }
    void addAppearanceRole(int role);
    QList<int> appearanceRoles() const { return m_appearanceRoles; }

private:
    QString m_id;
    QString m_foreignKeyValue;
    QList<int> m_appearanceRoles;
    int m_recno = 0;
    bool m_opened = false;
    bool m_enabled = true;
    bool m_apiOnly = false;
    bool m_useAppearanceRoles = false;
};
