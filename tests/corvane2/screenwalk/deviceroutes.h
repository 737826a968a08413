#pragma once

#include "../cameraonthebus.h"
#include "libdevicebackend/updateserver.h"
#include "measurementroutes.h"
#include "screenroute.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

// The screens that need the unit's devices or its update service: the laser, push-stick, crack
// and helical-scan measurements of home's "Photo & Measurement" panel, which the camera head on
// the walk's device bus offers, and the release notes and the start of an update of the package
// that the loopback update service offers once the control panel has told the unit's serial
// number.

// The web update's check from the menu, waited for until its offered package shows: a tap on
// the package's row selects it, which both routes want.
inline QStringList webUpdateCheck()
{
    QStringList steps{QStringLiteral("menu:1"), QStringLiteral("tap:managingUpdatesButton"),
                      QStringLiteral("screen:UpdateSettings::UpdateMenuScreen"),
                      QStringLiteral("tap:checkForUpdateButton"),
                      QStringLiteral("tap:packageRow0")};
    // The answer of a loaded machine may come later than a tap waits.
    for (int i = 0; i < 20; ++i)
        steps.append(QStringLiteral("tapif:packageRow0"));
    return steps;
}

inline QList<Route> deviceRoutes()
{
    return {
            {QStringLiteral("Measurement::Diameter3PointsLaserScreen"),
             measurementPanelEntry("commandButton_Diameter3Points")},
            {QStringLiteral("Measurement::Diameter1PointLaserScreen"),
             measurementPanelEntry("commandButton_Diameter1Point")},
            {QStringLiteral("Measurement::DiameterPushStickScreen"),
             measurementPanelEntry("commandButton_DiameterPushStick")},
            {QStringLiteral("Measurement::CracksScreen"),
             measurementPanelEntry("commandButton_CracksScreen")},
            // The laser kind: the first of the panel's two helical-scan entries.
            {QStringLiteral("Measurement::TorvikScreen"),
             measurementPanelEntry("commandButton_TorvikScreen")},
            {QStringLiteral("UpdateSettings::ShowReleaseNotesScreen"),
             webUpdateCheck() + QStringList{QStringLiteral("tap:releaseNotesButton")}},
            // The service sends half of the package and then nothing: the screen shows the
            // download under way until the walk's way home cancels it.
            {QStringLiteral("UpdateSettings::StartingUpdateScreen"),
             webUpdateCheck() + QStringList{QStringLiteral("tap:downloadAndInstallButton")}},
    };
}

// What the device routes need around the program, made before it starts (after
// ProgramEnvironment::start): the camera head and the control panel on the device bus, and the
// update service on a loopback port with a certificate of its own, which the program trusts and
// finds in its settings. The service offers one newer package; its download sends half of the
// package and then stalls, so nothing is ever installed (and the unit's reboot into the
// installer is a recorded system action of the walk in any case).
class DeviceRoutesEnvironment
{
public:
    // False after naming on standard error what did not start.
    bool start()
    {
        if (!m_bus.isValid()) {
            fprintf(stderr, "tst_screenwalk: no pseudo-terminal for the device bus\n");
            return false;
        }
        m_bus.addControlPanel(5981234);
        if (!m_certificates.isValid() || !UpdateTest::makeCertificate(m_certificates.path())
            || !m_updates.start(m_certificates.path())) {
            fprintf(stderr, "tst_screenwalk: the update service did not start\n");
            return false;
        }
        const QByteArray package(256 * 1024, 'u');
        const QJsonObject offered{
                {"Id", "17"},
                {"Product", "RT850 Device Software"},
                {"CreationDate", "2026-11-30T12:34:56"},
                {"Type", 10},
                {"Version", "V2.16.0"},
                {"Url", m_updates.base() + "packages/rt850hd-software.swu"},
                {"Packagesize", double(package.size())},
                {"Md5",
                 QString::fromLatin1(
                         QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex())},
                {"ReleaseNote", "Version 2.16.0\r\n\r\n- The laser measurements keep their last "
                                "picture.\r\n- Faster project lists."}};
        if (!m_updates.write("answer", QJsonDocument(QJsonArray{offered}).toJson())
            || !m_updates.write("packages/rt850hd-software.swu", package)
            || !m_updates.write("stall", QByteArray())) {
            fprintf(stderr, "tst_screenwalk: the update service's files were not written\n");
            return false;
        }
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromPath(m_certificates.path() + "/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(ssl);
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("VELK_UPDATE_SERVICE_URL"), m_updates.base() + "api/");
        // The operator has been reminded of updates lately: no announcement of the offered
        // package pops up over the walk's screens while the program checks on its own.
        settings.setValue(QStringLiteral("VELK_UPDATE_MUTE_UNTIL_DATE"),
                          QDate::currentDate().addYears(1).toString(Qt::TextDate));
        return true;
    }
    // Once the program runs, and off again before it goes.
    void connect() { m_bus.connect(); }
    void disconnect() { m_bus.disconnect(); }

private:
    // The walk looks at screens: two pictures a second are enough.
    CameraOnTheBus m_bus{QStringLiteral("smpte"), 2};
    QTemporaryDir m_certificates;
    UpdateTest::UpdateServer m_updates;
};
