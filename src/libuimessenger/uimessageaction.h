#pragma once

#include "libuimessenger/libuimessenger_export.h"

#include <QObject>
#include <QVariant>

namespace Tavrin::UiMessenger {

// A custom answer of a message: a button text and the data handed back when it is chosen.
// GUI thread only.
class LIBUIMESSENGER_EXPORT UiMessageAction : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariant data READ getData WRITE setData)

public:
    explicit UiMessageAction(QObject *parent = nullptr);
    // Copies take the source's parent, text and data.
    UiMessageAction(const UiMessageAction &other);
    explicit UiMessageAction(const UiMessageAction *other);
    ~UiMessageAction() override;

    QString getText() const;
    void setText(const QString &text);
    QVariant getData() const;
    void setData(const QVariant &data);

    Q_INVOKABLE void trigger();

signals:
    void textChanged(QString text);
    void triggered(QVariant data);

private:
    QString m_text;
    QVariant m_data;
};

} // namespace Tavrin::UiMessenger
