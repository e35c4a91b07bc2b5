/*
 * Lets the user set up an evidence run, carries it out on a worker thread and shows what it found.
 * Run reads the fields and the market into a Prepared that the worker takes with it, so the chart
 * can change meanwhile. The worker hands its result or its error through the window's event loop
 * to TakeResult, which drops one whose serial number is not the latest; ShowResult then fills the
 * table and the pictures. Progress is polled by a timer from a counter shared with the worker. The
 * worker itself touches no widget.
 */
#include "evidence/evidence_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/error.h"
#include "engine/planet_lines.h"
#include "files/png_file.h"
#include "support/handler_guard.h"
#include "support/remembered_geometry.h"
#include "support/save_file_dialog.h"

namespace {

// Paired by index with velmora::kRelations: the order here must be the order there, or a box would
// switch on another relation than its label says.
constexpr const char* kRelationLabels[] = {"&Price on the square", "&Time squaring price", "Time &counts", "Pla&nets",
                                           "&Angle lines"};
// These words are shown in the box, read by ReadCountUnit and compared as text in ShowResult, so a
// change to one has to be made in each place.
constexpr const char* kCountUnits[] = {"calendar", "weekdays", "us-equities", "bars"};

QLineEdit* Field(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setToolTip(tip);
  return edit;
}

std::string Typed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

}  // namespace

EvidenceWindow::EvidenceWindow(std::function<EvidenceMarket()> market, QWidget* parent)
    : QDialog(parent),
      market_(std::move(market)),
      orb_(Field(this, "orb", "5", "Degrees either side of an angle that count as a hit")),
      angles_(Field(this, "angles", "0,90,180,270", "The angles on the square, and the aspects of the planets")),
      counts_(Field(this, "counts", "30,45,60,90,120,144,180,270,360", "The time counts tested")),
      tolerance_(Field(this, "tolerance", "1", "Counts (and the planets' days) this near a count are hits")),
      countIn_(new QComboBox(this)),
      pairs_(Field(this, "pairs", "8", "Each pivot is paired with this many pivots after it")),
      bodies_(Field(this, "bodies", "Sun,Mercury,Venus,Mars,Jupiter,Saturn",
                    "The bodies whose events a pivot is held against")),
      perDegree_(Field(this, "perDegree", "", "A price a degree for the planets' price lines (empty: none)")),
      lineOrb_(Field(this, "lineOrb", "1", "Price units either side of an angle line that count as a hit")),
      fan_(new QCheckBox("Every line of a &fan, not the 1x1 alone", this)),
      units_(Field(this, "units", "",
                   "Price units to weigh the angle lines at, with commas between, or auto (empty: none)")),
      onMap_(new QCheckBox("Prices as their &numbers on the square's price map", this)),
      surrogates_(Field(this, "surrogates", "1000", "How many shuffled markets the market is held against")),
      block_(Field(this, "block", "20", "Bars a block of the shuffle keeps together")),
      seed_(Field(this, "seed", "1", "The same seed gives the same numbers")),
      table_(new QTableWidget(this)),
      pictures_(new EvidencePictures(this)),
      progress_(new QProgressBar(this)),
      summary_(new QLabel(this)),
      run_(new QPushButton("&Run", this)),
      cancel_(new QPushButton("Cance&l", this)),
      useUnit_(new QPushButton("Use the &best unit", this)) {
  setWindowTitle("Evidence");
  setModal(false);
  auto* relationBoxes = new QHBoxLayout;
  for (std::size_t i = 0; i < relations_.size(); ++i) {
    relations_[i] = new QCheckBox(kRelationLabels[i], this);
    relations_[i]->setObjectName(QString::fromUtf8(velmora::RelationName(velmora::kRelations[i]).data()));
    // The angle lines start unticked: Run refuses that relation while the chart has no price unit.
    relations_[i]->setChecked(velmora::kRelations[i] != velmora::Relation::Angles);
    relationBoxes->addWidget(relations_[i]);
  }
  for (const char* unit : kCountUnits) countIn_->addItem(unit);
  countIn_->setObjectName("countIn");
  countIn_->setToolTip("Counts in calendar days, in a calendar's trading days, or in bars");
  // Two columns of settings: what is tested, and how the market is shuffled and weighed.
  auto* tested = new QFormLayout;
  tested->addRow("&Orb (degrees):", orb_);
  tested->addRow("An&gles:", angles_);
  tested->addRow("Co&unts:", counts_);
  tested->addRow("Tole&rance:", tolerance_);
  tested->addRow("Count &in:", countIn_);
  tested->addRow("Pivots a&head:", pairs_);
  tested->addRow("", onMap_);
  auto* weighed = new QFormLayout;
  weighed->addRow("Bo&dies:", bodies_);
  weighed->addRow("Price a degr&ee:", perDegree_);
  weighed->addRow("L&ine orb (units):", lineOrb_);
  weighed->addRow("", fan_);
  weighed->addRow("Candidate un&its:", units_);
  weighed->addRow("&Surrogates:", surrogates_);
  weighed->addRow("Bloc&k (bars):", block_);
  weighed->addRow("See&d:", seed_);
  auto* columns = new QHBoxLayout;
  columns->addLayout(tested, 1);
  columns->addLayout(weighed, 1);
  auto* fields = new QVBoxLayout;
  fields->addLayout(relationBoxes);
  fields->addLayout(columns);
  table_->setObjectName("evidence");
  table_->setColumnCount(static_cast<int>(velmora::kEvidenceColumns.size()));
  QStringList headers;
  for (const std::string_view column : velmora::kEvidenceColumns)
    headers << QString::fromUtf8(column.data(), column.size());
  table_->setHorizontalHeaderLabels(headers);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  run_->setDefault(true);
  run_->setObjectName("run");
  cancel_->setObjectName("cancel");
  // Without this, Enter on the focused button would press it instead of Run, the dialog's default.
  cancel_->setAutoDefault(false);
  cancel_->setEnabled(false);
  useUnit_->setObjectName("useUnit");
  useUnit_->setAutoDefault(false);
  useUnit_->setEnabled(false);
  auto* copy = new QPushButton("Cop&y", this);
  copy->setAutoDefault(false);
  auto* save = new QPushButton("Save as P&NG...", this);
  save->setAutoDefault(false);
  progress_->setTextVisible(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(progress_);
  buttons->addWidget(run_);
  buttons->addWidget(cancel_);
  buttons->addWidget(useUnit_);
  buttons->addWidget(copy);
  buttons->addWidget(save);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(table_, 1);
  layout->addWidget(pictures_, 2);
  layout->addLayout(buttons);
  connect(run_, &QPushButton::clicked, this, [this] { RunHandler([this] { Run(); }); });
  connect(cancel_, &QPushButton::clicked, this, &EvidenceWindow::Cancel);
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(TableText()); });
  connect(save, &QPushButton::clicked, this, [this] {
    RunHandler([this] {
      const QString path =
          AskForFile(this, "Save the evidence's pictures", "picture", {{"PNG pictures (*.png)", "png"}});
      if (!path.isEmpty()) SavePicture(path);
    });
  });
  connect(useUnit_, &QPushButton::clicked, this, [this] {
    if (result_ && result_->bestUnit) emit UnitChosen(candidates_[*result_->bestUnit]);
  });
  progressTimer_.setInterval(100);
  // The counter is looked at ten times a second, so the worker need not send a signal for each
  // step. Run replaces done_, so the member is read afresh at each tick and not captured.
  connect(&progressTimer_, &QTimer::timeout, this, [this] { progress_->setValue(done_->load()); });
  resize(900, 900);
  RememberGeometry(this, "evidence");
}

EvidenceWindow::~EvidenceWindow() = default;

// Everything goes into a local Prepared, and a field that does not read throws out of here, so a
// bad entry leaves the window's state and a run under way as they were.
EvidenceWindow::Prepared EvidenceWindow::ReadFields() const {
  Prepared prepared;
  velmora::EvidenceRequest& request = prepared.request;
  velmora::EvidenceSettings& settings = request.settings;
  for (std::size_t i = 0; i < relations_.size(); ++i)
    if (relations_[i]->isChecked()) settings.relations.push_back(velmora::kRelations[i]);
  settings.orb = velmora::ReadOrb(Typed(orb_));
  settings.angles = velmora::ReadAspects(Typed(angles_));
  settings.counts = velmora::ReadCounts(Typed(counts_));
  settings.tolerance = velmora::ReadTolerance(Typed(tolerance_));
  settings.countUnit = velmora::ReadCountUnit(countIn_->currentText().toStdString());
  settings.pairs = velmora::ReadPairsAhead(Typed(pairs_));
  settings.bodies.clear();
  for (const QString& name : bodies_->text().split(',', Qt::SkipEmptyParts))
    settings.bodies.push_back(velmora::BodyNamed(name.trimmed().toStdString()));
  settings.lineOrbBillionths = velmora::ReadPriceUnits(Typed(lineOrb_));
  settings.fan = fan_->isChecked();
  request.surrogates = velmora::ReadSurrogates(Typed(surrogates_));
  request.block = velmora::ReadBlock(Typed(block_));
  request.seed = velmora::ReadSeed(Typed(seed_));
  // The price a degree and the candidate units are read against the market's history, so they come
  // after this call. market_ has to give a history or throw, as the pointer is followed at once.
  prepared.market = market_();
  const velmora::PriceHistory& history = *prepared.market.history;
  settings.rule = prepared.market.rule;
  settings.unit = prepared.market.unit;
  if (onMap_->isChecked()) {
    if (!prepared.market.map) throw velmora::Error("The square has no price map: set one with Tools > Price map");
    settings.map = prepared.market.map;
  }
  if (!perDegree_->text().trimmed().isEmpty()) settings.perDegree = velmora::ReadPricePerDegree(history, Typed(perDegree_));
  // The word auto, in small letters, takes the units that SuggestedUnits finds for the history;
  // left empty, the request keeps the candidates it began with.
  if (const std::string units = Typed(units_); !units.empty())
    request.candidates = units == "auto" ? velmora::SuggestedUnits(history) : velmora::ReadUnits(history, units);
  return prepared;
}

void EvidenceWindow::Run() {
  Prepared prepared = ReadFields();
  // Said here in the chart's terms, before the run under way is ended.
  if (std::ranges::find(prepared.request.settings.relations, velmora::Relation::Angles) !=
          prepared.request.settings.relations.end() &&
      !prepared.request.settings.unit)
    throw velmora::Error("The angles relation needs the chart's price unit: type one in the chart's panel");
  // Joins the old worker, so that two runs are never under way at once. The word Cancelled it may
  // leave is replaced by ShowRunning below before the window paints again.
  Cancel();
  // A result of the old run may already wait in the event queue, where Cancel does not reach it;
  // the new number makes TakeResult drop it.
  const std::uint64_t serial = ++serial_;
  candidates_ = prepared.request.candidates;
  // Kept from the request, because the field can be edited while the run is under way and
  // ShowResult has to mark the counts that were tested.
  testedCounts_ = prepared.request.settings.counts;
  done_ = std::make_shared<std::atomic<int>>(0);
  progress_->setRange(0, prepared.request.surrogates);
  progress_->setValue(0);
  ShowRunning(true);
  setWindowTitle("Evidence: " + prepared.market.name);
  // The worker owns its Prepared, and with it a share of the history, so the bars stay alive
  // whatever the chart does. The name and the number of surrogates are read above, before the move
  // empties prepared.
  worker_ = std::jthread([this, prepared = std::move(prepared), serial, done = done_](std::stop_token stop) {
    std::optional<velmora::EvidenceResult> result;
    std::exception_ptr error;
    try {
      result = velmora::RunEvidence(*prepared.market.history, prepared.request, stop, done.get());
    } catch (...) {
      // An exception that left the thread's function would end the program, so it is carried to
      // TakeResult instead.
      error = std::current_exception();
    }
    if (stop.stop_requested()) return;
    // Queued, so that TakeResult runs on the window's thread, where widgets may be touched. It
    // must not wait for an answer: Cancel joins this thread from there, and the two would wait on
    // each other for ever.
    QMetaObject::invokeMethod(
        this,
        [this, serial, result = std::move(result), error]() mutable { TakeResult(serial, std::move(result), error); },
        Qt::QueuedConnection);
  });
}

// Can be called with no run under way: it then joins nothing and leaves the summary alone.
// Otherwise the join holds the window up until the worker returns.
void EvidenceWindow::Cancel() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  // Asked before ShowRunning clears running_.
  if (running_) summary_->setText("Cancelled");
  ShowRunning(false);
}

// Escape and the window's close button both come here in a QDialog, so a run does not go on behind
// a hidden window.
void EvidenceWindow::reject() {
  Cancel();
  QDialog::reject();
}

void EvidenceWindow::TakeResult(std::uint64_t serial, std::optional<velmora::EvidenceResult> result,
                                std::exception_ptr error) {
  if (serial != serial_) return;  // a run ended since
  // Posting the result was the worker's last act, so this join is brief.
  if (worker_.joinable()) worker_.join();
  ShowRunning(false);
  if (error) {
    summary_->clear();
    // Thrown again inside RunHandler, the worker's error takes the same path as one raised by a
    // click. The last good result and its table stay.
    RunHandler([&] { std::rethrow_exception(error); });
    return;
  }
  result_ = std::move(result);
  ShowResult();
  emit Finished();
}

// The Run button stays enabled throughout: pressing it again ends the run under way and starts
// another.
void EvidenceWindow::ShowRunning(bool running) {
  running_ = running;
  cancel_->setEnabled(running);
  if (running) {
    summary_->setText("Testing...");
    progressTimer_.start();
  } else {
    progressTimer_.stop();
  }
}

void EvidenceWindow::ShowResult() {
  std::vector<const velmora::RelationResult*> rows;
  for (const velmora::RelationResult& row : result_->relations) rows.push_back(&row);
  for (const velmora::RelationResult& row : result_->units) rows.push_back(&row);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The ten texts must match kEvidenceColumns in number and order, as the headers come from
    // there.
    const std::array<std::string, 10> cells = velmora::EvidenceRowTexts(*rows[r]);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->resizeColumnsToContents();
  // The timer has stopped, and its last look may have missed the final steps, so the bar is filled
  // here.
  progress_->setValue(progress_->maximum());
  summary_->setText(QString("Against %1 surrogates").arg(result_->surrogates));
  useUnit_->setEnabled(result_->bestUnit.has_value());
  const QString unit = countIn_->currentText() == "calendar" ? "days"
                       : countIn_->currentText() == "bars"   ? "bars"
                                                             : "trading days";
  pictures_->SetData(EvidencePictureData{*result_, testedCounts_, unit});
}

QString EvidenceWindow::TableText() const {
  return result_ ? QString::fromStdString(velmora::EvidenceTableText(*result_)) : QString();
}

QImage EvidenceWindow::Picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!pictures_->Data()) return image;
  QPainter painter(&image);
  // Black rather than the palette's text colour, which under a dark theme could be too pale for
  // the white page.
  painter.setPen(Qt::black);
  PaintEvidence(painter, image.rect(), *pictures_->Data());
  return image;
}

void EvidenceWindow::SavePicture(const QString& path) const {
  if (!result_) throw velmora::Error("Run the test first: there is no picture yet");
  // Drawn afresh at this size whatever the window's own, which gives each of the two pictures 700
  // by 600 pixels.
  SavePngAtomically(path, Picture(QSize(1400, 600)));
}
