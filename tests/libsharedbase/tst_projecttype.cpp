#include "libsharedbase/types/projecttypeglobal.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

using Tavrin::ProjectTypeGlobal;

namespace {

bool projectTypeObjectMade = false;
bool projectTypeObjectGone = false;

// Runs after the objects made after its registration have been destroyed: a process whose
// project type object outlives it ends with a failure.
void checkProjectTypeObjectGone()
{
    if (projectTypeObjectMade && !projectTypeObjectGone) {
        std::fprintf(stderr, "FAIL: the project type object was not destroyed at exit\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

class TestProjectType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneObjectThatFollowsTheProject();
};

void TestProjectType::initTestCase()
{
    // Before the object's first use, so that the check runs after its destruction.
    QCOMPARE(std::atexit(checkProjectTypeObjectGone), 0);
    ProjectTypeGlobal *global = ProjectTypeGlobal::instance();
    projectTypeObjectMade = true;
    QVERIFY(!global->parent());
    connect(global, &QObject::destroyed, [] { projectTypeObjectGone = true; });
}

void TestProjectType::oneObjectThatFollowsTheProject()
{
    ProjectTypeGlobal *global = ProjectTypeGlobal::instance();
    QCOMPARE(ProjectTypeGlobal::instance(), global);
    QSignalSpy changed(global, &ProjectTypeGlobal::is3dChanged);
    global->setProjectType(QStringLiteral("PRO3D"));
    QVERIFY(global->is3d());
    global->setProjectType(QStringLiteral("PRO3D"));
    QCOMPARE(changed.size(), 1);
    global->setProjectType(QStringLiteral("PRO"));
    QVERIFY(!global->is3d());
    QCOMPARE(changed.size(), 2);
}

QTEST_GUILESS_MAIN(TestProjectType)
#include "tst_projecttype.moc"
