#include "main/main_window.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "chart/chart_module.h"
#include "markets/markets_module.h"
#include "engine/cell_style.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "export/square_export_module.h"
#include "find/find_module.h"
#include "main/application.h"
#include "paint/square_colours.h"
#include "strip/spin_button.h"
#include "support/busy_cursor.h"
#include "support/handler_guard.h"
#include "tools/tools_module.h"
#include "wheel/wheel_module.h"

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), document_(new SquareDocument(this)), strip_(new ControlStrip(*document_, this)),
      grid_(strip_->Grid()) {
  setCentralWidget(strip_);
  grid_->SetClient(this);
  grid_->ShowCells(document_->Cells());
  AttachModules();
  viewsSettle_.setSingleShot(true);
  connect(&viewsSettle_, &QTimer::timeout, this, [this] { centralWidget()->setMinimumWidth(squareLeast_); });
  FollowDocument();
  ConnectHandlers();
  CreateActions();
  CreateMenus();
  UpdateTitle();
  // The bounds when not maximised: the frame at (203, 110), the strip and grid as laid out.
  move(203, 110);
  statusBar();  // where the commands' status tips show
  resize(1016, 660 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
  // The children go after this window's own part: none may call back into it then (the
  // document's undo stack, for one, says it was cleared as it goes). The modules' docks
  // and views go before the modules they call.
  for (QObject* caller : std::initializer_list<QObject*>{document_, document_->UndoStack(), grid_}) caller->disconnect(this);
  for (const auto& module : modules_) {
    if (QDockWidget* dock = module->Dock()) {
      dock->disconnect(this);
      delete dock;
    }
  }
  framing_.clear();
  modules_.clear();
}

void MainWindow::AttachModules() {
  // The wheel's dock first, above the chart's, as the window has always laid them out.
  modules_.push_back(std::make_unique<WheelModule>(*this));
  modules_.push_back(std::make_unique<ChartModule>(*this));
  modules_.push_back(std::make_unique<MarketsModule>(*this, Module<ChartModule>()));
  modules_.push_back(std::make_unique<FindModule>(*this));
  modules_.push_back(std::make_unique<ToolsModule>(*this));
  modules_.push_back(std::make_unique<SquareExportModule>(*this));
}

void MainWindow::FollowDocument() {
  const SquareDocument& document = *document_;
  connect(document_, &SquareDocument::CountsChanged, grid_, &StringGrid::FollowCounts);
  // A square of a new size shows its centre (a big one would open at its far corner); one
  // of the same size keeps the user's scroll.
  connect(document_, &SquareDocument::CountsChanged, this, [this] {
    const QSize counts(grid_->ColCount(), grid_->RowCount());
    if (counts != shownCounts_) grid_->ScrollToMiddle({counts.width() / 2, counts.height() / 2});
    shownCounts_ = counts;
  });
  connect(document_, &SquareDocument::CellsChanged, grid_, &StringGrid::FollowTexts);
  connect(document_, &SquareDocument::CellPixelsChanged, grid_, [this, &document] {
    grid_->SetDefaultRowHeight(document.CellPixels());
    grid_->SetDefaultColWidth(document.CellPixels());
  });
  // Both views repaint with the cells (the grid as it follows them), the marks and the
  // overlay. The colouring rules also read fields, which the user types into: those are
  // read again with the next change of the cells, as the grid has always read them,
  // never as they are typed.
  for (const auto changed : {&SquareDocument::MarksChanged, &SquareDocument::OverlayChanged}) {
    connect(document_, changed, grid_->viewport(), qOverload<>(&QWidget::update));
  }
  connect(document_, &SquareDocument::PathChanged, this, &MainWindow::UpdateTitle);
  connect(document_, &SquareDocument::ModifiedChanged, this, &QWidget::setWindowModified);
}

void MainWindow::UpdateTitle() {
  const QString& path = document_->Path();
  setWindowTitle(path.isEmpty() ? QString(kTitle) + "[*]" : QString("%1 - %2[*]").arg(kTitle, QFileInfo(path).fileName()));
  setWindowModified(document_->IsModified());
}

bool MainWindow::RunAction(const std::function<void()>& handler) {
  // The square as it is or as the size field asks for it, whichever is larger, bounds
  // the cells that an action can touch.
  const std::int64_t size = std::max<std::int64_t>(
      velmora::ParseInteger(document_->Text(velmora::Field::SquareSize)).value_or(0), grid_->ColCount());
  const BusyCursor busy(size * size);
  return RunHandler(handler, [this](velmora::Field field) { return strip_->FieldEdit(field); });
}

void MainWindow::ConnectSpin(Control role, const QString& what, void (*step)(velmora::FormControls&, bool)) {
  auto* spin = ControlAs<SpinButton>(role);
  const auto stepOnce = [this, spin, what, step](bool up) {
    if (!RunAction([&] { document_->Step(what, step, up); })) spin->StopRepeating();
  };
  connect(spin, &SpinButton::UpClick, this, [stepOnce] { stepOnce(true); });
  connect(spin, &SpinButton::DownClick, this, [stepOnce] { stepOnce(false); });
}

void MainWindow::ConnectHandlers() {
  // Every handler runs through RunHandler, which reports what fails.
  const auto on = [this](Control button, const std::function<void()>& handler) {
    connect(ControlAs<QPushButton>(button), &QPushButton::clicked, this, [this, handler] { RunAction(handler); });
  };
  SquareDocument& document = *document_;
  on(Control::StartButton, [&document] { document.PressStart(); });
  connect(ControlAs<QPushButton>(Control::EndButton), &QPushButton::clicked, this, &QWidget::close);
  on(Control::CentreButton, [this] { PressCentre(); });
  on(Control::BondsButton, [this] { Relabel(GridAction::Bonds); });
  on(Control::DatesButton, [this] { Relabel(GridAction::Dates); });
  on(Control::ClearButton, [&document] { document.Clear(); });
  on(Control::ClearMarksButton, [&document] { document.ClearMarks(); });
  // textEdited: changes by the user only, not the defaults nor the program's own writes.
  connect(ControlAs<QLineEdit>(Control::FindNumberEdit), &QLineEdit::textEdited, this,
          [this](const QString& text) { RunAction([this, &text] { document_->TypeFindNumber(text); }); });
  // Enter in a field runs the action that reads it.
  const auto onEnter = [this](Control field, const std::function<void()>& handler) {
    connect(ControlAs<QLineEdit>(field), &QLineEdit::returnPressed, this, [this, handler] { RunAction(handler); });
  };
  for (Control field : {Control::SquareSizeEdit, Control::FirstDateEdit, Control::SecondDateEdit, Control::CellSizeEdit}) {
    onEnter(field, [&document] { document.PressStart(); });
  }
  onEnter(Control::CentreNumberEdit, [this] { PressCentre(); });
  onEnter(Control::BondQuoteEdit, [this] { Relabel(GridAction::Bonds); });
  ConnectSpin(Control::SquareSizeSpin, "Square size", velmora::StepSquareSize);
  ConnectSpin(Control::SecondDateSpin, "2nd date", velmora::StepSecondDate);
  ConnectSpin(Control::CellSizeSpin, "Grid size", velmora::StepCellSize);
}

void MainWindow::PressCentre() {
  Relabel(GridAction::Centre);
  // Center takes whole numbers: a price such as 1.0850 centres on 1, which looks like
  // nothing happened. The status bar says where prices go.
  const std::string typed = document_->Text(velmora::Field::CentreNumber);
  const std::optional<velmora::Real> value = velmora::ParseReal(typed, document_->DecimalSeparator());
  if (value && *value != std::floor(*value)) {
    statusBar()->showMessage(QString("Center # takes whole numbers: %1 centred the square on %2. For a price such as "
                                     "%1, set Tools > Price map, then Tools > Relabel as prices.")
                                 .arg(QString::fromStdString(typed),
                                      QString::fromUtf8(document_->Cells().CellText(grid_->ColCount() / 2, grid_->RowCount() / 2))));
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window's activation: once per run, before the grid is first painted.
  if (!activated_) {
    activated_ = true;
    ControlAs<QPushButton>(Control::StartButton)->setFocus(Qt::ActiveWindowFocusReason);
    RunHandler([this] { document_->Activate(); });
  }
}

// The grid's client.

void MainWindow::CellSelected(GridCell cell) {
  document_->RecordMark(cell);
  emit signals_.CellChosen(cell);
}

void MainWindow::BeginPaintPass() {
  TakePaintSnapshot();
  for (const auto& module : modules_) module->BeginPaintPass();
  BeginFramePass();
}

void MainWindow::BeginFramePass() {
  framing_.clear();
  for (const auto& module : modules_)
    if (module->FramesCellsNow()) framing_.push_back(module.get());
}

std::optional<CellFrame> MainWindow::FrameOf(GridCell cell) const {
  // Asked for every painted cell: without an overlay, no spiral number is worked out.
  std::optional<RankedFrame> first;
  const Overlay& overlay = document_->CurrentOverlay();
  if (!overlay.IsEmpty() && overlay.Frames(document_->SpiralNumberAt(cell))) first = RankedFrame{FrameRank::Overlay, kOverlayFrame};
  for (const WindowModule* module : framing_) {
    const std::optional<RankedFrame> frame = module->FrameOf(cell);
    if (frame && (!first || frame->rank < first->rank)) first = frame;
  }
  return first ? std::optional(first->frame) : std::nullopt;
}

void MainWindow::Say(const QString& message) { statusBar()->showMessage(message); }

void MainWindow::TakePaintSnapshot() {
  snapshot_ = {document_->StyleSnapshot(), document_->CellsRevision(),
               document_->CellsReading().kind == velmora::CellReading::Kind::Prices};
  if (reportedPaintError_ && !reportedPaintError_->SameInputs(snapshot_)) reportedPaintError_.reset();
}

void MainWindow::DrawCell(GridCanvas& canvas, GridCell cell, const QRect& rect) {
  const std::string_view text = grid_->Cells().CellText(cell.col, cell.row);
  const velmora::CellStyleResult result = snapshot_.style.Style(cell.col, cell.row, text);
  const velmora::CellStyle& style = result.style;
  if (style.DrawAnew) {
    if (style.Background != velmora::Colour::None) {
      const QColor background = ToQColor(style.Background, CellPalette());
      canvas.SetBrushColour(canvas.Highlighted() ? Selected(background) : background);
    }
    if (style.TextColour != velmora::Colour::None) canvas.SetFontColour(ToQColor(style.TextColour, CellPalette()));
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
