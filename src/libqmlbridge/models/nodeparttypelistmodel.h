#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVector>

namespace Tavrin::CATManagement {
class CTemplateLoader;
}

// The part types of a node as the node template's part type column lists them, (code, label)
// pairs in list order, for the part type selector and the part labels. Empty unless the loader
// holds a ready template with the part view and a visible type column. The loader is not owned.
// GUI thread only.
class LIBQMLBRIDGE_EXPORT NodePartTypeListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::CATManagement::CTemplateLoader *templateLoader READ templateLoader WRITE
                       setTemplateLoader NOTIFY templateLoaderChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { PartCodeRole = Qt::UserRole + 1, PartLabelRole };
    Q_ENUM(Role)

    struct Item
    {
        QString code;
        QString label;
    };

    explicit NodePartTypeListModel(QObject *parent = nullptr);
    ~NodePartTypeListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Tavrin::CATManagement::CTemplateLoader *templateLoader() const { return m_templateLoader; }
    void setTemplateLoader(Tavrin::CATManagement::CTemplateLoader *templateLoader);
    int count() const { return m_items.size(); }

    // The program view of the parts and its part type column.
    static const QString &partProgramViewKey();
    static const QString &partTypeColumn();

    // The label of the first row with exactly this code; empty when none has it.
    Q_INVOKABLE QString labelForCode(const QString &partCode) const;

public slots:
    void rebuildModel();

signals:
    void templateLoaderChanged();
    void countChanged();

private:
    void buildItems();

    QVector<Item> m_items;
    QPointer<Tavrin::CATManagement::CTemplateLoader> m_templateLoader;
};
