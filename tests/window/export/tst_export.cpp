// Taking the square out of the window: the clipboard gives the bytes velmora-cli prints
// for the same cells, files are written whole or not at all, and the shortcuts.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "engine/cell_export.h"
#include "engine/cell_style.h"
#include "paint/square_colours.h"
#include "engine/error.h"
#include "engine/form_actions.h"
#include "engine/headless_form.h"
#include "main/main_window.h"
#include "find/find_dialog.h"
#include "window_fixture.h"

namespace {

// The cells that velmora-cli's engine holds after Start (and one Bonds press), as TSV.
std::string HeadlessTsv(velmora::CellBlock block, bool bonds = false) {
  velmora::HeadlessForm form;
  velmora::RunStart(form);
  if (bonds) velmora::RunBonds(form);
  return velmora::BlockAsTsv(form.Cells(), block);
}

std::string HeadlessBondsTsv(velmora::CellBlock block) { return HeadlessTsv(block, true); }

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Answers a save dialog as a user does: picks the kind of file, types the name, presses Save.
void SaveAs(QWidget* modal, const QString& typed, int kind) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  QVERIFY(dialog);
  dialog->selectNameFilter(dialog->nameFilters()[kind]);
  QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  QApplication::setActiveWindow(dialog);
  name->setFocus();
  name->clear();
  QTest::keyClicks(name, typed);
  static_cast<QDialog*>(dialog)->accept();  // as the Save button does
}

}  // namespace

class TestExport : public WindowFixture {
  Q_OBJECT

 private:
  void SelectBlock(GridCell from, GridCell to) {
    const auto centre = [this](GridCell cell) { return Grid().Geometry().CellRect(cell).center(); };
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, centre(from));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(to));
  }

 private slots:
  void init() {
    OpenWindow();
  }

  void copyGivesTheCommandLinesBytes() {
    Click(Control::BondsButton);  // Bonds over the spiral
    SelectBlock({2, 3}, {4, 5});
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), HeadlessBondsTsv({2, 3, 4, 5}));

    SelectBlock({7, 7}, {7, 7});  // one cell: its text alone, by the other copy key
    QTest::keyClick(&Grid(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString() + "\n", HeadlessBondsTsv({7, 7, 7, 7}));

    form->Module<SquareExportModule>().CopySquare();
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), HeadlessBondsTsv({0, 0, 36, 36}));
  }

  // Up to a 5001 square goes to the clipboard; a 5003 square is refused, with the reason.
  void aSelectionTooLargeForTheClipboardIsRefused() {
    Edit(Control::SquareSizeEdit)->setText("5001");
    Click(Control::StartButton);
    QVERIFY(form->Action(Command::CopySquare)->isEnabled());
    Edit(Control::SquareSizeEdit)->setText("5003");
    Click(Control::StartButton);
    QGuiApplication::clipboard()->setText("before");
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(TakeReports(), QStringList{"The selection holds 25030009 cells, more than the clipboard takes "
                                        "(25010001): save the square instead."});
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
  }

  void escapeLeavesTheCurrentCellSelected() {
    SelectBlock({2, 3}, {4, 5});
    QVERIFY(Grid().IsSelected({3, 4}));
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    const auto [first, last] = Grid().SelectedRange();
    QCOMPARE(first, Grid().CurrentCell());
    QCOMPARE(last, Grid().CurrentCell());
  }

  // Ctrl+F opens Edit > Find (not "Find A Number:", which performs Start) with its last
  // text selected, ready to be typed over.
  void ctrlFOpensFindWithItsTextSelected() {
    Grid().setFocus();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = form->findChild<FindDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    auto* field = dialog->findChild<QLineEdit*>();
    field->setText("1553");
    dialog->hide();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), field);
    QCOMPARE(field->selectedText(), QString("1553"));
    QVERIFY(!Edit(Control::FindNumberEdit)->hasFocus());
  }

  void savesTsvAndCsvReplacingAFileWhole() {
    QTemporaryDir dir;
    const QString tsv = dir.filePath("square.tsv");
    const QString csv = dir.filePath("square.CSV");
    {
      QFile old(tsv);  // longer than what replaces it
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(QByteArray(200000, 'x'));
    }
    form->Module<SquareExportModule>().ExportSquare(tsv);
    form->Module<SquareExportModule>().ExportSquare(csv);
    const QString rows = QString::fromStdString(HeadlessTsv({0, 0, 36, 36}));
    QCOMPARE(ReadAll(tsv), rows);
    QCOMPARE(ReadAll(csv), QString(rows).replace('\t', ',').replace("\n", "\r\n"));  // numbers need no quotes
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
  }

  // The name typed in the save dialog is the path written, whatever it holds: Qt's dialog
  // alone reads `q"uo'te.tsv` as a list of files and would save `uo'te.tsv` in its folder.
  // A typed suffix of a known kind chooses that kind.
  void theTypedNameIsThePathWritten_data() {
    QTest::addColumn<QString>("typed");  // "<dir>/" stands for the test's folder
    QTest::addColumn<int>("kind");       // 0 TSV, 1 CSV
    QTest::addColumn<QString>("written");
    QTest::newRow("a quote inside") << "<dir>/q\"uo'te.tsv" << 0 << "q\"uo'te.tsv";
    QTest::newRow("a quoted name") << "\"quoted\"" << 0 << "\"quoted\".tsv";
    QTest::newRow("two quoted names") << "\"a\" \"b\"" << 1 << "\"a\" \"b\".csv";
    QTest::newRow("csv typed, TSV chosen") << "a.csv" << 0 << "a.csv";
    QTest::newRow("no suffix, CSV chosen") << "b" << 1 << "b.csv";
  }
  void theTypedNameIsThePathWritten() {
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QString, written);
    QTemporaryDir dir;
    Settings::SetFolder("export", dir.path());
    typed.replace("<dir>", dir.path());
    ModalScript script({[&](QWidget* modal) { SaveAs(modal, typed, kind); }});
    form->Action(Command::ExportSquare)->trigger();
    QVERIFY(script.Done());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    const QString rows = QString::fromStdString(HeadlessTsv({0, 0, 36, 36}));
    QCOMPARE(ReadAll(dir.filePath(written)), kind == 0 && !written.endsWith(".csv") ? rows
                                             : QString(rows).replace('\t', ',').replace("\n", "\r\n"));
  }

  // An existing file is replaced only when the user says so to a question naming its full
  // path; No goes back to the dialog.
  void replacingAFileAsksWithItsFullPath() {
    QTemporaryDir dir;
    const QString path = dir.filePath("square.tsv");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    const auto typeName = [&](QWidget* modal) { SaveAs(modal, path, 0); };
    QString question;
    const auto answer = [&](QMessageBox::StandardButton button) {
      return [&question, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        question = box->text();
        box->button(button)->click();
      };
    };
    {
      ModalScript script({typeName, answer(QMessageBox::No), [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }});
      form->Action(Command::ExportSquare)->trigger();
      QVERIFY(script.Done());
    }
    QCOMPARE(question, QString("\"%1\" already exists. Replace it?").arg(path));
    QCOMPARE(ReadAll(path), "old");
    ModalScript script({typeName, answer(QMessageBox::Yes)});
    form->Action(Command::ExportSquare)->trigger();
    QVERIFY(script.Done());
    QCOMPARE(ReadAll(path), QString::fromStdString(HeadlessTsv({0, 0, 36, 36})));
  }

  // The print preview shows the square's pages; past a 401 x 401 square the command says
  // why it is off (the preview would hold every page in memory), and its shortcut does
  // nothing.
  void thePrintPreviewIsOfferedUpTo401() {
    int pages = 0;
    {
      ModalScript script({[&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        QVERIFY(preview);
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        preview->reject();
      }});
      form->Action(Command::Print)->trigger();
      QVERIFY(script.Done());
    }
    QCOMPARE(pages, 4);
    Edit(Control::SquareSizeEdit)->setText("403");
    Start();
    QVERIFY(!form->Action(Command::Print)->isEnabled());
    QCOMPARE(form->Action(Command::Print)->text(), "Pr&int (over 160801 cells: save a PDF and print that)");
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Ctrl+P says why it prints nothing.
    QCOMPARE(form->statusBar()->currentMessage(), "Print (over 160801 cells: save a PDF and print that)");
    Edit(Control::SquareSizeEdit)->setText("401");
    Start();
    QVERIFY(form->Action(Command::Print)->isEnabled());
  }

  // A selected cell keeps its text legible on screen, and no picture shows the selection.
  void aSelectionStaysLegibleOnScreenAndOffPictures() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Edit(Control::CellSizeEdit)->setText("40");
    Start();
    QTemporaryDir dir;
    form->Module<SquareExportModule>().SaveWholePicture(dir.filePath("before.png"));
    form->Module<SquareExportModule>().SaveVisiblePicture(dir.filePath("visible-before.png"));
    const QImage unselected = Grid().viewport()->grab().toImage();
    QCOMPARE(Grid().CurrentCell(), (GridCell{0, 0}));
    // A Shift-click selects from the current cell without marking one (a click would).
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(8, 8));
    const QImage selected = Grid().viewport()->grab().toImage();
    for (std::int32_t row = 0; row < 9; ++row) {
      for (std::int32_t col = 0; col < 9; ++col) {
        if (GridCell{col, row} == Grid().CurrentCell()) continue;
        const QRect cell = Grid().Geometry().CellRect({col, row}).adjusted(0, 0, -1, -1);
        QVERIFY2(selected.pixel(cell.bottomRight()) != unselected.pixel(cell.bottomRight()), "the selection shows");
        if (RuleStyle(col, row).TextColour == velmora::Colour::clRed) continue;  // the rules' red on lime
        QVERIFY2(TextContrast(selected, cell) >= 4.5, qPrintable(QString("cell %1, %2").arg(col).arg(row)));
      }
    }
    form->Module<SquareExportModule>().SaveWholePicture(dir.filePath("after.png"));
    form->Module<SquareExportModule>().SaveVisiblePicture(dir.filePath("visible-after.png"));
    QCOMPARE(QImage(dir.filePath("after.png")), QImage(dir.filePath("before.png")));
    QCOMPARE(QImage(dir.filePath("visible-after.png")), QImage(dir.filePath("visible-before.png")));
  }

  // The visible part as the grid shows it, cut at the last column and row (no empty grey).
  void theVisiblePictureIsWhatTheGridShows() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    QTemporaryDir dir;
    const QString path = dir.filePath("visible.png");
    form->Module<SquareExportModule>().SaveVisiblePicture(path);
    const QImage grabbed = Grid().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize cells(9 * 26 - 1, 9 * 26 - 1);  // 9 cells of 25 pixels and the lines between
    QVERIFY(grabbed.width() > cells.width() && grabbed.height() > cells.height());
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), grabbed.copy(QRect(QPoint(0, 0), cells)));
  }

  // Every cell of a 9 x 9 square has the colouring rules' background (taken where no text
  // reaches: the cell's bottom-right corner).
  void theWholePictureHasEveryCellsColours() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Click(Control::StartButton);
    QTemporaryDir dir;
    const QString path = dir.filePath("square.png");
    form->Module<SquareExportModule>().SaveWholePicture(path);
    const QImage picture(path);
    QCOMPARE(picture.size(), QSize(9 * 26 - 1, 9 * 26 - 1));
    for (std::int32_t row = 0; row < 9; ++row) {
      for (std::int32_t col = 0; col < 9; ++col) {
        const velmora::CellStyle style = RuleStyle(col, row);
        const QColor expected = style.Background == velmora::Colour::None
                                    ? Grid().Colours().background
                                    : ToQColor(style.Background, CellPalette());
        QCOMPARE(QColor(picture.pixel(col * 26 + 23, row * 26 + 23)), expected);
      }
    }
  }

  // pdfinfo and pdftotext (poppler-utils) read the PDF as a reader would.
  void thePdfTilesTheSquareOverPages() {
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) QSKIP("poppler-utils is not installed");
    Edit(Control::SquareSizeEdit)->setText("101");
    Click(Control::StartButton);
    QTemporaryDir dir;
    const QString path = dir.filePath("square.pdf");
    form->Module<SquareExportModule>().SaveSquarePdf(path);
    const auto run = [](const QString& program, const QStringList& arguments) {
      QProcess process;
      process.start(program, arguments);
      process.waitForFinished();
      return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString firstPage = run(pdftotext, {"-f", "1", "-l", "1", path, "-"});
    const QRegularExpression header("Velmora square 101 x 101, the spiral's numbers, columns 1-(\\d+), rows 1-(\\d+)");
    const QRegularExpressionMatch match = header.match(firstPage);
    QVERIFY2(match.hasMatch(), qPrintable(firstPage.left(200)));
    const int cols = match.captured(1).toInt();
    const int rows = match.captured(2).toInt();
    QVERIFY(cols > 1 && cols < 101 && rows > 1 && rows < 101);
    const int pages = ((101 + cols - 1) / cols) * ((101 + rows - 1) / rows);
    QVERIFY2(run(pdfinfo, {path}).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(run(pdfinfo, {path})));
    QVERIFY(firstPage.contains("9901"));  // the top-left cell's number: text, not a picture
  }

  // Fit to one page: a square whose text stays at 4 points or more is scaled to one page
  // (a 9 square enlarged, a 37 square shrunk); a 101 square would not be, and is tiled.
  void fitToPageScalesTheSquareToOnePageWhileItsTextIsReadable() {
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) QSKIP("poppler-utils is not installed");
    const auto run = [](const QString& program, const QStringList& arguments) {
      QProcess process;
      process.start(program, arguments);
      process.waitForFinished();
      return QString::fromUtf8(process.readAllStandardOutput());
    };
    QTemporaryDir dir;
    // The pages, and the height in points of the word "1" (the centre cell) on the first page.
    // Ticked or cleared as the user does it: a click on the menu item.
    const auto fitToPage = [&](bool fit) {
      if (form->Action(Command::FitToPage)->isChecked() != fit) form->Action(Command::FitToPage)->trigger();
    };
    const auto pdfOf = [&](int size, bool fit) {
      fitToPage(fit);
      Edit(Control::SquareSizeEdit)->setText(QString::number(size));
      Click(Control::StartButton);
      const QString path = dir.filePath(QString("square-%1-%2.pdf").arg(size).arg(fit));
      form->Module<SquareExportModule>().SaveSquarePdf(path);
      const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(run(pdfinfo, {path}));
      const QRegularExpressionMatch word =
          QRegularExpression("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">1</word>")
              .match(run(pdftotext, {"-bbox", "-f", "1", "-l", "1", path, "-"}));
      const double height = word.hasMatch() ? word.captured(2).toDouble() - word.captured(1).toDouble() : 0;
      return std::pair(pages.captured(1).toInt(), height);
    };
    const auto [tiledPages, tiledHeight] = pdfOf(9, false);
    QCOMPARE(tiledPages, 1);
    const auto [fittedPages, fittedHeight] = pdfOf(9, true);
    QCOMPARE(fittedPages, 1);
    QVERIFY2(fittedHeight > 1.5 * tiledHeight, qPrintable(QString("%1 %2").arg(fittedHeight).arg(tiledHeight)));
    QVERIFY(pdfOf(37, false).first > 1);
    const auto [pages37, height37] = pdfOf(37, true);
    QCOMPARE(pages37, 1);
    QVERIFY(height37 < tiledHeight && height37 * 11 / tiledHeight >= 4);
    QCOMPARE(pdfOf(101, true).first, pdfOf(101, false).first);
    fitToPage(false);
  }

  // The pages' heading says what the square shows.
  void thePageHeadingSaysWhatTheSquareShows() {
    QCOMPARE(form->PageTitle(), "Velmora square 37 x 37, the spiral's numbers");
    CheckBox(Control::WeeksBox)->setChecked(true);
    Click(Control::DatesButton);
    QCOMPARE(form->PageTitle(), "Velmora square 37 x 37, dates from 2000.0324, a week a number");
    Edit(Control::CentreNumberEdit)->setText("100");
    CheckBox(Control::CentreDownBox)->setChecked(true);
    Click(Control::CentreButton);
    Click(Control::BondsButton);
    Click(Control::BondsButton);
    QCOMPARE(form->PageTitle(),
             "Velmora square 37 x 37, Center # 100, counting down, then Bonds from 10503 counting up (2 presses)");
  }

  // Stopping the pages of a PDF leaves the file as it was: no new file, an old one whole.
  void aStoppedPdfLeavesTheFileAsItWas() {
    QTemporaryDir dir;
    const QString path = dir.filePath("square.pdf");
    std::int64_t pages = 0;
    QVERIFY(!form->Module<SquareExportModule>().SaveSquarePdf(path, [&](std::int64_t done, std::int64_t total) {
      pages = total;
      return done < 2;
    }));
    QCOMPARE(pages, 4);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    QVERIFY(!form->Module<SquareExportModule>().SaveSquarePdf(path, [](std::int64_t, std::int64_t) { return false; }));
    QCOMPARE(ReadAll(path), "old");
    std::int64_t calls = 0;
    QVERIFY(form->Module<SquareExportModule>().SaveSquarePdf(path, [&](std::int64_t, std::int64_t) { return ++calls > 0; }));
    QCOMPARE(calls, 4);
    QVERIFY(ReadAll(path).startsWith("%PDF"));
  }

  void aFailedSaveNamesTheFileAndLeavesNothing() {
    QTemporaryDir dir;
    const QString inFile = dir.filePath("plain") + "/square.tsv";  // a folder that is a file
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    try {
      form->Module<SquareExportModule>().ExportSquare(inFile);
      QFAIL("no error");
    } catch (const velmora::Error& error) {
      QVERIFY2(QString(error.what()).startsWith("Cannot save \"" + inFile + "\": "), error.what());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plain"});
  }
};

VELMORA_WINDOW_TEST_MAIN(TestExport)
#include "tst_export.moc"
