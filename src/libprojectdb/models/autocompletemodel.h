#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/sql/sqlresult.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace Tavrin::Shared {
class Async;
}

namespace Tavrin::Database {

// Completion of node, section, operator and equipment keys (and node groups and asset numbers)
// while the operator types: at most ten keys that begin with the typed text, and whether the text
// already names exactly one record. The statements run on the model's own task runner; every
// state of the model is touched on its own thread only.
class LIBPROJECTDB_EXPORT AutocompleteModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Record
    {
        QString id;
        QString name;
        bool external = false;
    };

    enum Roles { RoleName = Qt::UserRole, RoleId };
    Q_ENUM(Roles)

    explicit AutocompleteModel(QObject *parent = nullptr);
    ~AutocompleteModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setNameStart(const QString &nameStart);
    Q_INVOKABLE void setBoundColumnName(const QString &columnName, const QString &sourceTableName);
    Q_INVOKABLE void setBoundColumnName(const QString &columnName);
    Q_INVOKABLE void setExternalDataSource(const QString &path);
    // A function only: a property of the same name hides it from QML.
    Q_INVOKABLE bool hasMatch() const { return m_hasMatch; }
    Q_INVOKABLE QString getMatchedId() const { return m_matchedId; }
    Q_INVOKABLE QString getID(const QString &name) const;
    Q_INVOKABLE QString getComplexID(const QString &assetNumber, const QString &objectGroup) const;
    Q_INVOKABLE bool isExternal(const QString &id) const;

    // The bound column and the queried table (-1: none).
    QString boundColumn() const { return m_boundColumn; }
    int tableType() const { return m_tableType; }
    // The statement of a request for the current binding; empty when there is none.
    QString requestStatement() const;

signals:
    void modelReady();

public slots:
    void onResultsReady(const Tavrin::Database::SqlResult &result);

private:
    void takeAnswer(quint64 request, const SqlResult &result);
    void loadAndMergeExternalData();

    QString m_boundColumn;
    QList<Record> m_shownRows;
    QList<Record> m_allRows;
    int m_tableType = -1;
    QString m_nameStart;
    QString m_matchedId;
    QString m_externalDataSource;
    bool m_hasMatch = false;
    Shared::Async *m_async;
    // Requests are numbered; an answer to any but the latest is dropped.
    quint64 m_lastRequest = 0;
};

} // namespace Tavrin::Database
