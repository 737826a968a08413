#pragma once

#include "libprojectdb/io/record.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QAbstractListModel>
#include <QMap>
#include <QPointer>
#include <QVariantMap>

namespace Tavrin::TemplateModels {
class CColumnListModel;
}

namespace Tavrin::Database {

// Placeholder key (":" and the lower-case column name) to column name, for every column of the
// table.
LIBPROJECTDB_EXPORT QMap<QString, QString> initMapping(DBTableType tableType);

// Edits one meta record (a participant, operator or equipment) field by field, laid out by a
// program view: row n is row n of the program view model, whose captions, input types and checks
// pass through; the value of a row is the record's value for the row's bound column. Nothing is
// written to a database here. GUI thread only.
class LIBPROJECTDB_EXPORT GlobalMetaRecordModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::TemplateModels::CColumnListModel *programViewModel READ programViewModel
                       WRITE setProgramViewModel NOTIFY programViewModelChanged)

public:
    enum ModelRoles {
        RoleColumnCaption = 256,
        RoleInputType = 257,
        RoleInputType2 = 258,
        RoleValidationResult = 261,
        RoleInputValue = 262,
        RoleInputEnabled = 263,
        RoleNewObjectReference = 264,
        RoleDisplayFormat = 265,
        RoleTransferDataAllowed = 266,
        RoleReferenceId = 267,
        RoleBoundColumn = 268,
        RoleTemplateParticipantStrings = 269
    };
    Q_ENUM(ModelRoles)

    explicit GlobalMetaRecordModel(QObject *parent = nullptr);
    ~GlobalMetaRecordModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    TemplateModels::CColumnListModel *programViewModel() const;
    void setProgramViewModel(TemplateModels::CColumnListModel *model);

    Q_INVOKABLE QVariantMap getRecord() const { return m_record.toSqlValues(); }
    Q_INVOKABLE void setRecord(const QVariantMap &record);
    Q_INVOKABLE QVariantMap normalizeColumnNames(const QVariantMap &record,
                                                 bool removePK = false) const;

signals:
    void programViewModelChanged();
    void recordChanged();

public slots:
    void modelResetActions();

private:
    bool isUsableRow(int row) const { return row >= 0 && row < rowCount(); }
    QVariant programViewValue(int row, int role) const;
    QString placeholderKeyOfRow(int row) const;
    QVariant participantTypeCaptions() const;

    Record m_record;
    QPointer<TemplateModels::CColumnListModel> m_programViewModel;
};

} // namespace Tavrin::Database
