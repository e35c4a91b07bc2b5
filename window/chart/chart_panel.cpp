/*
 * Lays out the price chart with a row of input boxes above it and a column of lists beside it, and
 * turns what the user does there into signals. Text boxes and the tools list only emit what was
 * typed or which row was touched; nothing is parsed or stored here. The owner answers through the
 * Show methods, which write the accepted state back without setting off the same signals again.
 * The tick boxes are the exception: they change the chart's view state directly. Row numbers in
 * the tools list are the tools' indices in both directions, so the order given to ShowTools must
 * be the owner's own order.
 */
#include "chart/chart_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ChartPanel::ChartPanel(QWidget* parent) : QWidget(parent) {
  rule_ = new QLineEdit(this);
  rule_->setObjectName("pivotRule");
  rule_->setToolTip(
      "The pivot rule, then Enter: bars:L,R (a high above the L bars before it and not below the R after it), "
      "zigzag:P% or zigzag:X (swings reversing by P percent or X in price units), swing:N (a Gann swing chart of "
      "N bars; swing:N,next counts an outside bar as the bar after it)");
  orb_ = new QLineEdit(this);
  orb_->setObjectName("squaringOrb");
  orb_->setMaximumWidth(60);
  orb_->setToolTip("The orb of the chosen pivot's squaring time lines, in degrees (0 to 180), then Enter: a day "
                   "whose count stands within it of an aspect 0, 90, 180 or 270 to the pivot price's cell is drawn");
  unit_ = new QLineEdit(this);
  unit_->setObjectName("priceUnit");
  unit_->setMaximumWidth(110);
  unit_->setPlaceholderText("Price unit");
  unit_->setToolTip("The price one bar is worth (PU), in the file's notation, then Enter: Gann's tools draw at it "
                    "(empty for none)");
  lock_ = new QCheckBox("Lock scale", this);
  lock_->setObjectName("lockScale");
  lock_->setToolTip("Scale the price axis so that the price unit spans a bar's width: a fan's 1x1 at 45 degrees");
  tool_ = new QLineEdit(this);
  tool_->setObjectName("chartTool");
  tool_->setPlaceholderText("Tool");
  tool_->setToolTip("A tool's text, then Enter: fan:DATE,low or fan:DATE,high, Gann's angles 8x1 to 1x8 from that "
                    "day's low or high at the price unit; squaring:DATE,low or squaring:DATE,high, the time lines at "
                    "the price's count of bars at the unit and its fractions; square:DATE,low,144 (or 52, 90, 360), Gann's natural "
                    "squares from there; box:DATE,low,DATE,high,time (or price, pricetime, inverse; ,N repeats), the "
                    "square of the range between two days; swings or swings:labels, the pivots joined; "
                    "measure:DATE,low,DATE,high, what stands between two days; levels:DATE,high, a pivot's levels and days (click "
                    "a line, then Delete, to remove it)");
  candles_ = new QCheckBox("Candles", this);
  candles_->setObjectName("candles");
  candles_->setToolTip("Draw the bars as candles instead of open-high-low-close bars");
  line_ = new QCheckBox("Line", this);
  line_->setObjectName("closesLine");
  line_->setToolTip("Draw a line through the closes instead of the bars (the way a file of closes alone is drawn)");
  log_ = new QCheckBox("Log", this);
  log_->setObjectName("logScale");
  log_->setToolTip("A logarithmic price scale: equal moves in percent stand equally tall (not with the scale locked, "
                   "nor where a price in view is 0 or below)");
  priceLine_ = new QLineEdit(this);
  priceLine_->setObjectName("priceLine");
  priceLine_->setPlaceholderText("Price line at");
  priceLine_->setToolTip("A price, then Enter: a line across the chart at that price (Shift-click the chart for one at "
                         "the pointer; click a line, then Delete, to remove it)");
  view_ = new PriceChartView(this);
  view_->setObjectName("priceChart");
  // Made without a parent, because addLayout further down hands the row to the panel's main
  // layout, which then owns it.
  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel("Pivot rule:", this));
  controls->addWidget(rule_, 1);
  controls->addWidget(new QLabel("Squaring orb:", this));
  controls->addWidget(orb_);
  controls->addWidget(unit_);
  controls->addWidget(lock_);
  controls->addWidget(tool_);
  controls->addWidget(candles_);
  controls->addWidget(line_);
  controls->addWidget(log_);
  controls->addWidget(priceLine_);
  // The tools list, and under it the confluence's zones, in a column beside the chart that
  // stands only while there is a tool.
  lists_ = new QWidget(this);
  lists_->setMaximumWidth(220);
  lists_->hide();
  // Child of lists_, as the zones list is, so hiding that one widget takes the whole column away
  // and the chart gets its width.
  tools_ = new QListWidget(lists_);
  tools_->setObjectName("tools");
  tools_->setToolTip("The chart's tools and lines: untick one to hide it, choose one to choose it on the chart, "
                     "Delete to remove it");
  confluence_ = new QListWidget(lists_);
  confluence_->setObjectName("confluence");
  confluence_->setToolTip("Where the tools' lines meet at the last bar in view, as the confluence draws them: the "
                          "prices, how many lines and whose");
  confluence_->setWordWrap(true);
  confluence_->hide();
  auto* lists = new QVBoxLayout(lists_);
  lists->setContentsMargins(0, 0, 0, 0);
  // The tools get two thirds of the height and the zones one third; while the zones list is hidden
  // the tools fill the column.
  lists->addWidget(tools_, 2);
  lists->addWidget(confluence_, 1);
  auto* chartAndTools = new QHBoxLayout;
  chartAndTools->addWidget(view_, 1);
  chartAndTools->addWidget(lists_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(controls);
  layout->addLayout(chartAndTools, 1);
  // The row is -1 when no item is current, and cast to size_t that would become a huge index, so
  // it is dropped.
  connect(tools_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) emit ToolChosen(static_cast<std::size_t>(row));
  });
  // itemChanged fires for any change of an item's data, not just its tick. ShowTools therefore
  // fills the list with signals blocked, and what arrives here is the user's own ticking.
  connect(tools_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    emit ToolShown(static_cast<std::size_t>(tools_->row(item)), item->checkState() == Qt::Checked);
  });
  // Delete in the list removes the tool chosen there.
  tools_->installEventFilter(this);
  // The boxes have no validator, so the text goes out exactly as typed, empty or out of range
  // included; whoever receives these signals has to check it.
  connect(rule_, &QLineEdit::returnPressed, this, [this] { emit RuleEntered(rule_->text()); });
  connect(orb_, &QLineEdit::returnPressed, this, [this] { emit SquaringOrbEntered(orb_->text()); });
  connect(unit_, &QLineEdit::returnPressed, this, [this] { emit PriceUnitEntered(unit_->text()); });
  connect(tool_, &QLineEdit::returnPressed, this, [this] { emit ToolEntered(tool_->text()); });
  connect(priceLine_, &QLineEdit::returnPressed, this, [this] { emit PriceLineEntered(priceLine_->text()); });
  // Each box sets its part of the view.
  for (const auto& [box, member] : {std::pair{line_, &ChartView::closesLine}, std::pair{lock_, &ChartView::lockScale},
                                    std::pair{candles_, &ChartView::candles}, std::pair{log_, &ChartView::logScale}}) {
    // The state is read when the box is toggled, not when it is connected, so only this one flag
    // changes and the rest of the current view is kept.
    connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
      ChartView view = view_->ViewState();
      view.*member = on;
      view_->SetViewState(view);
    });
  }
}

// Equal text is left alone because setText moves the cursor to the end and clears the selection
// and the undo history.
void ChartPanel::ShowRule(const QString& rule) {
  if (rule_->text() != rule) rule_->setText(rule);
}

// A different value replaces what is in the box, even half-typed: with "1" typed on the way to
// "12", a call with "5" leaves "5".
void ChartPanel::ShowSquaringOrb(const QString& orb) {
  if (orb_->text() != orb) orb_->setText(orb);
}

// An empty unit brings the placeholder text back.
void ChartPanel::ShowPriceUnit(const QString& unit) {
  if (unit_->text() != unit) unit_->setText(unit);
}

void ChartPanel::ShowConfluence(const QStringList& zones) {
  // The first call with no zones also returns here, which is right because the constructor already
  // left the list empty and hidden.
  if (zones == shownZones_) return;  // asked each time the view rests
  shownZones_ = zones;
  confluence_->clear();
  confluence_->addItems(zones);
  confluence_->setVisible(!zones.isEmpty());
}

// Rebuilds the whole list from the owner's state; row i stands for tool i.
void ChartPanel::ShowTools(const QStringList& labels, const std::vector<bool>& hidden, std::optional<std::size_t> chosen) {
  // Without this, adding, ticking and choosing rows would emit ToolShown and ToolChosen as if the
  // user had done it, and the owner could be called back in the middle of the rebuild.
  const QSignalBlocker quiet(tools_);
  tools_->clear();
  for (int i = 0; i < labels.size(); ++i) {
    auto* item = new QListWidgetItem(labels[i], tools_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A tool with no entry in hidden counts as shown: with three labels and hidden = {false,
    // true}, rows 0 and 2 are ticked and row 1 is not.
    item->setCheckState(static_cast<std::size_t>(i) < hidden.size() && hidden[static_cast<std::size_t>(i)] ? Qt::Unchecked
                                                                                                        : Qt::Checked);
  }
  // Done after the loop, since the row must exist first; an index past the end leaves the choice
  // unset.
  if (chosen && static_cast<int>(*chosen) < labels.size()) tools_->setCurrentRow(static_cast<int>(*chosen));
  // The zones list stands in the same column, so with no tools it disappears too, whatever zones
  // it holds.
  lists_->setVisible(!labels.isEmpty());
}

bool ChartPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tools_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && tools_->currentRow() >= 0) {
      // The row is read before the signal goes out and the list is not touched afterwards, so the
      // receiver may rebuild it through ShowTools. Returning true keeps the key from the list
      // itself.
      emit ToolDeleteRequested(static_cast<std::size_t>(tools_->currentRow()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
