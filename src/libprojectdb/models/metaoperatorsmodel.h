#pragma once

#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// The operators of the operator table. GUI thread only.
class LIBPROJECTDB_EXPORT MetaOperatorsModel : public MetaBaseModel
{
    Q_OBJECT

public:
    enum Roles {
        IdRole = 0,
        OperatorRole = 1,
        CertificateNoRole = 2,
        EMailRole = 3,
        ObjectRole = 4,
        RecordRole = 5
    };

    explicit MetaOperatorsModel(QObject *parent = nullptr);
    ~MetaOperatorsModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QVariant newRecord(int type) const override;

    QHash<MetaEnums::MetaEntryType, QString> metaEntryTypes() const override;
    bool isOperatorType(MetaEnums::MetaEntryType type) const;
    QString pkColumn() const override;
    QString timestampColumn() const override;
    QString keyColumn() const override;
    QString sortOrderColumn() const override;
};

} // namespace Tavrin::Database
