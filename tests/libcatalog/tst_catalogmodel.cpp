/*
 * Builds catalogs in memory, without reading XML, and checks the tree, the lookups and the profile
 * switching. Tests fill the item table through newCatalog(), may choose a profile, and then call
 * setStatus(StatusValid), the step that links children to parents, fills the code lookup and gives
 * items their way back to the catalog. Before that step, or after StatusFailed, the items lie
 * unconnected in the table. Later tests change the profile of a finished catalog, also from
 * several threads, and the last ones cover the status values and the list entries.
 */
#include "testsupport/logcapture.h"

#include "catalogfixture.h"
#include "libcatalog/catalog.h"
#include "libcatalog/catalogitem.h"
#include "libcatalog/cataloglistitem.h"

#include <QTemporaryFile>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace Tavrin::Catalogs;

namespace {

// The caption is derived from the id because orphanItem() compares the exact text printed for an
// item. An empty parentId puts the item directly below the root.
QSharedPointer<CatalogItem> makeItem(const QString &id, const QString &parentId,
                                     const QString &code, int sortOrder = 0)
{
    QSharedPointer<CatalogItem> item(new CatalogItem);
    item->setId(id);
    item->setParentId(parentId);
    item->setCode(code);
    item->setCaption(QStringLiteral("Caption of ") + id);
    item->setSortOrder(sortOrder);
    return item;
}

CatalogInputField makeField(const QString &column, int sortOrder)
{
    CatalogInputField field;
    field.setBoundColumn(column);
    field.setSortOrder(sortOrder);
    return field;
}

// Reduces the fields to their column names, in the order given, so one comparison covers content
// and order together.
QStringList columnsOf(const QList<CatalogInputField> &fields)
{
    QStringList columns;
    for (const CatalogInputField &field : fields)
        columns.append(field.boundColumn());
    return columns;
}

// A catalog as the loader leaves it before its status is set: root item plus the given items.
CatalogSptr newCatalog(const QList<QSharedPointer<CatalogItem>> &items)
{
    CatalogSptr catalog(new Catalog(QStringLiteral("cat-1")));
    // The root has to be in the table under the empty id. Items with an empty parent id find their
    // parent by that key, just like items further down.
    catalog->getCatalogItems().insert(QString(), QSharedPointer<CatalogItem>(new CatalogItem));
    for (const auto &item : items)
        catalog->getCatalogItems().insert(item->id(), item);
    return catalog;
}

// What the code writes to standard output while it runs.
template<typename Function>
QString captureStdout(Function function)
{
    // Text still waiting in the stdio buffer would otherwise end up in the temporary file and be
    // taken for output of the function.
    fflush(stdout);
    QTemporaryFile file;
    if (!file.open())
        return QString();
    // Keeps a second descriptor for the real standard output, as dup2() below closes the first
    // one. Without it there would be no way back.
    const int saved = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
    function();
    // Has to come before the descriptor is put back, or buffered output would go to the real
    // standard output and be missing from the result.
    fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // The redirected writes moved the file position to the end, so reading has to start again from
    // the front.
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestCatalogModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyCatalog();
    void treeFromParentIds();
    void orphanItem();
    void parentRingsAreCut_data();
    void parentRingsAreCut();
    void parentAndChildShareCode_data();
    void parentAndChildShareCode();
    void unrelatedItemsShareCode();
    void unknownLookups();
    void childOrder();
    void orderedWhileBuilt();
    void fieldsFollowProfile();
    void fieldsOfItemOutsideCatalog();
    void profileSwitchReachesEveryHolder();
    void concurrentReaders();
    void continuousDefectCodes();
    void status_data();
    void status();
    void listItem_data();
    void listItem();
};

void TestCatalogModel::emptyCatalog()
{
    CatalogSptr catalog = newCatalog({});
    catalog->setStatus(Catalog::StatusValid);
    QVERIFY(catalog->IsValid());
    // Linking adds nothing to the table: the root put there by newCatalog() is still the one
    // entry.
    QCOMPARE(catalog->getCatalogItems().size(), 1);
    const auto root = catalog->getItemById(QString());
    QVERIFY(root);
    QCOMPARE(catalog->getItem(QString()), root);
    QVERIFY(root->getChildItems().isEmpty());
    QCOMPARE(root->catalog(), catalog.data());
}

void TestCatalogModel::treeFromParentIds()
{
    CatalogSptr catalog = newCatalog(
            {makeItem("C1", "", ""), makeItem("B1", "C1", "BAB"), makeItem("E1", "B1", "BABA")});
    catalog->setStatus(Catalog::StatusValid);
    const auto root = catalog->getItemById(QString());
    QCOMPARE(idsOf(root->getChildItems()), QStringList{"C1"});
    QCOMPARE(idsOf(catalog->getItemById("C1")->getChildItems()), QStringList{"B1"});
    QCOMPARE(idsOf(catalog->getItemById("B1")->getChildItems()), QStringList{"E1"});
    QCOMPARE(catalog->getItem("BABA")->id(), QStringLiteral("E1"));
    // C1 has an empty code as well, but it does not displace the root. The empty code leads to the
    // root whatever code classes the catalog holds.
    QCOMPARE(catalog->getItem(QString()), root); // the root holds the empty code
    QVERIFY(!catalog->getItem("C1")); // a code class has no code
}

// An item whose parent does not exist is reported on standard output and stays in the catalog. It
// can be found by id and by code, but it is in nobody's child list, so a walk down from the root
// does not meet it.
void TestCatalogModel::orphanItem()
{
    CatalogSptr catalog = newCatalog({makeItem("C1", "", ""), makeItem("X", "gone", "XX")});
    const QString out = captureStdout([&] { catalog->setStatus(Catalog::StatusValid); });
    QCOMPARE(out, QStringLiteral("Parent of item: Caption of X not found!\nItem id: X\n"
                                 "Catalog id: cat-1\n"));
    QVERIFY(catalog->getItemById("X"));
    QCOMPARE(catalog->getItem("XX"), catalog->getItemById("X"));
    for (const auto &item : catalog->getCatalogItems())
        QVERIFY(!item->getChildItems().contains(catalog->getItemById("X")));
}

void TestCatalogModel::parentRingsAreCut_data()
{
    // Items as "id>parent"; each ring is cut at its smallest id, whose code the log names.
    QTest::addColumn<QStringList>("links");
    // Must be listed in sorted order, since the test sorts the logged codes before comparing them.
    QTest::addColumn<QStringList>("cutAt");
    QTest::newRow("itself") << QStringList{"C1>", "A>A"} << QStringList{"A"};
    QTest::newRow("two") << QStringList{"B>A", "A>B"} << QStringList{"A"};
    // D, E and F form the ring. T merely hangs on to it, and K and L are an ordinary branch, so
    // one cut at D is enough and the other links stay.
    QTest::newRow("three with a tail")
            << QStringList{"T>D", "D>E", "E>F", "F>D", "K>", "L>K"} << QStringList{"D"};
    QTest::newRow("two rings") << QStringList{"X>Y", "Y>X", "P>Q", "Q>R", "R>P"}
                               << QStringList{"P", "X"};
}

void TestCatalogModel::parentRingsAreCut()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, cutAt);
    QList<QSharedPointer<CatalogItem>> items;
    for (const QString &link : qAsConst(links)) {
        const QStringList ends = link.split('>');
        items.append(makeItem(ends.at(0), ends.at(1), QStringLiteral("code-") + ends.at(0)));
    }
    CatalogSptr catalog = newCatalog(items);
    LogCapture log;
    // The captured text is dropped here. The log is what counts, and its capture has to exist
    // before the status is set.
    captureStdout([&] { catalog->setStatus(Catalog::StatusValid); });

    QStringList logged;
    // Takes the text between the first and second quotation mark of the message, which is the
    // code. Rewording the message with another quoted part in front would break this.
    for (const QString &line : log.texts("[Log][error  ]", "Catalog"))
        logged.append(line.section('"', 1, 1));
    logged.sort();
    QStringList codes;
    for (const QString &id : qAsConst(cutAt))
        codes.append(QStringLiteral("code-") + id);
    QCOMPARE(logged, codes);
    // Every walk up ends, and only the cut items lost their place in the tree.
    for (const auto &item : qAsConst(items)) {
        // The step limit keeps the test from hanging if a ring is left: the count then reaches
        // items.size() + 1 and the check fails. For T in the third case the walk goes to D, whose
        // parent is now empty, and ends after one step.
        int steps = 0;
        for (QString id = item->parentId(); !id.isEmpty() && steps <= items.size(); ++steps)
            id = catalog->getItemById(id)->parentId();
        QVERIFY2(steps <= items.size(), qPrintable(item->id()));
        const QList<QSharedPointer<CatalogItem>> &siblings =
                catalog->getItemById(item->parentId())->getChildItems();
        // A cut item has an empty parent id, so the list examined is that of the root. It is not
        // in there either: cutting does not move the item to the top level.
        QCOMPARE(siblings.contains(item), !cutAt.contains(item->id()));
        QCOMPARE(catalog->getItem(item->code()), item);
    }
    for (const QString &id : qAsConst(cutAt))
        QVERIFY(catalog->getItemById(id)->parentId().isEmpty());
}

void TestCatalogModel::parentAndChildShareCode_data()
{
    QTest::addColumn<bool>("childFirst");
    QTest::addColumn<int>("distractors");
    // The additional items change the size and the walking order of the hash table. With both
    // insertion orders that makes eight cases, so a result that depends on luck is likely to show.
    for (int distractors : {0, 3, 17, 40}) {
        QTest::addRow("parent first, %d others", distractors) << false << distractors;
        QTest::addRow("child first, %d others", distractors) << true << distractors;
    }
}

// The code leads to the child whatever order the id table is walked in.
void TestCatalogModel::parentAndChildShareCode()
{
    QFETCH(bool, childFirst);
    QFETCH(int, distractors);
    QList<QSharedPointer<CatalogItem>> items;
    for (int i = 0; i < distractors; ++i)
        items.append(makeItem(QStringLiteral("D%1").arg(i), "", QStringLiteral("D%1").arg(i)));
    const auto parent = makeItem("P", "", "BAB");
    const auto child = makeItem("K", "P", "BAB");
    if (childFirst)
        items << child << parent;
    else
        items << parent << child;
    CatalogSptr catalog = newCatalog(items);
    catalog->setStatus(Catalog::StatusValid);
    QCOMPARE(catalog->getItem("BAB"), child);
}

// Without a parent and child relation there is no rule as to which item the code leads to, so
// either is accepted. Both must remain reachable by id.
void TestCatalogModel::unrelatedItemsShareCode()
{
    const auto a = makeItem("A", "", "SAME");
    const auto b = makeItem("B", "", "SAME");
    CatalogSptr catalog = newCatalog({a, b});
    catalog->setStatus(Catalog::StatusValid);
    const auto found = catalog->getItem("SAME");
    QVERIFY(found == a || found == b);
    QCOMPARE(catalog->getItemById("A"), a);
    QCOMPARE(catalog->getItemById("B"), b);
}

void TestCatalogModel::unknownLookups()
{
    CatalogSptr catalog = newCatalog({makeItem("A", "", "AA")});
    catalog->setStatus(Catalog::StatusValid);
    const int before = catalog->getCatalogItems().size();
    QVERIFY(!catalog->getItemById("nope"));
    QVERIFY(!catalog->getItem("nope"));
    QVERIFY(!catalog->getItemById("a")); // exact, case-sensitive
    QVERIFY(!catalog->getItemById(" A"));
    // A failed lookup must not leave an empty entry behind, as operator[] on a non-const QHash
    // would.
    QCOMPARE(catalog->getCatalogItems().size(), before);
}

// The children are put in order by the first request. c0 has the lowest sort order but is added
// after that and stays at the end, so children should be added before the list is first read.
void TestCatalogModel::childOrder()
{
    CatalogItem parent;
    parent.addChildItem(makeItem("c3", "", "", 3));
    parent.addChildItem(makeItem("c1", "", "", 1));
    parent.addChildItem(makeItem("c2", "", "", 2));
    QCOMPARE(idsOf(parent.getChildItems()), (QStringList{"c1", "c2", "c3"}));
    parent.addChildItem(makeItem("c0", "", "", 0));
    QCOMPARE(idsOf(parent.getChildItems()), (QStringList{"c1", "c2", "c3", "c0"}));
}

void TestCatalogModel::orderedWhileBuilt()
{
    const auto parent = makeItem("P", "", "");
    parent->addField("A", makeField("third", 3));
    parent->addField("A", makeField("first", 1));
    parent->addField("A", makeField("second", 2));
    CatalogSptr catalog = newCatalog({parent, makeItem("k2", "P", "", 2),
                                      makeItem("k1", "P", "", 1), makeItem("k3", "P", "", 3)});
    catalog->setProfile("A");
    catalog->setStatus(Catalog::StatusValid);
    // Already in order before anyone asks, and asking changes nothing.
    const QList<QSharedPointer<CatalogItem>> &children = parent->getChildItems();
    QCOMPARE(idsOf(children), (QStringList{"k1", "k2", "k3"}));
    QCOMPARE(columnsOf(parent->getFields()), (QStringList{"first", "second", "third"}));
    // Compares addresses: the same list is handed out again and not a new copy, so a reference
    // obtained earlier stays usable.
    QCOMPARE(&parent->getChildItems(), &children);
}

// Fields are filed under a profile name, and the catalog's current profile picks the set, also
// when it changes after linking. An unknown profile gives no fields. The empty name is a profile
// of its own and no fallback, or P9 would have returned "none".
void TestCatalogModel::fieldsFollowProfile()
{
    const auto item = makeItem("B", "", "B");
    item->addField("P1", makeField("one", 1));
    item->addField("P2", makeField("two-b", 2));
    item->addField("P2", makeField("two-a", 1));
    item->addField(QString(), makeField("none", 1));
    CatalogSptr catalog = newCatalog({item});
    catalog->setProfile("P1");
    catalog->setStatus(Catalog::StatusValid);
    QCOMPARE(catalog->profile(), QStringLiteral("P1"));
    QCOMPARE(columnsOf(item->getFields()), QStringList{"one"});
    catalog->setProfile("P2");
    QCOMPARE(columnsOf(item->getFields()), (QStringList{"two-a", "two-b"}));
    catalog->setProfile("P9");
    QVERIFY(item->getFields().isEmpty());
    catalog->setProfile(QString());
    QCOMPARE(columnsOf(item->getFields()), QStringList{"none"});
}

// An item learns the current profile from its catalog. Without that link it returns no fields,
// even though one is filed under the empty profile name.
void TestCatalogModel::fieldsOfItemOutsideCatalog()
{
    CatalogItem item;
    item.addField(QString(), makeField("x", 1));
    QVERIFY(item.getFields().isEmpty());

    // A catalog whose file could not be read builds no relations: no back pointers.
    const auto inFailed = makeItem("B", "", "");
    inFailed->addField(QString(), makeField("x", 1));
    CatalogSptr failed = newCatalog({inFailed});
    failed->setStatus(Catalog::StatusFailed);
    QVERIFY(inFailed->getFields().isEmpty());
    // The root is in the table, but the code lookup has not been filled, so not even the empty
    // code finds it.
    QVERIFY(!failed->getItem(QString()));
}

// The holders share one catalog: a switch made on any thread is what every holder reads.
void TestCatalogModel::profileSwitchReachesEveryHolder()
{
    const auto item = makeItem("B", "", "B");
    item->addField("P1", makeField("one", 1));
    item->addField("P2", makeField("two", 1));
    CatalogSptr catalog = newCatalog({item});
    catalog->setProfile("P1");
    catalog->setStatus(Catalog::StatusValid);
    // Copies the pointer and not the catalog, so both names refer to the same object.
    const CatalogSptr otherHolder = catalog;

    QThread *thread = QThread::create([&] { catalog->setProfile("P2"); });
    thread->start();
    // The switch must be finished before the checks below read the profile, and the thread has to
    // be at its end before it is deleted.
    QVERIFY(thread->wait(10000));
    delete thread;

    QCOMPARE(otherHolder->profile(), QStringLiteral("P2"));
    QCOMPARE(columnsOf(item->getFields()), QStringList{"two"});
    QCOMPARE(otherHolder->getContinousDefectCodes(), catalog->getContinousDefectCodes());
}

void TestCatalogModel::concurrentReaders()
{
    const auto parent = makeItem("P", "", "");
    QList<QSharedPointer<CatalogItem>> items{parent};
    for (int i = 0; i < 200; ++i) {
        // 37, 13 and 7 share no factor with 200, so the sort orders run through 0 to 199 without
        // repeats but out of sequence: 0, 37, 74 and so on. The lists are thus in order only if
        // they were really sorted.
        items.append(makeItem(QStringLiteral("k%1").arg(i), "P", "", (i * 37) % 200));
        parent->addField("P1", makeField(QStringLiteral("a%1").arg(i), (i * 13) % 200));
        parent->addField("P2", makeField(QStringLiteral("b%1").arg(i), (i * 7) % 200));
    }
    CatalogSptr catalog = newCatalog(items);
    catalog->setProfile("P1");
    catalog->setStatus(Catalog::StatusValid);

    const auto work = [&](int n) {
        for (int round = 0; round < 50; ++round) {
            // Switches from every thread at once: each read sees one whole profile.
            catalog->setProfile((n + round) % 2 ? QStringLiteral("P2") : QStringLiteral("P1"));
            const auto &children = parent->getChildItems();
            for (int i = 1; i < children.size(); ++i) {
                if (children.at(i - 1)->sortOrder() > children.at(i)->sortOrder())
                    return false;
            }
            // Another thread may have switched the profile since the call above, so either set is
            // right. It has to be one complete set of 200, sorted, with a single first letter: "a"
            // for P1, "b" for P2. A mixture would mean that a reader saw half a switch.
            const QList<CatalogInputField> fields = parent->getFields();
            if (fields.size() != 200)
                return false;
            const QChar letter = fields.first().boundColumn().at(0);
            if (letter != 'a' && letter != 'b')
                return false;
            for (int i = 1; i < fields.size(); ++i) {
                if (fields.at(i - 1).sortOrder() > fields.at(i).sortOrder()
                    || fields.at(i).boundColumn().at(0) != letter)
                    return false;
            }
        }
        return true;
    };
    // A pool of its own gives eight threads even on a machine with fewer cores. It is declared
    // after the data the tasks use, and its destructor waits for them, so an early return from a
    // failed check does not pull that data away.
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QList<QFuture<bool>> futures;
    for (int n = 0; n < 8; ++n)
        futures.append(QtConcurrent::run(&pool, work, n));
    // The tasks report by return value, because QVERIFY returns without a value and so cannot be
    // used inside a function that returns bool.
    for (QFuture<bool> &future : futures)
        QVERIFY(future.result());
}

// The code pairs are kept per profile and follow the current one. A second call for the same
// profile replaces the earlier pairs and does not add to them, and a profile without pairs gives
// an empty hash.
void TestCatalogModel::continuousDefectCodes()
{
    CatalogSptr catalog = newCatalog({});
    catalog->setContinousDefectCodes("P1", {{"BBA", "BBB"}});
    catalog->setContinousDefectCodes("P2", {{"X", "Y"}});
    catalog->setContinousDefectCodes("P2", {{"X2", "Y2"}}); // replaces
    catalog->setProfile("P1");
    catalog->setStatus(Catalog::StatusValid);
    QCOMPARE(catalog->getContinousDefectCodes(), (QHash<QString, QString>{{"BBA", "BBB"}}));
    catalog->setProfile("P2");
    QCOMPARE(catalog->getContinousDefectCodes(), (QHash<QString, QString>{{"X2", "Y2"}}));
    catalog->setProfile("P3");
    QVERIFY(catalog->getContinousDefectCodes().isEmpty());
}

void TestCatalogModel::status_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("valid");
    QTest::newRow("not loaded") << int(Catalog::StatusNotLoaded) << false;
    QTest::newRow("valid") << int(Catalog::StatusValid) << true;
    QTest::newRow("failed") << int(Catalog::StatusFailed) << false;
}

// A new catalog starts as not loaded, and StatusValid alone makes it valid. The status travels
// through the test data as a plain int, so the enum needs no registration with Qt's type system.
void TestCatalogModel::status()
{
    QFETCH(int, status);
    QFETCH(bool, valid);
    Catalog catalog("id");
    QCOMPARE(catalog.status(), Catalog::StatusNotLoaded);
    catalog.setStatus(Catalog::CatalogStatus(status));
    QCOMPARE(int(catalog.status()), status);
    QCOMPARE(catalog.IsValid(), valid);
}

void TestCatalogModel::listItem_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("blank");
    QTest::newRow("plain key") << "K1" << false;
    QTest::newRow("empty key") << "" << true;
    QTest::newRow("blank key") << "  \t" << true;
}

// A blank key is reported as an error but does not stop the entry from being created: its key,
// text and value are kept as given, and the debug message is written as well.
void TestCatalogModel::listItem()
{
    QFETCH(QString, key);
    QFETCH(bool, blank);
    LogCapture log;
    const CatalogListItem item(key, "Text", "Val", "@P");
    QCOMPARE(item.key(), QVariant(key));
    QCOMPARE(item.text(), QStringLiteral("Text"));
    QCOMPARE(item.value(), QStringLiteral("Val"));
    QCOMPARE(item.placeHolder(), QStringLiteral("@P"));
    QCOMPARE(log.texts("[Log][debug  ]", "CatalogListItem"),
             QStringList{"Catalog item created key:" + key + " value:Val"});
    QCOMPARE(log.texts("[Log][error  ]", "CatalogListItem"),
             blank ? QStringList{"Catalog item created with empty key!"} : QStringList());

    // An input field keeps each entry's placeholder for its readers.
    CatalogInputField field;
    field.setCatalogItemList({item, CatalogListItem("K2", "T2", "V2", QString())});
    QVERIFY(field.hasList());
    QCOMPARE(field.itemList().size(), 2);
    QCOMPARE(field.itemList().at(1).key(), QVariant("K2"));
    QCOMPARE(field.placeHolderAt(0), QStringLiteral("@P"));
    QCOMPARE(field.catalogItemList().at(0).placeHolder(), QStringLiteral("@P"));
    // With two entries the indexes are 0 and 1. Index 2 lies past the end and gives an empty
    // placeholder, so callers need no range check of their own for it.
    QVERIFY(field.placeHolderAt(2).isEmpty());
}

QTEST_GUILESS_MAIN(TestCatalogModel)
#include "tst_catalogmodel.moc"
