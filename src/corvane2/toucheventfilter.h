#pragma once

#include <QObject>

// Swallows the touch and mouse input of the whole application while the touch screen is off;
// keys still pass.
class TouchEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit TouchEventFilter(QObject *parent = nullptr);
    ~TouchEventFilter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
