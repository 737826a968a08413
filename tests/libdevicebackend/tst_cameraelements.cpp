/*
 * Exercises the camera settings from the single parameter record up to the loading of whole
 * profiles. Records give typed reads, elements track changes against a baseline, the manager hands
 * reported values to elements by parameter name, and the builder turns a profile into elements and
 * applies it to the camera. CameraBuilder is one shared instance that outlives the tests, so a
 * test that gives it a manager passes null before that manager goes. Tests that need a camera or
 * settings files create a CameraTree first and read the recorded calls from it.
 */
#include "camerafixture.h"

#include "libdevicebackend/camerasettings/camerabuilder.h"
#include "libdevicebackend/camerasettings/cameramanager.h"
#include "libdevicebackend/camerasettings/cameraprofilesmodel.h"
#include "libdevicesystem/fronts/cvelkcamera.h"
#include "testsupport/logcapture.h"

#include <QDir>

#include <QSignalSpy>
#include <QTest>

using namespace Velk::CameraSettings;

class TestCameraElements : public QObject
{
    Q_OBJECT

private slots:
    void recordsReadNeutralValuesAndUniteKeepsBoth()
    {
        CameraElementParam param;
        // A record without a type, or with text that names no kind, reads as CameraText. The
        // builder test below relies on this for its entry without a type.
        QCOMPARE(CameraElement::readType(param), CameraElement::CameraText);
        param.insert(QStringLiteral("type"), QStringLiteral("nonsense"));
        QCOMPARE(CameraElement::readType(param), CameraElement::CameraText);
        param.replace(QStringLiteral("type"), QVariant::fromValue(CameraElement::Invalid));
        QCOMPARE(CameraElement::readType(param), CameraElement::Invalid);
        // A kind given as its number in text reads as that kind.
        param.replace(QStringLiteral("type"), QStringLiteral("1"));
        QCOMPARE(CameraElement::readType(param), CameraElement::Invalid);
        param.insert(QStringLiteral("value"), QStringLiteral("12"));
        QCOMPARE(param.readInt(QStringLiteral("value")), 12);
        QCOMPARE(param.readInt(QStringLiteral("missing")), 0);
        QVERIFY(param.readText(QStringLiteral("missing")).isEmpty());
        QVERIFY(!param.readBool(QStringLiteral("general")));

        const int before = param.size();
        // unite adds to the record and does not overwrite: the old "12" stays beside the new 5, so
        // the size grows by one although the key was there already. Reading the key then gives the
        // value added last.
        param.unite(CameraElementParam{{QStringLiteral("value"), 5}});
        QCOMPARE(param.size(), before + 1);
        QCOMPARE(param.readInt(QStringLiteral("value")), 5);

        const CameraElementParam general = CameraElementParam::generalSettings();
        QCOMPARE(general.value(QStringLiteral("id")).toInt(), 268435455);
        QVERIFY(general.readBool(QStringLiteral("general")));
        QVERIFY(!CameraElementParam::createGeneralCameraSettingsDefault().contains(
                QStringLiteral("general")));
    }

    // Each row pairs a reported text with the number the element must hold afterwards. Only whole
    // numbers and the lower-case words true and false are understood; "12.5" gives 0, not 12. Text
    // that is not understood is not skipped either: it moves the element from its starting 3 to 0.
    void reportedValuesReachTheirElements_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << "7" << 7;
        QTest::newRow("true") << "true" << 1;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("True is no number") << "True" << 0;
        QTest::newRow("fraction") << "12.5" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void reportedValuesReachTheirElements()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        CameraManager manager;
        CameraElement *gain = manager.createCameraText();
        CameraElement *twin = manager.createCameraText();
        CameraElement *other = manager.createCameraText();
        // Two elements share the parameter GAIN and both must follow a report. R_GAIN contains
        // that name but must keep its 9, so the whole name has to match.
        CameraElementDatasource fill1(gain, entry(QStringLiteral("GAIN"), 3));
        CameraElementDatasource fill2(twin, entry(QStringLiteral("GAIN"), 3));
        CameraElementDatasource fill3(other, entry(QStringLiteral("R_GAIN"), 9));
        QSignalSpy changed(gain, &CameraElement::valueChanged);

        QVERIFY(manager.setCameraProperties(QStringLiteral("GAIN"), text));
        QCOMPARE(gain->getValue(), value);
        QCOMPARE(twin->getValue(), value);
        QCOMPARE(other->getValue(), 9);
        // The elements start at 3, so a row that reports 3 would have to stay silent. The present
        // rows give 7, 1 or 0 and therefore one signal each.
        QCOMPARE(changed.count(), value == 3 ? 0 : 1);
        QVERIFY(manager.setCameraProperties(QStringLiteral("GAIN"), text));
        // The same report a second time changes nothing, so the count stays where it was.
        QCOMPARE(changed.count(), value == 3 ? 0 : 1);
        // The result is true even when no element has the parameter, so callers cannot use it to
        // learn whether a value found its element.
        QVERIFY(manager.setCameraProperties(QStringLiteral("NOBODY"), QStringLiteral("1")));
        QCOMPARE(other->getValue(), 9);
    }

    void changesAreReportedAndApplied()
    {
        CameraManager manager;
        CameraElement *gain = manager.createCameraText();
        CameraElement *mode = manager.createCameraText();
        CameraElementDatasource fill4(gain, entry(QStringLiteral("GAIN"), 3, 0, 100));
        CameraElementDatasource fill5(mode, entry(QStringLiteral("EXPOSURE_MODE"), 0, 0, 13));
        // Freshly filled elements count as unchanged. The list of changes is empty, while the full
        // list still has one record for each of the two elements.
        QVERIFY(manager.getPropertiesWithChanges().isEmpty());
        QCOMPARE(manager.getAllPropertiesWithChanges().size(), 2);
        QCOMPARE(gain->getAllProperties(), gain->getParamObject());

        gain->setValue(5);
        CameraElementParam expected{{QStringLiteral("value"), 5}};
        // The whole record is compared, so it must hold the new value and nothing else; untouched
        // properties stay out of it.
        QCOMPARE(gain->getChangedProperties(), expected);
        QCOMPARE(gain->getAllProperties().readInt(QStringLiteral("value")), 5);

        // Ranges count for levels, not for modes.
        gain->setMaxValue(50);
        // Setting both bounds of the mode to 7 leaves its changed record empty, while the new
        // maximum of 50 is reported for the gain.
        mode->setMinValue(7);
        mode->setMaxValue(7);
        QCOMPARE(gain->getChangedProperties().value(QStringLiteral("maxValue")).toInt(), 50);
        QVERIFY(mode->getChangedProperties().isEmpty());
        mode->setCameraId(QStringLiteral("other"));
        QCOMPARE(mode->getChangedProperties().value(QStringLiteral("cameraId")).toString(),
                 QStringLiteral("other"));
        QCOMPARE(manager.getPropertiesWithChanges().size(), 2);

        gain->setMaxValue(100);
        mode->setCameraId(QStringLiteral("cam"));
        // Maximum and camera id have been set again by hand, but the value is still 5. The reset
        // does not bring back the 3: it takes the present state as the new baseline, so the list
        // of changes is empty and the record now holds 5.
        manager.resetChanges();
        QVERIFY(manager.getPropertiesWithChanges().isEmpty());
        QCOMPARE(gain->getParamObject().readInt(QStringLiteral("value")), 5);

        QSignalSpy types(gain, &CameraElement::typeChanged);
        gain->setType(CameraElement::CameraText);
        QCOMPARE(types.count(), 1);
    }

    void builderMakesOneElementPerParameterEntry()
    {
        CameraTree tree;
        CameraManager manager;
        CameraBuilder *builder = CameraBuilder::instance();
        builder->initialize(&manager);
        QSignalSpy loaded(builder, &CameraBuilder::profileLoaded);

        CameraProfile profile;
        CameraElementParam untyped = entry(QStringLiteral("B_GAIN"), 4);
        // With no type the entry reads as CameraText, so it still becomes an element.
        untyped.remove(QStringLiteral("type"));
        CameraElementParam invalid = entry(QStringLiteral("GAIN"), 1);
        invalid.replace(QStringLiteral("type"), QVariant::fromValue(CameraElement::Invalid));
        CameraElementParam general = CameraElementParam::generalSettings();
        general.insert(QStringLiteral("type"), QVariant::fromValue(CameraElement::Invalid));
        // Seven entries lead to five elements: the second GAIN entry and the general record are of
        // the kind Invalid and are left out. The others keep the order of the profile.
        profile.m_elements = {entry(QStringLiteral("EXPOSURE_MODE"), 3),
                              entry(QStringLiteral("GAIN"), 10),
                              invalid,
                              entry(QStringLiteral("R_GAIN"), 20),
                              general,
                              untyped,
                              entry(QStringLiteral("SHUTTER_MANUAL_CONTROL"), 6)};
        builder->load(&profile);
        QCOMPARE(manager.elementsCount(), 5);
        const QStringList order{QStringLiteral("EXPOSURE_MODE"), QStringLiteral("GAIN"),
                                QStringLiteral("R_GAIN"), QStringLiteral("B_GAIN"),
                                QStringLiteral("SHUTTER_MANUAL_CONTROL")};
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(manager.getElement(i)->getParameter(), order.at(i));
            QCOMPARE(manager.getElement(i)->type(), CameraElement::CameraText);
        }
        QCOMPARE(manager.generalSettingsGetAllProperties(), CameraElementParam::generalSettings());
        QCOMPARE(loaded.count(), 1);
        // Loading does more than fill the manager, it also sends the values to the camera.
        QVERIFY(tree.camera.callNames().contains(QStringLiteral("setAutoExposureMode")));

        // The report moves GAIN away from the profile's 10. Loading again must replace the
        // elements and not add to them, so there are five and not ten, and none of them counts as
        // changed.
        manager.setCameraProperties(QStringLiteral("GAIN"), QStringLiteral("99"));
        builder->load(&profile);
        QCOMPARE(manager.elementsCount(), 5);
        QVERIFY(manager.getPropertiesWithChanges().isEmpty());
        QCOMPARE(loaded.count(), 2);

        // Nothing to build still announces the load; no profile announces nothing.
        CameraProfile empty;
        // Cleared so that the check below sees only what the empty profile sends, which must be
        // nothing.
        tree.camera.calls.clear();
        builder->load(&empty);
        QCOMPARE(manager.elementsCount(), 0);
        QVERIFY(tree.camera.calls.isEmpty());
        QCOMPARE(loaded.count(), 3);
        builder->load(nullptr);
        QCOMPARE(loaded.count(), 3);
        // The manager is a local object and the builder is not, so the builder has to let go of it
        // before the function ends.
        builder->initialize(nullptr);
    }

    void cameraModuleReturnAppliesTheCurrentProfileAgain()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Night.xml"),
                          {{QStringLiteral("EXPOSURE_MODE"), 3}, {QStringLiteral("GAIN"), 12}});
        auto *manager = new CameraManager;
        CameraBuilder *builder = CameraBuilder::instance();
        builder->initialize(manager);
        // Without a model there is nothing to apply again.
        QSignalSpy loaded(builder, &CameraBuilder::profileLoaded);
        builder->loadOpticConfig();
        QCOMPARE(loaded.count(), 0);

        auto *model = new CameraProfilesModel(manager);
        manager->setCameraProfilesModel(model);
        // The two connections close a circle: the model announces a profile, the builder loads it
        // and emits profileLoaded, and the model passes that on as its own signal. Each count in
        // "forwarded" therefore stands for one complete round.
        connect(model, &CameraProfilesModel::currentProfileCameraChanged, builder,
                &CameraBuilder::load);
        connect(builder, &CameraBuilder::profileLoaded, model,
                &CameraProfilesModel::forwardProfileLoaded);
        QSignalSpy forwarded(model, &CameraProfilesModel::profileLoaded);
        // A model without a current profile has nothing to apply either (reading the folder
        // sent each profile once already).
        tree.camera.calls.clear();
        builder->loadOpticConfig();
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(tree.camera.callNames(), QStringList());
        model->setCameraProfileByName(QStringLiteral("Night"));
        QCOMPARE(forwarded.count(), 1);
        // Moves the gain away from the 12 in Night.xml, so that the reload below can show which of
        // the two values wins.
        model->setCameraParameter(QStringLiteral("GAIN"), QStringLiteral("40"));

        // The camera front object's hook is this builder once it has a manager; the front
        // calls it when the camera module comes back.
        Velk::Library::ICameraProfileBuilder *hook =
                Velk::Library::CVelkCamera::cameraProfileBuilder();
        QCOMPARE(hook, static_cast<Velk::Library::ICameraProfileBuilder *>(builder));
        // From here on the list holds only what the hook sends.
        tree.camera.calls.clear();
        hook->loadOpticConfig();
        QCOMPARE(forwarded.count(), 2);
        // The exact list is compared: one call for each of the two parameters, in the order of the
        // profile, and no others.
        QCOMPARE(tree.camera.callNames(), QStringList({QStringLiteral("setAutoExposureMode"),
                                                       QStringLiteral("setGainValue")}));
        // The 12 of the profile is sent, not the 40 set in between: applying the profile again
        // drops changes made since it was selected.
        QCOMPARE(tree.camera.calls.last().args.first().toInt(), 12);
        QCOMPARE(manager->elementsCount(), 2);
        // Passing null also takes the builder out of the camera front's hook, so the front cannot
        // reach a builder whose manager is deleted.
        builder->initialize(nullptr);
        QCOMPARE(Velk::Library::CVelkCamera::cameraProfileBuilder(), nullptr);
        delete manager;
    }

    // The builder's own lines, at their levels and under the camera settings source.
    void builderTellsTheLogWhatItLoadedAndWhatFailed()
    {
        CameraTree tree;
        tree.writeProfile(QStringLiteral("Dusk.xml"), {{QStringLiteral("GAIN"), 12}});
        auto *manager = new CameraManager;
        CameraBuilder *builder = CameraBuilder::instance();
        builder->initialize(manager);
        auto *model = new CameraProfilesModel(manager);
        manager->setCameraProfilesModel(model);
        connect(model, &CameraProfilesModel::currentProfileCameraChanged, builder,
                &CameraBuilder::load);
        const QString source = QStringLiteral("CameraSettingsLibrary");
        {
            // Each block has a capture of its own, so a line logged in one step cannot satisfy the
            // check of another. The texts are compared as whole strings, so they must match the
            // builder's messages letter for letter.
            LogCapture log;
            QVERIFY(builder->getSelectedProfilePath().isNull());
            QVERIFY(log.texts("[Log][error  ]", source)
                            .contains(QStringLiteral("Cannot read Camera default profile path "
                                                     "form CameraSettings.xml")));
        }
        {
            LogCapture log;
            QVERIFY(builder->setSelectedProfilePath(tree.file(QStringLiteral("Dusk.xml"))));
            QCOMPARE(builder->getSelectedProfilePath(), tree.file(QStringLiteral("Dusk.xml")));
            QVERIFY(log.texts("[Log][info   ]", source)
                            .contains(QStringLiteral("Camera profile selected to load: ")
                                      + tree.file(QStringLiteral("Dusk.xml"))));
        }
        {
            LogCapture log;
            // Selecting a profile through the model and applying it again through loadOpticConfig
            // leave different lines, and both name the profile without its file extension.
            model->setCameraProfileByName(QStringLiteral("Dusk"));
            QCOMPARE(manager->elementsCount(), 1);
            builder->loadOpticConfig();
            const QStringList info = log.texts("[Log][info   ]", source);
            QVERIFY(info.contains(QStringLiteral("Camera Profile loaded: 'Dusk'")));
            QVERIFY(info.contains(QStringLiteral("Camera Profile Reloaded: 'Dusk'")));
        }
        {
            // A folder in the settings file's place: no write replaces it, not even root's.
            const QString settings = Velk::CameraSettings::CameraSettings::xmlSettingsPath();
            // The removal succeeds only because an earlier step of this test has written the
            // settings file.
            QVERIFY(QFile::remove(settings));
            // The inner folder keeps the outer one from being empty, so it cannot be swapped for a
            // file by a rename.
            QVERIFY(QDir().mkpath(settings + QStringLiteral("/kept")));
            LogCapture log;
            // A failed write has to show twice, in the result for the caller and as an error in
            // the log.
            QVERIFY(!builder->setSelectedProfilePath(tree.file(QStringLiteral("Dusk.xml"))));
            QVERIFY(log.texts("[Log][error  ]", source)
                            .contains(QStringLiteral(
                                    "Cannot set default profile file path to CameraSettings.xml")));
        }
        builder->initialize(nullptr);
        delete manager;
    }

    void selectedProfilePathComesFromTheSettingsFile()
    {
        CameraTree tree;
        CameraBuilder *builder = CameraBuilder::instance();
        // The test before this one stored a path through the same builder, yet nothing is found
        // here: the path lives in the settings file of the current tree and not in the builder.
        QVERIFY(builder->getSelectedProfilePath().isNull());
        QVERIFY(builder->setSelectedProfilePath(tree.file(QStringLiteral("Day.xml"))));
        QCOMPARE(builder->getSelectedProfilePath(), tree.file(QStringLiteral("Day.xml")));
        // The default path is a fixed place below the root of the tree and does not follow the
        // profile just selected.
        QCOMPARE(builder->getDefaultProfilePath(),
                 tree.root.path()
                         + QStringLiteral("/media/userdata/camera/VelkCameraSystemDefault.xml"));
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestCameraElements)
#include "tst_cameraelements.moc"
