// Saves on a full disk: each is refused with the system's reason, and the file that was
// there stays whole. Run by on_a_small_disk.sh, which gives it a small disk of its own.

#include <QFile>
#include <QProcess>
#include <functional>

#include "engine/error.h"
#include "window_fixture.h"

// Both tests put a good file on the disk, fill the rest of the disk, save over that file and then
// check the error text and that the old bytes are still there. The table-driven one calls the
// window's savers directly and catches what they throw; the other runs the command-line program
// and reads its exit code and streams. init() deletes the filler before each test and each row, so
// there is room again for the next old file. Without the environment variable the whole class is
// skipped.
class TestFullDisk : public WindowFixture {
  Q_OBJECT

 private:
  QString disk = qEnvironmentVariable("VELMORA_SMALL_DISK");

  // Fills the disk to its last byte.
  void FillDisk() {
    QFile filler(disk + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(64 * 1024, 'x');
    // QFile buffers writes, so a block counts as stored only once flush() has succeeded too; a
    // short write or a failed flush ends the loop.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }

 private slots:
  void initTestCase() {
    if (disk.isEmpty()) QSKIP("needs VELMORA_SMALL_DISK, a folder on a small file system of its own");
  }
  void init() {
    OpenWindow();
    QFile::remove(disk + "/filler");
  }

  void aSaveOnAFullDiskSaysWhyAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<void(MainWindow&, const QString&)>>("save");
    // The savers take the window as an argument because this table is built before init() has
    // opened the window its row will use.
    QTest::newRow("workspace") << "square.velmora"
                               << std::function([](MainWindow& window, const QString& path) { window.SaveWorkspace(path); });
    QTest::newRow("square as TSV") << "square.tsv"
                                   << std::function([](MainWindow& window, const QString& path) { window.Module<SquareExportModule>().ExportSquare(path); });
    QTest::newRow("square as PDF") << "square.pdf"
                                   << std::function([](MainWindow& window, const QString& path) { window.Module<SquareExportModule>().SaveSquarePdf(path); });
    QTest::newRow("wheel as PNG") << "wheel.png"
                                  << std::function([](MainWindow& window, const QString& path) { window.Module<WheelModule>().SaveWheel(path); });
    QTest::newRow("wheel as PDF") << "wheel.pdf"
                                  << std::function([](MainWindow& window, const QString& path) { window.Module<WheelModule>().SaveWheel(path); });
  }
  void aSaveOnAFullDiskSaysWhyAndKeepsTheOldFile() {
    QFETCH(QString, name);
    QFETCH(std::function<void(MainWindow&, const QString&)>, save);
    const QString path = disk + "/" + name;
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    // Closing writes the buffered text out, which must happen while there is still room, so before
    // FillDisk().
    old.close();
    FillDisk();
    try {
      save(*form, path);
      QFAIL("a save on a full disk succeeded");
    } catch (const velmora::Error& error) {
      QCOMPARE(QString(error.what()), QString("Cannot save \"%1\": No space left on device").arg(path));
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old file"));
  }

  void theCommandLinesWheelOnAFullDiskKeepsTheOldPicture() {
    const QString path = disk + "/cli.png";
    QProcess cli;
    cli.start(VELMORA_CLI, {"wheel", "37", "--png", path, "--pixels", "200"});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    QFile picture(path);
    QVERIFY(picture.open(QIODevice::ReadOnly));
    const QByteArray before = picture.readAll();
    picture.close();
    FillDisk();
    // Asking for 1200 pixels instead of 200 makes a picture that differs from the first, so a save
    // that went through would show up in the byte comparison.
    cli.start(VELMORA_CLI, {"wheel", "37", "--png", path, "--pixels", "1200"});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 1);
    QCOMPARE(cli.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString(cli.readAllStandardError()), QString("Cannot save \"%1\": No space left on device.\n").arg(path));
    QVERIFY(picture.open(QIODevice::ReadOnly));
    QCOMPARE(picture.readAll(), before);
  }
};

QTEST_MAIN(TestFullDisk)
#include "tst_full_disk.moc"
