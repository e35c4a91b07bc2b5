// Taking the square out of the window: the clipboard gives the bytes velmora-cli prints
// for the same cells, files are written whole or not at all, and the shortcuts.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "cell_export.h"
#include "error.h"
#include "form1.h"
#include "form_actions.h"
#include "headless_form.h"
#include "window_test_main.h"

namespace {

// The cells that velmora-cli's engine holds after Start (and one Bonds press), as TSV.
std::string HeadlessTsv(velmora::CellBlock block, bool bonds = false) {
  velmora::HeadlessForm form;
  // Start fills the cells and has to run first, as Bonds works on what they hold.
  velmora::RunStart(form);
  if (bonds) velmora::RunBonds(form);
  return velmora::BlockAsTsv(form.Cells(), block);
}

std::string HeadlessBondsTsv(velmora::CellBlock block) { return HeadlessTsv(block, true); }

// Opened without text mode, so line ends come back as they were written and "\r\n" can be told
// from "\n". A file that cannot be opened reads as empty text.
QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Compares what the window copies or saves with the cells of a HeadlessForm put through the same
// steps, so that both ways out of the program must agree byte for byte.
class TestExport : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // A click sets one corner and a click with Shift stretches the selection to the other. Both
  // cells must be in view.
  void SelectBlock(GridCell from, GridCell to) {
    const auto centre = [this](GridCell cell) { return form->StringGrid1->Geometry().CellRect(cell).center(); };
    QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, {}, centre(from));
    QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(to));
  }

 private slots:
  void init() {
    form = std::make_unique<TForm1>();
    form->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TakeReports();
  }

  void copyGivesTheCommandLinesBytes() {
    QTest::mouseClick(form->Button4, Qt::LeftButton);  // Bonds over the spiral
    SelectBlock({2, 3}, {4, 5});
    form->StringGrid1->setFocus();
    QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    // The block is given as first column, first row, last column, last row.
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), HeadlessBondsTsv({2, 3, 4, 5}));

    SelectBlock({7, 7}, {7, 7});  // one cell: its text alone
    QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    // A single cell is copied without a line end, which the TSV has, so one is added before
    // comparing.
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString() + "\n", HeadlessBondsTsv({7, 7, 7, 7}));

    // One cell is selected at this point: CopySquare must take all 37 columns and rows regardless.
    form->CopySquare();
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), HeadlessBondsTsv({0, 0, 36, 36}));
  }

  void escapeLeavesTheCurrentCellSelected() {
    SelectBlock({2, 3}, {4, 5});
    QVERIFY(form->StringGrid1->IsSelected({3, 4}));
    QTest::keyClick(form->StringGrid1, Qt::Key_Escape);
    const auto [first, last] = form->StringGrid1->SelectedRange();
    // The selected range shrinks to one cell, with both ends on the current cell.
    QCOMPARE(first, form->StringGrid1->CurrentCell());
    QCOMPARE(last, form->StringGrid1->CurrentCell());
  }

  void ctrlFSelectsTheFindField() {
    form->Edit1->setText("1553");
    // The focus starts on the grid, so the shortcut has to move it.
    form->StringGrid1->setFocus();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(form->Edit1->hasFocus());
    QCOMPARE(form->Edit1->selectedText(), QString("1553"));
  }

  void savesTsvAndCsvReplacingAFileWhole() {
    QTemporaryDir dir;
    const QString tsv = dir.filePath("square.tsv");
    // The ending is in capitals on purpose of the check: the format must be chosen without regard
    // to case.
    const QString csv = dir.filePath("square.CSV");
    {
      // If the save wrote over the old file in place, a tail of x would be left behind the new
      // rows and the comparison would fail.
      QFile old(tsv);  // longer than what replaces it
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(QByteArray(200000, 'x'));
    }
    form->SaveSquare(tsv);
    form->SaveSquare(csv);
    const QString rows = QString::fromStdString(HeadlessTsv({0, 0, 36, 36}));
    QCOMPARE(ReadAll(tsv), rows);
    QCOMPARE(ReadAll(csv), QString(rows).replace('\t', ',').replace("\n", "\r\n"));  // numbers need no quotes
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
  }

  void aFailedSaveNamesTheFileAndLeavesNothing() {
    QTemporaryDir dir;
    // A plain file stands where the path needs a folder, so nothing can be created below it.
    const QString inFile = dir.filePath("plain") + "/square.tsv";  // a folder that is a file
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    try {
      form->SaveSquare(inFile);
      QFAIL("no error");
    } catch (const velmora::Error& error) {
      // The start of the message is checked alone, as the reason after it comes from the system.
      QVERIFY2(QString(error.what()).startsWith("Cannot save \"" + inFile + "\": "), error.what());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plain"});
  }
};

VELMORA_WINDOW_TEST_MAIN(TestExport)
#include "tst_export.moc"
