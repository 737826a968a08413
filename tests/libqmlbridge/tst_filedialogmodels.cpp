/*
 * Checks the models behind a file dialog on real folders in a temporary directory. The list model
 * reads a folder and keeps the check marks, the sort proxy hides and orders its rows, and the grid
 * model and the preview pane add image previews from a preview manager that all tests share.
 * Listing a folder takes effect at once, but project sizes, folder changes, metadata and previews
 * arrive through the event loop. Those results are therefore awaited with QTRY macros, while a
 * plain comparison right after a call demands an immediate effect.
 */
#include "libqmlbridge/models/cfiledialoglistmodel.h"
#include "libqmlbridge/models/cfiledialogmodel.h"
#include "libqmlbridge/models/filedialoggridviewmodel.h"
#include "libqmlbridge/models/filedialoglistpreviewstate.h"
#include "libuitools/filedialogpreviewmanager.h"
#include "projectfolders.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::QmlWrapper;
using namespace ProjectFolders;
using Tavrin::UiTools::FileDialogPreviewManager;
using Roles = CFileDialogListModel::Roles;

namespace {

// Values are compared as text, so a boolean role appears as "true" or "false".
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

// Writes a single byte, which the listing test expects as raw size 1 and as "1.0 B".
bool touch(const QString &path)
{
    return writeFile(path, "x");
}

// The suffix of the path selects the image format, so a name without a known suffix makes the save
// fail.
bool image(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path);
}

// A listing of a folder with files and the grid over it, with the test's preview manager.
struct Grid
{
    // File selection must be switched on before the folder is opened, otherwise the listing holds
    // just folders and the grid has no image to show. The manager is the caller's and has to
    // outlive the fixture.
    Grid(const QString &folder, FileDialogPreviewManager &manager)
    {
        source.setFileSelection(true);
        source.openFolder(folder);
        grid.setPreviewManager(&manager);
        grid.setSourceModel(&source);
    }
    // Declared before the grid, so it is destroyed after the grid that reads from it.
    CFileDialogListModel source;
    FileDialogGridViewModel grid;
};

} // namespace

class TestFileDialogModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listing_data();
    void listing();
    void filterTextGivesItsPatterns_data();
    void filterTextGivesItsPatterns();
    void driveListAboveTheRoot();
    void lastItemListingAfterGoingUp();
    void unopenableFolderLeavesTheListing();
    void checkMarks();
    void indexOfPath_data();
    void indexOfPath();
    void projectFolderRows();
    void changeOfTheShownFolderListsAgain();
    void proxyHidesOnlyTheExactSystemFolder();
    void proxySortsBySize();
    void proxyDirectionPerRole();
    void proxySortsByDate();

    void gridRangeAppliesAfterItRests();
    void gridRangeTakesSixItemsOfMargin();
    void gridEmptyRangeClearsActiveRows();
    void gridDisablingDropsSourcesAtOnce();
    void gridTooLargeImageIsBlocked();

    void paneWaitsBeforeLoading();
    void paneStatusOfNonImages_data();
    void paneStatusOfNonImages();
    void paneTooLargeAtOnceFromMetadata();
    void paneClear();

private:
    QString path(const QString &relative) const { return m_dir->path() + '/' + relative; }
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by all tests and cleared in init(), so that previews and metadata of one test do not
    // reach the next.
    FileDialogPreviewManager m_manager;
};

void TestFileDialogModels::initTestCase()
{
    initializeProjectFiles();
}

void TestFileDialogModels::init()
{
    // A fresh folder for each test and each data row, so file names can be reused freely.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_manager.clear();
}

void TestFileDialogModels::listing_data()
{
    QTest::addColumn<bool>("fileSelection");
    QTest::addColumn<bool>("showFiles");
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QStringList>("names");
    // Folders stand before files, and within each group capitals sort before small letters, which
    // puts B ahead of a.
    QTest::newRow("folders only") << false << false << "" << QStringList{"B", "a", "x.jpg"};
    QTest::newRow("files picked") << true << false << ""
                                  << QStringList{"B", "a", "x.jpg", "c.txt", "photo.JPG", "z.png"};
    QTest::newRow("files shown while folders are picked")
            << false << true << "" << QStringList{"B", "a", "x.jpg", "c.txt", "photo.JPG", "z.png"};
    // The folder x.jpg matches a pattern and is still listed once, among the folders.
    QTest::newRow("filtered") << true << false << "*.jpg;*.JPEG, *.png  *.bmp"
                              << QStringList{"B", "a", "x.jpg", "photo.JPG", "z.png"};
}

void TestFileDialogModels::listing()
{
    QFETCH(bool, fileSelection);
    QFETCH(bool, showFiles);
    QFETCH(QString, filters);
    QFETCH(QStringList, names);
    QVERIFY(QDir().mkpath(path("drive/a")));
    QVERIFY(QDir().mkpath(path("drive/B")));
    QVERIFY(QDir().mkpath(path("drive/x.jpg")));
    QVERIFY(QDir().mkpath(path("drive/.hiddenfolder")));
    for (const char *file : {"c.txt", "photo.JPG", "z.png", ".hidden.png"})
        QVERIFY(touch(path("drive/") + file));

    CFileDialogListModel model;
    QAbstractItemModelTester tester(&model);
    // The options are set before the folder is opened and before the spies exist, so the single
    // signals counted below come from openFolder() alone.
    model.setFileSelection(fileSelection);
    model.setShowFilesInFolderSelectionMode(showFiles);
    model.setNameFilters(filters);
    QSignalSpy counted(&model, &CFileDialogListModel::countChanged);
    QSignalSpy up(&model, &CFileDialogListModel::canNavigateUpChanged);
    model.openFolder(path("drive"));
    QCOMPARE(column(model, Roles::RoleItemName), names);
    QCOMPARE(model.count(), names.size());
    QCOMPARE(counted.count(), 1);
    QCOMPARE(up.count(), 1);
    QVERIFY(model.canNavigateUp());
    QCOMPARE(model.currentPath(), QDir(path("drive")).absolutePath());
    const int photo = names.indexOf("photo.JPG");
    // The row with folders only has no photo, for which indexOf() gives -1.
    if (photo >= 0) {
        const QModelIndex row = model.index(photo);
        QCOMPARE(row.data(Roles::RoleIsFile).toBool(), true);
        QCOMPARE(row.data(Roles::RoleItemExtension).toString(), QString("JPG"));
        QCOMPARE(row.data(Roles::RoleItemSizeRaw).toLongLong(), 1);
        QCOMPARE(row.data(Roles::RoleItemSize).toString(), QString("1.0 B"));
    }
    const QModelIndex folder = model.index(names.indexOf("a"));
    // A raw size of -1 marks a folder and lets it sort below an empty file.
    QCOMPARE(folder.data(Roles::RoleItemSizeRaw).toLongLong(), -1);
    QCOMPARE(folder.data(Roles::RoleItemExtension).toString(), QString());
    QCOMPARE(folder.data(Roles::RoleFullPath).toString(), QDir(path("drive/a")).absolutePath());
}

void TestFileDialogModels::filterTextGivesItsPatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("mixed separators")
            << "*.jpg;*.JPEG, *.png  *.bmp" << QStringList{"*.jpg", "*.JPEG", "*.png", "*.bmp"};
    // Semicolons, commas and spaces all separate, and the empty parts between them are dropped.
    // The spelling of each pattern is kept, as the JPEG in the row above shows.
    QTest::newRow("empty parts") << " ;*.pdf,, ;" << QStringList{"*.pdf"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestFileDialogModels::filterTextGivesItsPatterns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, patterns);
    QCOMPARE(CFileDialogListModel::splitNameFilters(text), patterns);
}

void TestFileDialogModels::driveListAboveTheRoot()
{
    CFileDialogListModel model;
    model.setRootItemText("This Device");
    model.openFolder("/");
    QVERIFY(model.canNavigateUp());
    // Above "/" stands a list of drives, with the root item text in place of a path. It is the top
    // level, so going up ends there.
    model.navigateUp();
    QCOMPARE(column(model, Roles::RoleItemName), QStringList{"/"});
    QCOMPARE(model.currentPath(), QString("This Device"));
    QVERIFY(!model.canNavigateUp());
    // Back down from the drive list.
    model.openFolder(model.index(0).data(Roles::RoleFullPath).toString());
    QCOMPARE(model.currentPath(), QString("/"));
    QVERIFY(model.canNavigateUp());
}

void TestFileDialogModels::lastItemListingAfterGoingUp()
{
    QVERIFY(QDir().mkpath(path("media/usb/project1")));
    QVERIFY(QDir().mkpath(path("media/usb/other")));
    CFileDialogListModel model;
    model.openFolder(path("media/usb/project1"));
    // With true, the parent's listing is cut down to the folder just left: "other" lies beside
    // project1 but is not shown. The current path still moves to the parent, so the next step up
    // starts from media/usb and lists media.
    model.navigateUp(true);
    QCOMPARE(column(model, Roles::RoleItemName), QStringList{"project1"});
    QCOMPARE(model.count(), 1);
    QCOMPARE(model.currentPath(), QDir(path("media/usb")).absolutePath());
    model.navigateUp();
    QCOMPARE(column(model, Roles::RoleItemName), QStringList{"usb"});
}

void TestFileDialogModels::unopenableFolderLeavesTheListing()
{
    QVERIFY(QDir().mkpath(path("drive/a")));
    CFileDialogListModel model;
    model.openFolder(path("drive"));
    // The spy starts after the first listing, so a count of 0 means that neither the missing
    // folder nor the empty path reset the model.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.openFolder(path("drive/missing"));
    model.openFolder(QString());
    QCOMPARE(reset.count(), 0);
    QCOMPARE(column(model, Roles::RoleItemName), QStringList{"a"});
}

void TestFileDialogModels::checkMarks()
{
    for (const char *folder : {"p1", "p2", "p3"})
        QVERIFY(writeProject(path("drive/") + folder, folder));
    CFileDialogListModel model;
    model.openFolder(path("drive"));
    QSignalSpy selected(&model, &CFileDialogListModel::selectedNumChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Setting a mark to the value it already has succeeds without a signal. A role other than the
    // mark is refused.
    QVERIFY(model.setData(model.index(0), false, Roles::RoleItemSelected));
    QCOMPARE(selected.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model.setData(model.index(0), true, Roles::RoleItemName));
    // Row 2 is marked first and row 0 twice, giving two marks and two signals. The selected names
    // come back in row order, p1 before p3, and not in the order of marking.
    QVERIFY(model.setData(model.index(2), true, Roles::RoleItemSelected));
    QVERIFY(model.setData(model.index(0), true, Roles::RoleItemSelected));
    QVERIFY(model.setData(model.index(0), true, Roles::RoleItemSelected));
    QCOMPARE(model.selectedNum(), 2);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(2).value<QVector<int>>(), QVector<int>{Roles::RoleItemSelected});
    QCOMPARE(model.getSelectedProjectsNames(), QStringList({"p1", "p3"}));
    QCOMPARE(model.getSelectedProjectsPaths(),
             QStringList({QDir(path("drive/p1")).absolutePath(),
                          QDir(path("drive/p3")).absolutePath()}));
    QVERIFY(model.setData(model.index(2), false, Roles::RoleItemSelected));
    QCOMPARE(model.selectedNum(), 1);
    // A new listing forgets every mark.
    model.openFolder(path("drive"));
    QCOMPARE(model.selectedNum(), 0);
    // The signal carries the new number of marks, so the views learn of the reset to 0.
    QCOMPARE(selected.last().first().toInt(), 0);
    QVERIFY(model.getSelectedProjectsPaths().isEmpty());
    QCOMPARE(model.index(0).data(Roles::RoleItemSelected).toBool(), false);
}

void TestFileDialogModels::indexOfPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::newRow("empty") << "" << -1;
    // The lookup takes the name shown in the row here, not a full path: "beta" stands after
    // "alpha" in row 1. An empty or unknown name gives an invalid index, whose row is -1.
    QTest::newRow("second") << "beta" << 1;
    QTest::newRow("missing") << "gamma" << -1;
}

void TestFileDialogModels::indexOfPath()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QVERIFY(QDir().mkpath(path("drive/alpha")));
    QVERIFY(QDir().mkpath(path("drive/beta")));
    CFileDialogListModel model;
    model.openFolder(path("drive"));
    QCOMPARE(model.indexOfPath(text).row(), row);
}

void TestFileDialogModels::projectFolderRows()
{
    const QDateTime created(QDate(2023, 6, 13), QTime(14, 27, 55));
    QVERIFY(writeProject(path("drive/dated"), "dated", "DB\\project.db3", "{d}", created));
    QVERIFY(writeFile(path("drive/dated/DB/project.db3"), QByteArray(3000, 'p')));
    QVERIFY(writeProject(path("drive/undated"), "undated"));
    // The presence of the project file alone makes this a project folder, although its content
    // cannot be read.
    QVERIFY(writeFile(path("drive/broken/project.zd"), "not a project"));
    QVERIFY(QDir().mkpath(path("drive/plain")));
    CFileDialogListModel model;
    model.openFolder(path("drive"));
    QCOMPARE(column(model, Roles::RoleItemName),
             QStringList({"broken", "dated", "plain", "undated"}));
    QCOMPARE(column(model, Roles::RoleItemIsProjectDir),
             QStringList({"true", "true", "false", "true"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The size is that of the project, 0 until its calculation reports.
    QCOMPARE(model.index(1).data(Roles::RoleItemSize).toString(), QString("0.0 B"));
    QCOMPARE(model.index(1).data(Roles::RoleLastModDate).toString(),
             QString("Tue Jun 13 14:27:55 2023"));
    QCOMPARE(model.index(3).data(Roles::RoleLastModDate).toString(), QString("N/A"));
    // An unreadable project file: the folder's own values.
    const QFileInfo broken(path("drive/broken"));
    QCOMPARE(model.index(0).data(Roles::RoleLastModDate).toString(),
             broken.lastModified().toString(Qt::TextDate));
    // The database alone has 3000 bytes, about 2.9 KB, so the finished size has to be shown in KB.
    QTRY_VERIFY(model.index(1).data(Roles::RoleItemSize).toString() != "0.0 B");
    QVERIFY(model.index(1).data(Roles::RoleItemSize).toString().endsWith(" KB"));
    bool sizeOfDated = false;
    // Other project folders report their sizes too, in no fixed order. Each signal must name the
    // size role alone, and at least one must belong to row 1, the dated project.
    for (const QList<QVariant> &signal : qAsConst(changed)) {
        QCOMPARE(signal.at(2).value<QVector<int>>(), QVector<int>{Roles::RoleItemSize});
        sizeOfDated |= signal.at(0).toModelIndex().row() == 1;
    }
    QVERIFY(sizeOfDated);
}

void TestFileDialogModels::changeOfTheShownFolderListsAgain()
{
    QVERIFY(writeProject(path("drive/p1"), "p1"));
    CFileDialogListModel model;
    model.setFileSelection(true);
    model.openFolder(path("drive"));
    QVERIFY(model.setData(model.index(0), true, Roles::RoleItemSelected));
    // Creating a file in the shown folder must lead to a new listing without a call to the model.
    // As with any new listing, the mark on p1 is lost.
    QVERIFY(touch(path("drive/new.txt")));
    QTRY_COMPARE(column(model, Roles::RoleItemName), QStringList({"p1", "new.txt"}));
    QCOMPARE(model.selectedNum(), 0);
}

void TestFileDialogModels::proxyHidesOnlyTheExactSystemFolder()
{
    // Two folders that differ in case alone need a file system that tells them apart. Just the one
    // with the exact spelling is hidden.
    QVERIFY(QDir().mkpath(path("drive/System Volume Information")));
    QVERIFY(QDir().mkpath(path("drive/system volume information")));
    QVERIFY(QDir().mkpath(path("drive/data")));
    CFileDialogListModel source;
    source.openFolder(path("drive"));
    CFileDialogModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&source);
    QCOMPARE(column(proxy, Roles::RoleItemName),
             QStringList({"data", "system volume information"}));
}

void TestFileDialogModels::proxySortsBySize()
{
    const qint64 gib = qint64(1) << 30;
    // 3 GiB is 3221225472 bytes, above the 2147483647 of a signed 32-bit integer. A comparison cut
    // down to 32 bits would see a negative number and put this file before one.bin.
    QVERIFY(sparseFile(path("drive/three.bin"), 3 * gib));
    QVERIFY(sparseFile(path("drive/one.bin"), gib));
    QVERIFY(sparseFile(path("drive/Small.bin"), 10));
    QVERIFY(QDir().mkpath(path("drive/zeta")));
    QVERIFY(QDir().mkpath(path("drive/Alpha")));
    CFileDialogListModel source;
    source.setFileSelection(true);
    source.openFolder(path("drive"));
    CFileDialogModel proxy;
    proxy.setSourceModel(&source);
    proxy.setSortRole(Roles::RoleItemSizeRaw);
    proxy.sort();
    // Folders share the raw size -1, so they come first and are ordered among themselves by name.
    QCOMPARE(column(proxy, Roles::RoleItemName),
             QStringList({"Alpha", "zeta", "Small.bin", "one.bin", "three.bin"}));
    QCOMPARE(proxy.index(4, 0).data(Roles::RoleItemSize).toString(), QString("3.0 GB"));
    // The dialog's tap: toggle, then sort.
    proxy.toggleSortingOrder();
    proxy.sort();
    // Descending order is the exact reverse: the folders move to the end, and their order by name
    // is turned round as well.
    QCOMPARE(column(proxy, Roles::RoleItemName),
             QStringList({"three.bin", "one.bin", "Small.bin", "zeta", "Alpha"}));
}

void TestFileDialogModels::proxyDirectionPerRole()
{
    for (const char *name : {"b", "C", "a"})
        QVERIFY(QDir().mkpath(path("drive/") + name));
    CFileDialogListModel source;
    source.openFolder(path("drive"));
    CFileDialogModel proxy;
    proxy.setSourceModel(&source);
    // The order argument has no effect, since the proxy uses the direction it stores for the
    // current role. By name that starts ascending and ignores case, so C comes last, while the
    // source lists it first.
    proxy.sort(0, Qt::DescendingOrder);
    QCOMPARE(column(proxy, Roles::RoleItemName), QStringList({"a", "b", "C"}));
    proxy.toggleSortingOrder();
    proxy.sort();
    QCOMPARE(column(proxy, Roles::RoleItemName), QStringList({"C", "b", "a"}));
    // The date role has no stored direction: its first toggle gives descending.
    proxy.setSortRole(Roles::RoleLastModDate);
    proxy.toggleSortingOrder();
    proxy.setSortRole(Roles::RoleItemName);
    // Names went from ascending to descending and now return to ascending. Had the toggle for the
    // date changed a common direction, this one would give C, b, a.
    proxy.toggleSortingOrder();
    proxy.sort();
    QCOMPARE(column(proxy, Roles::RoleItemName), QStringList({"a", "b", "C"}));
    // An unknown role keeps the order as it is.
    proxy.setSortRole(Roles::RoleFullPath);
    proxy.sort();
    QCOMPARE(column(proxy, Roles::RoleItemName), QStringList({"a", "b", "C"}));
}

void TestFileDialogModels::proxySortsByDate()
{
    QVERIFY(writeProject(path("drive/undated"), "undated"));
    QVERIFY(writeProject(path("drive/old"), "old", "DB\\project.db3", "{o}",
                         QDateTime(QDate(2001, 1, 1), QTime(1, 0))));
    QVERIFY(writeProject(path("drive/new"), "new", "DB\\project.db3", "{n}",
                         QDateTime(QDate(2030, 1, 1), QTime(1, 0))));
    CFileDialogListModel source;
    source.openFolder(path("drive"));
    CFileDialogModel proxy;
    proxy.setSourceModel(&source);
    proxy.setSortRole(Roles::RoleLastModDate);
    proxy.sort();
    // A project without a date comes first. The dates are compared as dates: by their text, "Mon
    // Jan 1" of 2001 would stand before "N/A". Sorting by name would put new first.
    QCOMPARE(column(proxy, Roles::RoleItemName), QStringList({"undated", "old", "new"}));
}

void TestFileDialogModels::gridRangeAppliesAfterItRests()
{
    QVERIFY(image(path("drive/a.png"), 20, 10));
    QVERIFY(image(path("drive/b.jpg"), 20, 10));
    Grid fixture(path("drive"), m_manager);
    FileDialogGridViewModel &grid = fixture.grid;
    QVERIFY(grid.roleNames().contains(FileDialogGridViewModel::RolePreviewSource));
    QCOMPARE(grid.roleNames().value(Roles::RoleItemName), QByteArray("modelData_ItemName"));
    grid.setPreviewEnabled(true);
    QElapsedTimer clock;
    clock.start();
    // A burst of scroll updates: one application, a rest after the last one.
    grid.setVisibleRange(0, 0);
    grid.setVisibleRange(0, 1);
    // Placed after the range calls, the spy still catches the change, because nothing is applied
    // before the event loop runs.
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    QTRY_COMPARE(grid.activeRows(), QSet<int>({0, 1}));
    // The 5 ms allow for a timer that fires slightly early. The clock started before the first
    // call, so the measured time covers the whole delay.
    QVERIFY2(clock.elapsed() >= FileDialogGridViewModel::RangeDelayMs - 5,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(FileDialogGridViewModel::RangeDelayMs, 80);
    // The roles are pinned by number, so moving them in the enumeration makes this fail even if
    // their names stay.
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>({357, 358, 359}));
    QTRY_VERIFY(!grid.index(0, 0)
                         .data(FileDialogGridViewModel::RolePreviewSource)
                         .toString()
                         .isEmpty());
    QVERIFY(grid.index(0, 0)
                    .data(FileDialogGridViewModel::RolePreviewSource)
                    .toString()
                    .startsWith("image://FileDialogPreviewImageProvider/"));
    QVERIFY(grid.index(0, 0).data(FileDialogGridViewModel::RolePreviewVisible).toBool());
    QVERIFY(!grid.index(0, 0).data(FileDialogGridViewModel::RolePreviewBlocked).toBool());
}

void TestFileDialogModels::gridRangeTakesSixItemsOfMargin()
{
    // 100 rows: the folders f00 to f09, then images and text files in turn.
    for (int i = 0; i < 10; ++i)
        QVERIFY(QDir().mkpath(path(QString("drive/f%1").arg(i, 2, 10, QChar('0')))));
    for (int i = 10; i < 100; ++i) {
        const QString name = QString("drive/g%1").arg(i, 2, 10, QChar('0'));
        QVERIFY(i % 2 ? touch(path(name + ".txt")) : image(path(name + ".png"), 4, 4));
    }
    Grid fixture(path("drive"), m_manager);
    QCOMPARE(fixture.source.count(), 100);
    FileDialogGridViewModel &grid = fixture.grid;
    grid.setPreviewEnabled(true);
    grid.setVisibleRange(10, 19);
    QTRY_VERIFY(!grid.activeRows().isEmpty());
    QSet<int> expected;
    // The visible rows 10 to 19 with six more on each side give 4 to 25. Of these just the images
    // become active: 10, 12 and so on up to 24.
    for (int row = 4; row <= 25; ++row) {
        if (row >= 10 && row % 2 == 0)
            expected.insert(row);
    }
    QCOMPARE(grid.activeRows(), expected);
    // Rows 4 and 9 are folders and row 11 a text file, all inside the range; row 26 is an image
    // just outside it.
    for (int row : {4, 9, 11, 26}) {
        QCOMPARE(grid.index(row, 0).data(FileDialogGridViewModel::RolePreviewSource).toString(),
                 QString());
        QVERIFY(!grid.index(row, 0).data(FileDialogGridViewModel::RolePreviewVisible).toBool());
    }
}

void TestFileDialogModels::gridEmptyRangeClearsActiveRows()
{
    QVERIFY(image(path("drive/a.png"), 20, 10));
    Grid fixture(path("drive"), m_manager);
    FileDialogGridViewModel &grid = fixture.grid;
    grid.setPreviewEnabled(true);
    grid.setVisibleRange(0, 0);
    QTRY_COMPARE(grid.activeRows(), QSet<int>{0});
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    // An empty range is waited for like any other. When it applies, the rows that were active must
    // be announced as changed, or the view would keep their old sources.
    grid.setVisibleRange(-1, -1);
    QTRY_VERIFY(grid.activeRows().isEmpty());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(grid.index(0, 0).data(FileDialogGridViewModel::RolePreviewSource).toString(),
             QString());
}

void TestFileDialogModels::gridDisablingDropsSourcesAtOnce()
{
    QVERIFY(image(path("drive/a.png"), 20, 10));
    Grid fixture(path("drive"), m_manager);
    FileDialogGridViewModel &grid = fixture.grid;
    // The range is given while previews are still off and has to take effect once they are
    // enabled.
    grid.setVisibleRange(0, 0);
    grid.setPreviewEnabled(true);
    QTRY_VERIFY(!grid.index(0, 0)
                         .data(FileDialogGridViewModel::RolePreviewSource)
                         .toString()
                         .isEmpty());
    QSignalSpy enabled(&grid, &FileDialogGridViewModel::previewEnabledChanged);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    // Unlike a change of range, this does not wait for the delay: the signal, the empty source and
    // the empty set are checked before any event is processed.
    grid.setPreviewEnabled(false);
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(grid.index(0, 0).data(FileDialogGridViewModel::RolePreviewSource).toString(),
             QString());
    QVERIFY(grid.activeRows().isEmpty());
}

void TestFileDialogModels::gridTooLargeImageIsBlocked()
{
    // One pixel over the limit on one side is enough to block the image, even though its two rows
    // make it tiny in area.
    QVERIFY(image(path("drive/huge.png"), FileDialogPreviewManager::MaxSide + 1, 2));
    Grid fixture(path("drive"), m_manager);
    FileDialogGridViewModel &grid = fixture.grid;
    grid.setPreviewEnabled(true);
    grid.setVisibleRange(0, 0);
    QTRY_VERIFY(grid.index(0, 0).data(FileDialogGridViewModel::RolePreviewBlocked).toBool());
    QCOMPARE(grid.index(0, 0).data(FileDialogGridViewModel::RolePreviewSource).toString(),
             QString());
}

void TestFileDialogModels::paneWaitsBeforeLoading()
{
    QVERIFY(image(path("drive/photo.jpg"), 64, 48));
    FileDialogListPreviewState pane;
    pane.setPreviewManager(&m_manager);
    pane.setPreviewEnabled(true);
    QElapsedTimer clock;
    clock.start();
    // Selecting starts the delay but shows nothing yet, so the status and the source are still
    // empty right after it.
    pane.setSelectedPath(path("drive/photo.jpg"));
    QCOMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewEmpty));
    QCOMPARE(pane.previewSource(), QString());
    // Size and resolution as soon as the metadata is there, before the preview starts.
    QTRY_COMPARE(pane.previewResolution(), QString("64 x 48"));
    QVERIFY(!pane.previewFileSize().isEmpty());
    QTRY_VERIFY(!pane.activePreviewPath().isEmpty());
    QVERIFY2(clock.elapsed() >= FileDialogListPreviewState::ActivationDelayMs - 5,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(FileDialogListPreviewState::ActivationDelayMs, 180);
    QCOMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewLoading));
    QVERIFY(pane.previewSource().startsWith("image://FileDialogPreviewImageProvider/"));
    // A quick run through the list starts nothing for the files passed over.
    pane.setSelectedPath(path("drive/other.jpg"));
    // The new selection drops the active path at once, and its own preview has to wait for the
    // full delay again.
    QVERIFY(pane.activePreviewPath().isEmpty());
    QCOMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewEmpty));
}

void TestFileDialogModels::paneStatusOfNonImages_data()
{
    QTest::addColumn<QString>("relative");
    // The folder carries an image suffix, so the name alone must not make it a preview candidate.
    QTest::newRow("folder") << "drive/folder.png";
    QTest::newRow("text file") << "drive/notes.txt";
    QTest::newRow("nothing") << "";
}

void TestFileDialogModels::paneStatusOfNonImages()
{
    QFETCH(QString, relative);
    QVERIFY(QDir().mkpath(path("drive/folder.png")));
    QVERIFY(touch(path("drive/notes.txt")));
    FileDialogListPreviewState pane;
    pane.setPreviewManager(&m_manager);
    pane.setPreviewEnabled(true);
    // An empty row must pass an empty path, because path("") would give the temporary folder
    // itself.
    pane.setSelectedPath(relative.isEmpty() ? QString() : path(relative));
    // Waits past the activation delay, so that a preview wrongly started for these paths would
    // show up below.
    QTest::qWait(FileDialogListPreviewState::ActivationDelayMs + 40);
    QCOMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewEmpty));
    QCOMPARE(pane.previewFileSize(), QString());
    QCOMPARE(pane.previewResolution(), QString());
    QCOMPARE(pane.previewSource(), QString());
}

void TestFileDialogModels::paneTooLargeAtOnceFromMetadata()
{
    QVERIFY(image(path("drive/huge.png"), FileDialogPreviewManager::MaxSide + 1, 2));
    FileDialogListPreviewState pane;
    pane.setPreviewManager(&m_manager);
    pane.setPreviewEnabled(true);
    // The metadata read before the selection, so that its arrival does not race the delay.
    QSignalSpy metadata(&m_manager, &FileDialogPreviewManager::metadataChanged);
    m_manager.requestMetadata(path("drive/huge.png"));
    QTRY_VERIFY(!metadata.isEmpty());
    pane.setSelectedPath(path("drive/huge.png"));
    // Known from the metadata at once, before the preview would have started.
    QCOMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewTooLarge));
    QVERIFY(pane.activePreviewPath().isEmpty());
    // Metadata arriving after the selection tells the pane.
    pane.clear();
    QSignalSpy changed(&pane, &FileDialogListPreviewState::previewChanged);
    pane.setSelectedPath(path("drive/huge.png"));
    QTRY_COMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewTooLarge));
    QVERIFY(changed.count() >= 2);
    // Once the delay has run out, the activation must not replace the too-large status or set a
    // source.
    QTest::qWait(FileDialogListPreviewState::ActivationDelayMs + 40);
    QCOMPARE(pane.previewStatus(), int(FileDialogPreviewManager::PreviewTooLarge));
    QCOMPARE(pane.previewSource(), QString());
}

void TestFileDialogModels::paneClear()
{
    QVERIFY(image(path("drive/photo.jpg"), 8, 8));
    FileDialogListPreviewState pane;
    pane.setPreviewManager(&m_manager);
    pane.setPreviewEnabled(true);
    pane.setSelectedPath(path("drive/photo.jpg"));
    QSignalSpy selected(&pane, &FileDialogListPreviewState::selectedPathChanged);
    // Clearing before the delay ends has to cancel the waiting preview. The wait below would
    // otherwise see an active path.
    pane.clear();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QString());
    QTest::qWait(FileDialogListPreviewState::ActivationDelayMs + 40);
    QVERIFY(pane.activePreviewPath().isEmpty());
    // With nothing selected, a second clear changes nothing and must not signal again.
    pane.clear();
    QCOMPARE(selected.count(), 1);
}

QTEST_MAIN(TestFileDialogModels)
#include "tst_filedialogmodels.moc"
