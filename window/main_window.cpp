#include "main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

#include "application.h"
#include "auto_size_label.h"
#include "busy_cursor.h"
#include "calendar.h"
#include "cell_style.h"
#include "colours.h"
#include "error.h"
#include "handler_guard.h"
#include "numeric_text.h"
#include "spin_button.h"

namespace {

using velmora::Box;
using velmora::Field;

QString FromText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The strip's font: MS Sans Serif at 11 pixels where it is installed, else Liberation
// Sans Narrow, whose width keeps every default text inside its field.
QFont StripFont() {
  const QStringList families = QFontDatabase::families();
  QFont font(families.contains("MS Sans Serif") ? "MS Sans Serif" : "Liberation Sans Narrow");
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// A control's colour: the background of an edit field, check box or label. Its text is
// black, which every one of the fixed colours carries legibly in any theme; a check box's
// indicator keeps the theme's base colour.
void SetColour(QWidget* widget, ControlKind kind, velmora::Colour colour) {
  QPalette palette = widget->palette();
  const QColor background = ToQColor(colour, CellPalette());
  if (kind == ControlKind::Edit) {
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::black);
  } else {
    palette.setColor(widget->backgroundRole(), background);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}


// The position of a control in the focus chain: the window's controls by their tab
// index, the panel's standing where the panel's index puts them.
int FocusPosition(const ControlRow& control) {
  constexpr int kPanelSpan = 100;
  const int panelIndex = RowOf(Control::Panel).tabIndex;
  return control.parent == ControlParent::OnPanel ? panelIndex * kPanelSpan + control.tabIndex : control.tabIndex * kPanelSpan;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  BuildStrip();
  ConnectHandlers();
  CreateWheelDock();
  CreateActions();
  CreateMenus();
  setWindowTitle(QString(kTitle) + "[*]");
  // The bounds when not maximised: the frame at (203, 110), the strip and grid as laid out.
  move(203, 110);
  statusBar();  // where the commands' status tips show
  resize(1016, 660 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void MainWindow::BuildStrip() {
  stripHost_ = new QWidget(this);
  stripHost_->setFont(StripFont());
  stripHost_->installEventFilter(this);
  setCentralWidget(stripHost_);

  for (const ControlRow& control : kControlTable) {
    QWidget* parent = control.parent == ControlParent::OnPanel ? controls_[static_cast<std::size_t>(Control::Panel)] : stripHost_;
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Button: {
        auto* button = new QPushButton(control.caption, parent);
        button->setAutoDefault(false);
        widget = button;
        break;
      }
      case ControlKind::Edit:
        widget = new QLineEdit(control.field ? FromText(velmora::DefaultText(*control.field)) : QString(control.caption), parent);
        break;
      case ControlKind::CheckBox: widget = new QCheckBox(control.caption, parent); break;
      case ControlKind::Spin: widget = new SpinButton(parent); break;
      case ControlKind::GridView: widget = new StringGrid(parent); break;
      case ControlKind::GroupBox: widget = new QGroupBox(parent); break;
      case ControlKind::Label: widget = new AutoSizeLabel(control.caption, parent); break;
    }
    if (control.kind == ControlKind::Button || control.kind == ControlKind::CheckBox) widget->installEventFilter(this);
    if (control.kind == ControlKind::Label) {  // sized to its caption, from its place and height
      widget->move(control.geometry.topLeft());
      widget->resize(widget->width(), control.geometry.height());
    } else {
      widget->setGeometry(control.geometry);
    }
    widget->setObjectName(control.objectName);
    widget->setToolTip(control.tip);
    if (control.colour != velmora::Colour::None && control.kind != ControlKind::GridView) SetColour(widget, control.kind, control.colour);
    if (control.field) fieldEdits_[static_cast<std::size_t>(*control.field)] = static_cast<QLineEdit*>(widget);
    if (control.box) boxes_[static_cast<std::size_t>(*control.box)] = static_cast<QCheckBox*>(widget);
    controls_[static_cast<std::size_t>(control.role)] = widget;
  }

  grid_ = ControlAs<StringGrid>(Control::Grid);
  panel_ = ControlAs<QGroupBox>(Control::Panel);
  startButton_ = ControlAs<QPushButton>(Control::StartButton);
  endButton_ = ControlAs<QPushButton>(Control::EndButton);
  centreButton_ = ControlAs<QPushButton>(Control::CentreButton);
  bondsButton_ = ControlAs<QPushButton>(Control::BondsButton);
  datesButton_ = ControlAs<QPushButton>(Control::DatesButton);
  clearButton_ = ControlAs<QPushButton>(Control::ClearButton);
  clearMarksButton_ = ControlAs<QPushButton>(Control::ClearMarksButton);
  findNumberEdit_ = ControlAs<QLineEdit>(Control::FindNumberEdit);
  secondDateEdit_ = ControlAs<QLineEdit>(Control::SecondDateEdit);
  squareSizeEdit_ = ControlAs<QLineEdit>(Control::SquareSizeEdit);
  centreUpBox_ = ControlAs<QCheckBox>(Control::CentreUpBox);
  daysBox_ = ControlAs<QCheckBox>(Control::DaysBox);
  dayCountLabel_ = ControlAs<AutoSizeLabel>(Control::DayCountLabel);
  squareSizeSpin_ = ControlAs<SpinButton>(Control::SquareSizeSpin);
  secondDateSpin_ = ControlAs<SpinButton>(Control::SecondDateSpin);
  cellSizeSpin_ = ControlAs<SpinButton>(Control::CellSizeSpin);
  ControlAs<QLabel>(Control::FindNumberLabel)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  grid_->SetColours(SquareColours());
  grid_->SetClient(this);

  // The controls that lie on the window itself sit in front of the panel's left end.
  for (const ControlRow& control : kControlTable) {
    if (control.parent == ControlParent::OnWindow && control.kind != ControlKind::GridView && control.kind != ControlKind::GroupBox) {
      controls_[static_cast<std::size_t>(control.role)]->raise();
    }
  }
  std::vector<const ControlRow*> focusOrder;
  for (const ControlRow& control : kControlTable) {
    if (control.tabIndex >= 0 && control.kind != ControlKind::GroupBox) focusOrder.push_back(&control);
  }
  std::ranges::sort(focusOrder, {}, [](const ControlRow* control) { return FocusPosition(*control); });
  for (std::size_t i = 0; i + 1 < focusOrder.size(); ++i) {
    setTabOrder(controls_[static_cast<std::size_t>(focusOrder[i]->role)],
                controls_[static_cast<std::size_t>(focusOrder[i + 1]->role)]);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A button or check box of the strip keeps the focus under the arrow keys (Qt would move
  // it to the neighbour in the focus chain); Tab moves it.
  if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractButton*>(watched)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  }
  if (watched == stripHost_ && event->type() == QEvent::Resize) {
    // The panel spans the top of the window; the grid fills the rest.
    const int panelHeight = RowOf(Control::Panel).geometry.height();
    const QSize size = stripHost_->size();
    panel_->setGeometry(0, 0, size.width(), panelHeight);
    grid_->setGeometry(0, panelHeight, size.width(), std::max(0, size.height() - panelHeight));
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::RunAction(const std::function<void()>& handler) {
  // The square as it is or as the size field asks for it, whichever is larger, bounds
  // the cells that an action can touch.
  const std::int64_t size = std::max<std::int64_t>(
      velmora::ParseInteger(squareSizeEdit_->text().toStdString()).value_or(0), grid_->ColCount());
  const BusyCursor busy(size * size);
  return RunHandler(handler, [this](Field field) { return fieldEdits_[static_cast<std::size_t>(field)]; });
}

bool MainWindow::RunChange(const std::function<void()>& handler) {
  Changed();  // a change that fails part way has changed the window too
  return RunAction(handler);
}

void MainWindow::ConnectSpin(SpinButton* spin, void (*step)(velmora::FormControls&, bool)) {
  const auto stepOnce = [this, spin, step](bool up) {
    if (!RunChange([this, step, up] { step(*this, up); })) spin->StopRepeating();
  };
  connect(spin, &SpinButton::UpClick, this, [stepOnce] { stepOnce(true); });
  connect(spin, &SpinButton::DownClick, this, [stepOnce] { stepOnce(false); });
}

void MainWindow::ConnectHandlers() {
  // Every handler runs through RunHandler, which reports what fails.
  const auto on = [this](QPushButton* button, void (MainWindow::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { RunChange([this, handler] { (this->*handler)(); }); });
  };
  on(startButton_, &MainWindow::Start);
  connect(endButton_, &QPushButton::clicked, this, &QWidget::close);
  on(centreButton_, &MainWindow::RecentreOnNumber);
  on(bondsButton_, &MainWindow::RelabelAsBonds);
  on(datesButton_, &MainWindow::RelabelAsDates);
  on(clearButton_, &MainWindow::ClearAndStart);
  on(clearMarksButton_, &MainWindow::ClearMarksAndStart);
  // textEdited: changes by the user only, not the defaults nor the program's own writes.
  connect(findNumberEdit_, &QLineEdit::textEdited, this, [this] { RunChange([this] { FindNumberChanged(); }); });
  // Enter in a field runs the action that reads it.
  const auto onEnter = [this](Control field, void (MainWindow::*handler)()) {
    connect(ControlAs<QLineEdit>(field), &QLineEdit::returnPressed, this,
            [this, handler] { RunChange([this, handler] { (this->*handler)(); }); });
  };
  for (Control field : {Control::SquareSizeEdit, Control::FirstDateEdit, Control::SecondDateEdit, Control::CellSizeEdit}) {
    onEnter(field, &MainWindow::Start);
  }
  onEnter(Control::CentreNumberEdit, &MainWindow::RecentreOnNumber);
  onEnter(Control::BondQuoteEdit, &MainWindow::RelabelAsBonds);
  ConnectSpin(squareSizeSpin_, velmora::StepSquareSize);
  ConnectSpin(secondDateSpin_, velmora::StepSecondDate);
  ConnectSpin(cellSizeSpin_, velmora::StepCellSize);
  // What the user types or ticks is part of the workspace.
  for (const ControlRow& control : kControlTable) {
    QWidget* widget = controls_[static_cast<std::size_t>(control.role)];
    if (control.kind == ControlKind::Edit) connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this, &MainWindow::Changed);
    if (control.kind == ControlKind::CheckBox) connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this, &MainWindow::Changed);
  }
}

void MainWindow::Changed() { setWindowModified(true); }

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window's activation: once per run, before the grid is first painted.
  if (!activated_) {
    activated_ = true;
    startButton_->setFocus(Qt::ActiveWindowFocusReason);
    RunHandler([this] { Activate(); });
  }
}

// The handlers.

void MainWindow::Activate() {
  PerformStart();
  secondDateEdit_->setText(FromText(velmora::TodayDateText()));
  centreUpBox_->setChecked(true);
  daysBox_->setChecked(true);
  marks_.MarkCounter = 0;
  setWindowModified(false);
}

void MainWindow::Start() {
  // A press of Start begins afresh: the overlay goes. (Center and Dates, which perform
  // Start, keep it: it follows the spiral numbers through their relabelling.)
  overlay_.Clear();
  grid_->viewport()->update();
  PerformStart();
}

void MainWindow::RecentreOnNumber() {
  Recorded(GridAction::Centre);
}

void MainWindow::RelabelAsBonds() {
  Recorded(GridAction::Bonds);
}

void MainWindow::RelabelAsDates() {
  Recorded(GridAction::Dates);
}

void MainWindow::ClearAndStart() { PerformStart(); }

void MainWindow::ClearMarksAndStart() {
  marks_.ClearMarks();
  PerformStart();
}

void MainWindow::FindNumberChanged() { PerformStart(); }

void MainWindow::RelabelAsPrices() { Recorded(GridAction::Prices); }

// The grid's client.

void MainWindow::CellSelected(GridCell cell) {
  marks_.Record(cell.col, cell.row);
  Changed();
}

void MainWindow::BeginPaintPass() {
  TakePaintSnapshot();
  // The wheel shows the same cells: whatever makes the grid repaint repaints it too.
  if (wheel_->isVisible()) wheel_->update();
  if (!wheel_->TurnedFigures().empty() && armsRevision_ != grid_->ContentRevision()) ListArmCells();
}

void MainWindow::TakePaintSnapshot() {
  snapshot_ = {squareSizeEdit_->text().toStdString(), findNumberEdit_->text().toStdString(),
               dayCountLabel_->text().toStdString(), grid_->ContentRevision(),
               CellsReading().kind == velmora::CellReading::Kind::Prices};
  if (reportedPaintError_ && *reportedPaintError_ != snapshot_) reportedPaintError_.reset();
}

void MainWindow::DrawCell(GridCanvas& canvas, GridCell cell, const QRect& rect) {
  const std::string_view text = grid_->Cells().CellText(cell.col, cell.row);
  const velmora::CellStyleResult result =
      velmora::ComputeCellStyle({cell.col, cell.row, text, grid_->ColCount(), snapshot_.squareSizeText,
                                 snapshot_.findText, marks_.marks, snapshot_.dayCountText});
  const velmora::CellStyle& style = result.style;
  if (style.DrawAnew) {
    if (style.Background != velmora::Colour::None) {
      const QColor background = ToQColor(style.Background, CellPalette());
      canvas.SetBrushColor(canvas.Highlighted() ? Selected(background) : background);
    }
    if (style.TextColour != velmora::Colour::None) canvas.SetFontColor(ToQColor(style.TextColour, CellPalette()));
    canvas.TextInRect(rect, rect.left(), rect.top(), text);
  }
  const bool priceText = snapshot_.showsPrices && result.invalidInteger && result.invalidInteger->data() == text.data();
  if (result.invalidInteger && !priceText) throw velmora::Error(velmora::InvalidIntegerMessage(*result.invalidInteger));
}

void MainWindow::PaintFailed(const std::string& message) {
  // Closing the report repaints the grid, which raises the same error again: one report
  // is enough until the fields, the day count or the cells change.
  if (reportedPaintError_) return;
  reportedPaintError_ = snapshot_;
  Application::Instance()->ReportError(message);
}

QString MainWindow::ToolTipOf(GridCell cell) {
  QString tip;
  RunHandler([&] { tip = CellToolTip(cell); });
  return tip;
}

// The controls as the engine's actions see them.

std::string MainWindow::Text(Field field) const {
  return fieldEdits_[static_cast<std::size_t>(field)]->text().toStdString();
}

void MainWindow::SetText(Field field, std::string_view text) {
  fieldEdits_[static_cast<std::size_t>(field)]->setText(FromText(text));
}

bool MainWindow::Checked(Box box) const { return boxes_[static_cast<std::size_t>(box)]->isChecked(); }

void MainWindow::SetDayCountCaption(std::string_view caption) {
  dayCountLabel_->SetCaption(FromText(caption));
  UpdateDayCountToolTip();
}

void MainWindow::SetCellSize(std::int32_t pixels) {
  grid_->SetDefaultRowHeight(pixels);
  grid_->SetDefaultColWidth(pixels);
}

void MainWindow::SetSquareSize(std::int32_t count) { grid_->SetCounts(count, count); }

velmora::CellMatrix& MainWindow::Cells() { return grid_->EditCells(); }

// Start as the actions that perform it run it: its error goes on to them, so that it
// ends the performing action too (Center and Dates then relabel nothing).
void MainWindow::PerformStart() {
  if (recording_) {
    velmora::RunStart(*this);  // the first step of a recorded action, part of it
  } else {
    Recorded(GridAction::Start);
  }
}

char MainWindow::DecimalSeparator() const {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}
