#pragma once

#include "corvaneapplication.h"
#include "programenvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// An operator's hands on the real program: finds the items of the screen on top of the screen
// manager's stack, clicks where they lie on the window, waits for screens by their registry key
// and saves what the window shows (in the folder of CORVANE_SCREENSHOT_DIR, else the working
// folder) for the developer to look at.
class ProgramWalker
{
public:
    explicit ProgramWalker(CorvaneApplication &application) : m_application(application)
    {
        const QByteArray folder = qgetenv("CORVANE_SCREENSHOT_DIR");
        m_shots = QDir(folder.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(folder));
    }

    static QString homeKey() { return QStringLiteral("Screens::InspectionScreen"); }
    static QString menuKey() { return QStringLiteral("Velk::DashboardMenuScreen"); }

    QDir shotFolder() const { return m_shots; }

    QVariant value(const QString &expression) const
    {
        return ::mainWindowValue(m_application.engine(), expression);
    }
    QString currentKey() const
    {
        return value(QStringLiteral("screenManager.currentItemName()")).toString();
    }
    QQuickItem *currentScreen() const
    {
        return value(QStringLiteral("screenManager._stackView.currentItem")).value<QQuickItem *>();
    }
    QQuickItem *windowItem() const { return m_application.mainWindow()->contentItem(); }

    // On the current screen, else anywhere on the window (the status bar, the home frame); an
    // item of a page slid out of view is no item to tap.
    QQuickItem *findNamed(const QString &name) const
    {
        QQuickItem *item = findVisibleItem(currentScreen(), name);
        if (!item || !onWindow(item))
            item = findVisibleItem(windowItem(), name);
        return item && onWindow(item) ? item : nullptr;
    }
    bool onWindow(QQuickItem *item) const
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        return QRectF(QPointF(0, 0), QSizeF(windowItem()->width(), windowItem()->height()))
                .contains(centre);
    }
    // The first visible, enabled item on the current screen whose "text" is that text.
    QQuickItem *findText(const QString &text) const { return findText(currentScreen(), text); }

    void tap(QQuickItem *item, QPointF at = QPointF(-1, -1)) const
    {
        if (at.x() < 0)
            at = QPointF(item->width() / 2, item->height() / 2);
        QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(at).toPoint());
    }
    bool tapNamed(const QString &name) const
    {
        QQuickItem *item = findNamed(name);
        if (!item) {
            qWarning("no visible %s on %s", qPrintable(name), qPrintable(currentKey()));
            return false;
        }
        tap(item);
        return true;
    }
    bool tapText(const QString &text) const
    {
        QQuickItem *item = findText(text);
        if (!item) {
            qWarning("no visible \"%s\" on %s", qPrintable(text), qPrintable(currentKey()));
            return false;
        }
        tap(item);
        return true;
    }
    void doubleTap(QPoint point) const
    {
        QWindow *window = m_application.mainWindow();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    }

    // True once the screen on top is the one asked for and visible.
    bool waitForScreen(const QString &key, int milliseconds = 10000) const
    {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            QQuickItem *screen = currentScreen();
            if (currentKey() == key && screen && screen->isVisible())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // What the message box on top says, or "".
    QString messageText() const
    {
        if (currentKey() != QLatin1String("MessageBox"))
            return QString();
        QQuickItem *body = findVisibleItem(currentScreen(), QStringLiteral("bodyText"));
        return body ? body->property("text").toString() : QString();
    }

    QImage shot(const QString &name) const
    {
        QTest::qWait(250);
        const QImage image = m_application.mainWindow()->grabWindow();
        if (!image.save(m_shots.filePath(name)))
            qWarning("screenshot %s not saved", qPrintable(name));
        return image;
    }

    // Message boxes left on top are answered as the operator would: OK, else No.
    void answerMessageBoxes() const
    {
        for (int i = 0; i < 4 && currentKey() == QLatin1String("MessageBox"); ++i) {
            QQuickItem *answer = findNamed(QStringLiteral("okButton"));
            if (!answer)
                answer = findNamed(QStringLiteral("noButton"));
            if (!answer)
                return;
            tap(answer);
            QTest::qWait(150);
        }
    }

    // Back to home by the buttons a screen offers: home, else back or cancel, a few times.
    bool goHome() const
    {
        for (int i = 0; i < 8; ++i) {
            answerMessageBoxes();
            if (currentKey() == homeKey() && value(QStringLiteral("pageStack.depth")).toInt() == 1)
                return true;
            const QStringList ways = {QStringLiteral("homeButton"), QStringLiteral("backButton"),
                                      QStringLiteral("cancelButton")};
            bool tapped = false;
            for (const QString &way : ways) {
                if (QQuickItem *item = findVisibleItem(currentScreen(), way)) {
                    if (item->isEnabled()) {
                        tap(item);
                        tapped = true;
                        break;
                    }
                }
            }
            if (!tapped)
                return false;
            QTest::qWait(200);
        }
        return waitForScreen(homeKey(), 2000);
    }

    // The dashboard menu, slid to that page (0 the first).
    bool openMenuAtPage(int page) const
    {
        const QString index =
                QStringLiteral("screenManager._stackView.currentItem.menuPageView.currentIndex");
        answerMessageBoxes();
        if (currentKey() != menuKey()) {
            if (!tapNamed(QStringLiteral("menuButton")) || !waitForScreen(menuKey()))
                return false;
        }
        for (int i = 0; i < 4 && value(index).toInt() != page; ++i) {
            const int before = value(index).toInt();
            if (!tapNamed(before < page ? QStringLiteral("slideRightButton")
                                        : QStringLiteral("slideLeftButton")))
                return false;
            QDeadlineTimer deadline(5000);
            while (value(index).toInt() == before && !deadline.hasExpired())
                QTest::qWait(20);
        }
        // The page view's move ends before the tap.
        QTest::qWait(400);
        return value(index).toInt() == page;
    }

private:
    static QQuickItem *findText(QQuickItem *root, const QString &text)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->isEnabled() && root->property("text").toString() == text)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = findText(child, text))
                return found;
        }
        return nullptr;
    }

    CorvaneApplication &m_application;
    QDir m_shots;
};
