#pragma once

#include "../../libreporting/reportfixture.h"

#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libreporting/legend/legendprofilestemplatehandler.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQmlContext>
#include <QSet>
#include <QTemporaryDir>

// The run project of the report tests, loaded and active as the project commands leave it, with
// a drawn picture for its 3D photos and the report layouts in the application folder. Published
// to QML as "reportFixture".
class ReportScreensFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString projectPath READ projectPath CONSTANT)
    Q_PROPERTY(QString database READ database CONSTANT)
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)

public:
    ~ReportScreensFixture() override
    {
        Tavrin::Reporting::LegendProfilesTemplateHandler::setTemplateLookup({});
        // The core application owns the database library and ends it itself.
        Tavrin::AppState::instance()->setActiveProject({});
        Tavrin::Reporting::CReportingLibrary::setCatalogTemplateProvider(nullptr);
        if (m_run.project)
            TestSupport::unloadFixtureProject(m_run.project);
    }

    // Each test file has an engine of its own; the project is set up for the first.
    void publish(QQmlContext *context)
    {
        context->setContextProperty(QStringLiteral("reportFixture"), this);
        if (m_ready)
            return;
        m_ready = true;
        const QString layouts = CApplicationDirectories::defaultReportLayoutDirectory();
        QFile::remove(layouts.chopped(1));
        QFile::link(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts"),
                    layouts.chopped(1));
        CApplicationSettings::instance()->reset();
        if (!m_root.isValid() || !m_run.setUp(m_root.path(), QString::fromLatin1(rows())))
            qFatal("the report fixture project did not load");
        drawPlan(m_run.files.folder + QStringLiteral("Picture/Project/plan1.png"));
        drawPlan(m_run.files.folder + QStringLiteral("Picture/Project/plan2.png"));
        drawPlan(m_run.files.folder + QStringLiteral("Picture/Project/plan3.png"));
        Tavrin::Reporting::LegendProfilesTemplateHandler::setTemplateLookup(
                [this](const QString &id) { return m_run.templates.templates.value(id); });
        Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
                Tavrin::QmlWrapper::CQmlDomainObject(m_run.project));
    }

    QString projectPath() const { return m_run.files.folder; }
    QString database() const { return m_run.files.database; }
    QString screenshotDir() const
    {
        const QString dir = QStringLiteral(CORVANE_BINARY_DIR "/reportscreens-screenshots");
        QDir().mkpath(dir);
        return dir;
    }

    // How many colours a picture shows (capped): a blank page has one or two.
    Q_INVOKABLE int distinctColours(const QString &file) const
    {
        const QImage image(file);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 64; y += 3) {
            for (int x = 0; x < image.width() && colours.size() < 64; x += 3)
                colours.insert(image.pixel(x, y));
        }
        return colours.size();
    }

    // The answer of the sqlite3 tool to a query of the project database.
    Q_INVOKABLE QString query(const QString &sql) const
    {
        bool ok = false;
        const QString result = runSqlite3(m_run.files.database, sql, &ok);
        return ok ? result.trimmed() : QStringLiteral("<sqlite3 failed>");
    }

    // pdftotext's text of a PDF, or "<unreadable>".
    Q_INVOKABLE QString pdfText(const QString &file) const
    {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QStringLiteral("<unreadable>");
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    // The third photo asks for a plan file name that would leave the documents.
    static const char *rows()
    {
        return "UPDATE PROJECT SET PRJ_Type = 'PRO3D';"
               "UPDATE DOCU SET DOC_MetaData = 'PlanFileName=../../escaped/plan\n' "
               "WHERE DOC_PK = 'd2';";
    }

    static void drawPlan(const QString &file)
    {
        QDir().mkpath(QFileInfo(file).path());
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(QStringLiteral("#00F200")), 12));
        painter.drawLine(100, 300, 700, 300);
        painter.setBrush(QColor(QStringLiteral("#131313")));
        painter.drawEllipse(QPoint(100, 300), 30, 30);
        painter.drawEllipse(QPoint(700, 300), 30, 30);
        painter.end();
        image.save(file);
    }

    QTemporaryDir m_root;
    RunProjectFixture m_run;
    bool m_ready = false;
};
