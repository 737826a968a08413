#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QStringListModel>

namespace Tavrin::Shared {

// A string list for QML with two line-count limits. Lives in and is used from the GUI
// thread only.
class LIBSHAREDBASE_EXPORT QmlStringListModel : public QStringListModel
{
    Q_OBJECT
    Q_PROPERTY(int maxlinenumber READ getMaxLineNumber WRITE setMaxLineNumber NOTIFY
                       maxLineNumberChanged)
    Q_PROPERTY(int maxLineNumberAllFavorites READ getMaxLineNumberAllFavorites WRITE
                       setMaxLineNumberAllFavorites NOTIFY maxLineNumberAllFavoritesChanged)

public:
    QmlStringListModel();

    int getMaxLineNumber() const { return m_maxLineNumber; }
    void setMaxLineNumber(int maxLineNumber);
    int getMaxLineNumberAllFavorites() const { return m_maxLineNumberAllFavorites; }
    void setMaxLineNumberAllFavorites(int maxLineNumberAllFavorites);

    Q_INVOKABLE void push_front(QString str);
    Q_INVOKABLE void push_back(QString str);
    Q_INVOKABLE bool remove(int index);
    Q_INVOKABLE bool contains(QString str, Qt::CaseSensitivity cs) const;
    Q_INVOKABLE bool contains(QString str) const;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value);

signals:
    void maxLineNumberChanged();
    void maxLineNumberAllFavoritesChanged();

private:
    int m_maxLineNumber = 3;
    int m_maxLineNumberAllFavorites = 14;
    const int m_lowestLineNumber = 1;
};

} // namespace Tavrin::Shared
