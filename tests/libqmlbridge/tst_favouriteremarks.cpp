/*
 * Checks the favourite remarks on their way from the file through the model and its filter proxy
 * and back to the file. The file is a plain run of QString values in QDataStream form, without a
 * count in front. Each test starts from the same two remarks, and saved files are read back by a
 * separate Python script, so that an error shared by the model's reading and writing would still
 * show. Edits change the model alone until it is saved. The column model and its proxy get a
 * shorter check of the same kind.
 */
#include "libqmlbridge/remarksautocompletemodel.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::QmlWrapper::RemarkFilterProxyModel;
using Tavrin::QmlWrapper::RemarksAutocompleteModel;

namespace {

// Gives an empty list when the script prints nothing, because splitting an empty string would give
// one empty remark. A script that fails to run therefore also looks like an empty file. Trimming
// drops the last line break, which would otherwise add an empty entry.
QStringList readBack(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral(CORVANE_TEST_SOURCE_DIR "/readremarks.py"), path});
    reader.waitForFinished(10000);
    const QString out = QString::fromUtf8(reader.readAllStandardOutput());
    return out.isEmpty() ? QStringList() : out.trimmed().split(QLatin1Char('\n'));
}

// Reads through the model interface, so the same helper serves both filter proxies.
QStringList visible(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data(Qt::UserRole).toString());
    return texts;
}

} // namespace

class TestFavouriteRemarks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void filter_data();
    void filter();
    void confirmAddsOnce();
    void deleteAllFiltered();
    void damagedFileReadsWhatIsWhole();
    void failedWriteIsReported();
    void columns();

private:
    // Opening with WriteOnly truncates the file, so nothing of an earlier test's remarks remains.
    // The file is closed when it goes out of scope, before a model reads it.
    void writeRemarks(const QStringList &remarks)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        for (const QString &remark : remarks)
            stream << remark;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

void TestFavouriteRemarks::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath("favoriteRemarks.dat");
    writeRemarks({"Root intrusion", "root cap"});
}

void TestFavouriteRemarks::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("ROOT") << "ROOT" << QStringList{"Root intrusion", "root cap"};
    // Matches inside a word, as in "Root intrusion"; the row before it shows that case is ignored.
    QTest::newRow("int") << "int" << QStringList{"Root intrusion"};
    QTest::newRow("empty") << "" << QStringList{"Root intrusion", "root cap"};
    QTest::newRow("nothing") << "pipe" << QStringList();
}

void TestFavouriteRemarks::filter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    RemarksAutocompleteModel model;
    model.setFilePath(m_path);
    QSignalSpy loaded(&model, &RemarksAutocompleteModel::remarksLoaded);
    model.loadSavedRemarks();
    QCOMPARE(loaded.count(), 1);
    RemarkFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterString(text);
    QCOMPARE(visible(proxy), shown);
    QCOMPARE(model.roleNames().value(Qt::UserRole), QByteArray("modelData_Name"));
    // The role after Qt::UserRole gives the row number. With two remarks, index(2) is past the end
    // and yields an invalid value.
    QCOMPARE(model.data(model.index(1), Qt::UserRole + 1).toInt(), 1);
    QVERIFY(!model.data(model.index(2), Qt::UserRole).isValid());
}

void TestFavouriteRemarks::confirmAddsOnce()
{
    RemarksAutocompleteModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFilePath(m_path);
    model.loadSavedRemarks();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // A remark already in the list and an empty one are both ignored without any insert signal.
    // The new one is appended, so the first inserted row is 2, after rows 0 and 1.
    model.appendToRemarks("Root intrusion");
    model.appendToRemarks("");
    QCOMPARE(inserted.count(), 0);
    model.appendToRemarks("Crack at joint");
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QVERIFY(model.saveRemarks());
    QCOMPARE(readBack(m_path), (QStringList{"Root intrusion", "root cap", "Crack at joint"}));
}

void TestFavouriteRemarks::deleteAllFiltered()
{
    RemarksAutocompleteModel model;
    model.setFilePath(m_path);
    model.loadSavedRemarks();
    RemarkFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterString("cap");
    // The proxy passes the deletion on to its source model: the filter "cap" shows just "root
    // cap", and the other remark stays.
    proxy.deleteAllFilteredRemarks();
    QCOMPARE(model.remarks(), QStringList{"Root intrusion"});
    // Not saved yet: the file is as it was (a cancelled screen).
    QCOMPARE(readBack(m_path), (QStringList{"Root intrusion", "root cap"}));
    QVERIFY(model.saveRemarks());
    QCOMPARE(readBack(m_path), QStringList{"Root intrusion"});
    model.deleteRemark(0);
    // By now the list is empty, and a row out of range must be ignored.
    model.deleteRemark(5);
    QCOMPARE(model.rowCount(), 0);
}

void TestFavouriteRemarks::damagedFileReadsWhatIsWhole()
{
    QByteArray data;
    {
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream << QString("whole");
    }
    // A length far beyond the file: nothing of it is taken.
    data.append(QByteArray::fromHex("7ffffff0"));
    // The announced length is 2147483632 bytes, but just two follow. It is an even number, as a
    // length of UTF-16 text has to be, so the missing data is what ends the reading.
    data.append("xy");
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    RemarksAutocompleteModel model;
    model.setFilePath(m_path);
    model.loadSavedRemarks();
    QCOMPARE(model.remarks(), QStringList{"whole"});
}

void TestFavouriteRemarks::failedWriteIsReported()
{
    RemarksAutocompleteModel model;
    // A folder stands where the file would be written.
    const QString blocked = m_dir.filePath("blocked");
    // Opening a folder for writing fails even for root, which missing write permission would not
    // ensure.
    QVERIFY(QDir().mkpath(blocked + "/favoriteRemarks.dat"));
    model.setFilePath(blocked + "/favoriteRemarks.dat");
    model.appendToRemarks("kept");
    QSignalSpy failed(&model, &RemarksAutocompleteModel::remarksSaveFailed);
    QVERIFY(!model.saveRemarks());
    QCOMPARE(failed.count(), 1);
}

void TestFavouriteRemarks::columns()
{
    ColumnAutocompleteModel model;
    model.setColumnsList({"PRJ_Key", "SEC_Name"});
    ColumnFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterString("sec_name");
    QCOMPARE(visible(proxy), QStringList{"SEC_Name"});
    // The filter ignores case, while the check for a correct column demands the exact spelling.
    QVERIFY(!model.isCorrectColumn("sec_name"));
    QVERIFY(model.isCorrectColumn("SEC_Name"));
    QVERIFY(model.removeRow(0));
    // After the first removal one row is left, so row 1 is out of range and the call must return
    // false without changing the count.
    QVERIFY(!model.removeRows(1, 1));
    QCOMPARE(model.rowCount(), 1);
}

QTEST_MAIN(TestFavouriteRemarks)
#include "tst_favouriteremarks.moc"
