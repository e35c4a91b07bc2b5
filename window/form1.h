#pragma once
// The main window: the top panel of fields and buttons over the Square-of-Nine grid,
// laid out at 96 pixels per inch as the table of the window gives it, and its handlers.
// The actions themselves run in the engine over this window's controls.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "auto_size_label.h"
#include "form_actions.h"
#include "grid_canvas.h"
#include "levels_dialog.h"
#include "overlay.h"
#include "selection_marks.h"
#include "spin_button.h"
#include "string_grid.h"

class TForm1 : public QWidget, public velmora::FormControls {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The controls, by their names in the window's layout.
  QPushButton* Button1;  // Start
  QPushButton* Button2;  // End
  QLineEdit* Edit1;      // the searched number
  StringGrid* StringGrid1;
  QGroupBox* GroupBox1;
  AutoSizeLabel* Label1;
  AutoSizeLabel* Label2;
  AutoSizeLabel* Label3;
  AutoSizeLabel* Label4;
  AutoSizeLabel* Label5;
  AutoSizeLabel* Label7;
  AutoSizeLabel* Label8;
  AutoSizeLabel* Label9;
  AutoSizeLabel* Label10;  // the day count
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QPushButton* Button3;  // Center
  SpinButton* SpinButton1;
  SpinButton* SpinButton2;
  QLineEdit* Edit9;
  QPushButton* Button4;  // Bonds
  QCheckBox* CheckBox1;
  QPushButton* Button5;  // Dates
  SpinButton* SpinButton3;
  QLineEdit* Edit10;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QPushButton* Button6;  // Clear
  QPushButton* Button7;  // Clear marks

  const velmora::SelectionMarks& Marks() const { return marks_; }

  // A cell's tool tip, overlays and levels.
  std::uint64_t SpiralNumberAt(GridCell cell) const;
  std::optional<GridCell> CellOfSpiralNumber(std::uint64_t number) const;
  QString CellToolTip(GridCell cell) const;
  const Overlay& CurrentOverlay() const { return overlay_; }
  // The context menu of a cell: overlays and the levels window.
  void ShowCellMenu(GridCell cell, QPoint globalPos);
  // The levels window (made once, then shown again) for a price.
  void ShowLevels(const QString& price);
  LevelsDialog* Levels() const { return levels_; }

  // Taking the square elsewhere: the clipboard and files.
  // More cells than this are not put on the clipboard (hundreds of megabytes of text).
  static constexpr std::int64_t kMostCellsToCopy = 25'000'000;
  // The selected cells as tab-separated rows, or the one selected cell's text.
  QString SelectionText() const;
  void CopySelection();  // Ctrl+C on the grid
  void CopySquare();
  // Writes the whole square as TSV, or CSV when the name ends in ".csv", replacing the
  // file at once or not at all; a failure raises an Error naming the file and the reason.
  void SaveSquare(const QString& path) const;
  void SaveSquareAs();  // asks for the file (Ctrl+S)
  // PNG pictures of the grid as painted: its visible part, or the whole square when it
  // fits kLargestPictureSide; and the whole square over PDF pages. Written as SaveSquare.
  void SaveVisiblePicture(const QString& path) const;
  void SaveWholePicture(const QString& path) const;
  void SaveSquarePdf(const QString& path) const;
  // The same, asking for the file.
  void SaveVisiblePictureAs();
  void SaveWholePictureAs();
  void SaveSquarePdfAs();
  // The heading of each page: "Velmora square 37 x 37, 1st date 2000.0324".
  QString PageTitle() const;
  void PrintSquare();  // the print preview, which prints (Ctrl+P)

  // The handlers.
  void FormActivate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Edit1Change();
  void SpinButton1UpClick();
  void SpinButton1DownClick();
  void SpinButton2UpClick();
  void SpinButton2DownClick();
  void SpinButton3UpClick();
  void SpinButton3DownClick();
  void StringGrid1DrawCell(GridCanvas& canvas, std::int32_t col, std::int32_t row, const QRect& rect);
  void StringGrid1SelectCell(std::int32_t col, std::int32_t row);

  // The controls as the engine's actions see them.
  std::string Text(velmora::Field field) const override;
  void SetText(velmora::Field field, std::string_view text) override;
  bool Checked(velmora::Box box) const override;
  void SetDayCountCaption(std::string_view caption) override;
  void SetCellSize(std::int32_t pixels) override;
  void SetSquareSize(std::int32_t count) override;
  velmora::CellMatrix& Cells() override;
  void PerformStart() override;
  char DecimalSeparator() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* EditOf(velmora::Field field) const;
  QCheckBox* CheckBoxOf(velmora::Box box) const;
  void BuildLayout();
  void ConnectHandlers();
  // Start's button: its handler, reported as any other, or carried to PerformStart.
  void Button1Clicked();
  // A spin button's step, as a handler: a step that fails also ends the button's repeat.
  // Runs a handler through RunHandler, with the wait cursor when the square is large.
  bool RunAction(void (TForm1::*handler)());
  void ConnectShortcuts();
  std::function<void()> SpinStep(SpinButton* spin, void (TForm1::*step)());
  // The inputs of the colouring rules that come from the fields, read once per paint pass.
  void TakePaintSnapshot();
  void ReportPaintError(const std::string& message);

  struct PaintSnapshot {
    std::string squareSizeText;
    std::string findText;
    std::string dayCountText;
    std::uint64_t cellsRevision = 0;
    friend bool operator==(const PaintSnapshot&, const PaintSnapshot&) = default;
  };

  // The cell's price (velmora::CellPrice) as a text for the levels window.
  QString PriceOf(GridCell cell) const;

  velmora::SelectionMarks marks_;
  Overlay overlay_;
  LevelsDialog* levels_ = nullptr;
  bool activated_ = false;
  bool performingStart_ = false;
  std::exception_ptr startFailure_;
  PaintSnapshot snapshot_;
  // The inputs under which a paint error was last reported: the same error is not
  // reported again until they change.
  std::optional<PaintSnapshot> reportedPaintError_;
};
