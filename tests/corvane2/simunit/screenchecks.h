#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

// What the operator reads on the simulated unit's live picture: the overlay's texts as the
// program holds them, and the item that shows the picture.
namespace ScreenChecks {

struct OverlayText
{
    // The live source ("DATE", "SECTION_DISTANCE_COUNTER") or the database column ("OBJ_Key").
    QString bound;
    QString text;
    // In the picture's pixels, and the column of the overlay's grid it begins in.
    QRectF place;
    int column = -1;
    bool visible = false;
};

// The text elements of the overlay's element list (the program's "VideoOverlayElementListModel").
inline QList<OverlayText> overlayTexts(QObject *elementList)
{
    QList<OverlayText> texts;
    auto *model = qobject_cast<QAbstractItemModel *>(elementList);
    if (!model)
        return texts;
    // The list's role of the bound source or column.
    const int boundRole = Qt::UserRole + 2;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QObject *element = model->data(index, Qt::DisplayRole).value<QObject *>();
        if (!element || !element->property("text").isValid())
            continue;
        texts.append({model->data(index, boundRole).toString(),
                      element->property("text").toString(),
                      QRectF(element->property("x").toDouble(), element->property("y").toDouble(),
                             element->property("width").toDouble(),
                             element->property("height").toDouble()),
                      element->property("column").toInt(), element->property("visible").toBool()});
    }
    return texts;
}

// The texts of the visible items under the root.
inline QStringList textsUnder(QQuickItem *root)
{
    QStringList texts;
    if (!root || !root->isVisible())
        return texts;
    const QVariant text = root->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        texts << text.toString();
    for (QQuickItem *child : root->childItems())
        texts += textsUnder(child);
    return texts;
}

// The first visible text bound to that source or column, or nullptr.
inline const OverlayText *shownText(const QList<OverlayText> &texts, const QString &bound)
{
    for (const OverlayText &text : texts) {
        if (text.visible && text.bound == bound && !text.text.isEmpty())
            return &text;
    }
    return nullptr;
}

} // namespace ScreenChecks
