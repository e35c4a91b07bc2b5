#include "document/square_document.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

#include "document/document_step.h"
#include "engine/calendar.h"
#include "engine/cell_search.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/square_cells.h"
#include "engine/strip_entries.h"
#include "engine/trading_calendar.h"
#include "files/atomic_file.h"

namespace {

// Merge ids of the steps that take in the next of their kind.
constexpr int kFindNumberMergeId = 1;
constexpr int kFirstFieldMergeId = 100;  // + the entry's place in the strip's entries

QString FromText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString KeyOf(const velmora::StripEntry& entry) { return FromText(entry.key); }
QString KeyOf(velmora::Field field) { return KeyOf(velmora::StripEntryOf(field)); }
QString KeyOf(velmora::Box box) { return KeyOf(velmora::StripEntryOf(box)); }

// The strip's entry of a key the strip hands over, which is always one of them.
const velmora::StripEntry& EntryNamed(const QString& key) {
  const velmora::StripEntry* entry = velmora::StripEntryNamed(key.toStdString());
  if (!entry) throw velmora::Error("\"" + key.toStdString() + "\" is not a field or check box of the strip");
  return *entry;
}

// Counts a change or a restore running, for as long as it runs.
class Inside {
 public:
  explicit Inside(int& depth) : depth_(depth) { ++depth_; }
  ~Inside() { --depth_; }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;

 private:
  int& depth_;
};

QString CannotOpen(const QString& path, const QString& why) { return QString("Cannot open \"%1\": %2").arg(path, why); }

}  // namespace

SquareDocument::SquareDocument(QObject* parent) : QObject(parent) {
  for (const velmora::StripEntry& entry : velmora::kStripEntries) {
    if (entry.kind == velmora::StripEntry::Kind::Text) {
      strip_.texts[KeyOf(entry)] = FromText(velmora::StartingText(entry));
    } else {
      strip_.checked[KeyOf(entry)] = false;
    }
  }
  connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit ModifiedChanged(!clean); });
}

// The state.

std::optional<velmora::PriceMap> SquareDocument::CurrentPriceMap() const {
  if (!priceMap_) return std::nullopt;
  // Set only once it reads: from the price map's dialog, or a workspace that was checked.
  return PriceMapOf(*priceMap_, DecimalSeparator());
}

velmora::CellReading SquareDocument::CellsReading() const {
  std::vector<velmora::RecordedAction> actions;
  for (const GridStep& step : steps_) {
    velmora::RecordedAction& recorded = actions.emplace_back();
    recorded.action = step.action;
    recorded.firstDate = step.inputs.texts.value(KeyOf(velmora::Field::FirstDate)).toStdString();
    recorded.weeks = step.inputs.checked.value(KeyOf(velmora::Box::Weeks));
    // Set only once it reads: from the trading days' dialog, or a workspace that was checked.
    if (step.tradingDays) recorded.tradingDays = std::make_shared<velmora::TradingCalendar>(TradingCalendarOf(*step.tradingDays));
  }
  return velmora::ReadingAfter(actions, DecimalSeparator());
}

std::uint64_t SquareDocument::SpiralNumberAt(GridCell cell) const {
  return velmora::NumberOfCell({cell.col, cell.row}, cells_.ColCount(), cells_.RowCount());
}

std::optional<GridCell> SquareDocument::CellOfSpiralNumber(std::uint64_t number) const {
  const std::optional<velmora::CellPlace> cell = velmora::CellOfNumber(number, cells_.ColCount(), cells_.RowCount());
  if (!cell) return std::nullopt;
  return GridCell{cell->col, cell->row};
}

velmora::CellStyleSnapshot SquareDocument::StyleSnapshot() const {
  return {Text(velmora::Field::SquareSize), Text(velmora::Field::FindNumber), dayCount_.toStdString(), marks_.marks,
          cells_.ColCount()};
}

std::optional<GridCell> SquareDocument::CellShowing(std::uint64_t number) const {
  // On a square of prices, the cell that shows the number's price on the map it was
  // written with (Prices begins the record: what follows it is Bonds, which ends prices).
  std::string text = velmora::IntegerToText(static_cast<std::int64_t>(number));
  if (CellsReading().kind == velmora::CellReading::Kind::Prices) {
    text = PriceMapOf(*steps_.front().map, DecimalSeparator()).PriceOfNumber(number);
  }
  const std::vector<velmora::CellPlace> found = velmora::CellsShowing(cells_, text);
  if (found.empty()) return std::nullopt;
  return GridCell{found.front().col, found.front().row};
}

void SquareDocument::AddPart(WorkspacePart* part) {
  parts_.push_back(part);
  connect(part, &QObject::destroyed, this, [this, part] { std::erase(parts_, part); });
}

// The user's changes.

void SquareDocument::Change(const QString& what, const std::function<void()>& change, int mergeId) {
  if (changeDepth_ > 0) {
    change();
    return;
  }
  Workspace before = ToWorkspace();
  // A change that fails part way has changed the document too: that much is a step.
  const auto pushStep = [&] {
    Workspace after = ToWorkspace();
    if (after != before) undo_.push(new DocumentStep(*this, what, mergeId, std::move(before), std::move(after)));
  };
  try {
    const Inside inside(changeDepth_);
    change();
  } catch (...) {
    pushStep();
    throw;
  }
  pushStep();
}

void SquareDocument::PressStart() {
  Change("Start", [this] {
    // A press of Start begins afresh: the overlay goes. (Center and Dates, which perform
    // Start, keep it: it follows the spiral numbers through their relabelling.)
    overlay_.Clear();
    emit OverlayChanged();
    PerformStart();
  });
}

void SquareDocument::Clear() { Change("Clear", [this] { PerformStart(); }); }

void SquareDocument::ClearMarks() {
  Change("Clear marks", [this] {
    marks_.ClearMarks();
    emit MarksChanged();
    PerformStart();
  });
}

void SquareDocument::Press(GridAction action) {
  Change(NameOf(action), [this, action] { Recorded(action); });
}

QString SquareDocument::NameOf(GridAction action) const {
  switch (action) {
    case GridAction::Start: return "Start";
    case GridAction::Centre: return "Center on " + FieldText(velmora::Field::CentreNumber);
    case GridAction::Dates: return "Dates from " + FieldText(velmora::Field::FirstDate);
    case GridAction::Bonds: return "Bonds from " + FieldText(velmora::Field::BondQuote);
    case GridAction::Prices: return "Prices";
  }
  return {};
}

void SquareDocument::Step(const QString& what, void (*step)(velmora::FormControls&, bool), bool up) {
  Change(QString("%1 %2").arg(what, up ? "up" : "down"), [this, step, up] { step(*this, up); });
}

void SquareDocument::EditField(const QString& key, const QString& text) {
  const velmora::StripEntry& entry = EntryNamed(key);
  Change(
      "Typing in " + FromText(velmora::TextName(entry)),
      [this, &key, &text] {
        strip_.texts[key] = text;
        emit FieldsChanged();
      },
      kFirstFieldMergeId + static_cast<int>(&entry - velmora::kStripEntries.data()));
}

void SquareDocument::TypeFindNumber(const QString& text) {
  Change(
      "Find A Number",
      [this, &text] {
        strip_.texts[KeyOf(velmora::Field::FindNumber)] = text;
        emit FieldsChanged();
        PerformStart();
      },
      kFindNumberMergeId);
}

void SquareDocument::SetBox(const QString& key, bool checked) {
  const velmora::StripEntry& entry = EntryNamed(key);
  Change(QString("%1 %2").arg(checked ? "Tick" : "Clear", FromText(entry.words)), [this, &key, checked] {
    strip_.checked[key] = checked;
    emit FieldsChanged();
  });
}

void SquareDocument::RecordMark(GridCell cell) {
  Change("Mark", [this, cell] {
    marks_.Record(cell.col, cell.row);
    emit MarksChanged();
  });
}

void SquareDocument::SetOverlay(const std::vector<std::uint64_t>& numbers) {
  Change(numbers.empty() ? "Clear overlay" : "Overlay", [this, &numbers] {
    overlay_.Clear();
    overlay_.Set(numbers);
    emit OverlayChanged();
  });
}

void SquareDocument::SetChosenLevel(const QString& what, std::optional<std::uint64_t> number) {
  Change(what, [this, number] {
    overlay_.chosenLevel = number;
    emit OverlayChanged();
  });
}

void SquareDocument::SetPriceMap(const std::optional<PriceMapTexts>& map) {
  Change("Price map", [this, &map] {
    priceMap_ = map;
    emit PriceMapChanged();
  });
}

void SquareDocument::SetTradingDays(const std::optional<TradingDaysTexts>& days) {
  Change("Trading days", [this, &days] {
    tradingDays_ = days;
    emit TradingDaysChanged();
  });
}

void SquareDocument::UseCellPixels(const QString& what, std::int64_t pixels) {
  Change(what, [this, pixels] {
    const std::string text = velmora::IntegerToText(pixels);
    SetText(velmora::Field::CellSize, text);
    SetCellSize(static_cast<std::int32_t>(velmora::TextToInteger(text)));
  });
}

void SquareDocument::Activate() {
  {
    const Inside inside(changeDepth_);
    PerformStart();
    SetText(velmora::Field::SecondDate, velmora::TodayDateText());
    strip_.checked[FromText(velmora::kCentreUpKey)] = true;
    strip_.checked[KeyOf(velmora::Box::Days)] = true;
    emit FieldsChanged();
    marks_.MarkCounter = 0;
    emit MarksChanged();
  }
  undo_.clear();
}

// The record of the cells: the actions since the last Start.

void SquareDocument::Recorded(GridAction action) {
  GridStep step{action, strip_, 1, std::nullopt, std::nullopt};
  if (action == GridAction::Prices) step.map = priceMap_;
  if (action == GridAction::Dates) step.tradingDays = tradingDays_;
  const std::uint64_t revision = cellsRevision_;
  const auto record = [&] {
    if (action != GridAction::Bonds) steps_.clear();
    if (!steps_.empty() && steps_.back().action == action && steps_.back().inputs == step.inputs) {
      ++steps_.back().repeat;
    } else {
      steps_.push_back(step);
    }
  };
  // An action that fails is recorded when it changed the cells before failing, so that
  // the replay fails at the same cell.
  recording_ = true;
  try {
    RunGridAction(action);
  } catch (...) {
    recording_ = false;
    if (cellsRevision_ != revision) record();
    throw;
  }
  recording_ = false;
  record();
}

void SquareDocument::RunGridAction(GridAction action) {
  switch (action) {
    case GridAction::Start: velmora::RunStart(*this); break;
    case GridAction::Centre: velmora::RunCentre(*this); break;
    case GridAction::Dates:
      if (tradingDays_) {
        velmora::RunTradingDates(*this, TradingCalendarOf(*tradingDays_));
      } else {
        velmora::RunDates(*this);
      }
      break;
    case GridAction::Bonds: velmora::RunBonds(*this); break;
    case GridAction::Prices: {
      const std::optional<velmora::PriceMap> map = CurrentPriceMap();
      if (!map) throw velmora::Error("There is no price map to relabel with: set one with Tools > Price map");
      velmora::RunPrices(*this, *map);
      break;
    }
  }
}

bool SquareDocument::GoesOnFromRecorded(const std::vector<GridStep>& steps) const {
  if (steps_.empty() || steps.size() < steps_.size()) return false;
  const std::size_t last = steps_.size() - 1;
  GridStep pressedMore = steps[last];
  pressedMore.repeat = steps_[last].repeat;
  return std::equal(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(last), steps.begin()) &&
         pressedMore == steps_[last] && steps[last].repeat >= steps_[last].repeat;
}

bool SquareDocument::Replay(const std::vector<GridStep>& steps, ReplayOf of, const ReplayProgress& progress) {
  // Steps that go on from those the cells show (a redone Bonds press) run only the presses
  // after them; any others make the cells again from their first Start.
  std::size_t first = 0;
  int pressesDone = 0;
  if (GoesOnFromRecorded(steps)) {
    first = steps_.size() - 1;
    pressesDone = steps_.back().repeat;
  }
  std::int64_t pressCount = 0;
  for (std::size_t i = first; i < steps.size(); ++i) pressCount += steps[i].repeat - (i == first ? pressesDone : 0);
  std::int64_t pressed = 0;
  recording_ = true;
  const auto recorded = qScopeGuard([this] { recording_ = false; });
  for (std::size_t i = first; i < steps.size(); ++i) {
    const GridStep& step = steps[i];
    strip_ = step.inputs;
    if (step.map) priceMap_ = step.map;
    if (step.action == GridAction::Dates) tradingDays_ = step.tradingDays;
    for (int press = i == first ? pressesDone : 0; press < step.repeat; ++press) {
      if (progress && !progress(pressed++, pressCount)) return false;
      const std::uint64_t revision = cellsRevision_;
      try {
        RunGridAction(step.action);
      } catch (const velmora::Error& error) {
        // An action recorded as it failed reached the cells first, and fails again at the
        // same cell, leaving them as it did then: it was reported then. One that fails
        // before it reaches them, or a file's first action failing, was never recorded.
        if (cellsRevision_ == revision || (of == ReplayOf::File && i == 0)) {
          throw velmora::Error(QString("action %1 (%2) does not run: %3")
                                   .arg(i + 1)
                                   .arg(NameOf(step.action))
                                   .arg(error.what())
                                   .toStdString());
        }
      }
    }
  }
  steps_ = steps;
  return true;
}

void SquareDocument::Restore(const Workspace& state) {
  const Inside inside(changeDepth_);
  // Only what differs is said to have changed: undoing a mark repaints, nothing more.
  const Workspace was = ToWorkspace();
  // The cells are what the recorded actions make: the same actions, the same cells. A
  // replay writes the fields as the actions did, so they are shown anew after it.
  const bool replayed = state.steps != steps_;
  if (replayed) Replay(state.steps, ReplayOf::History, {});
  strip_ = state.strip;
  dayCount_ = state.dayCount;
  if (replayed || state.strip != was.strip || state.dayCount != was.dayCount) emit FieldsChanged();
  if (cellPixels_ != state.cellPixels) SetCellSize(state.cellPixels);
  marks_ = state.marks;
  if (state.marks != was.marks) emit MarksChanged();
  overlay_.Clear();
  overlay_.Set(state.overlay);
  overlay_.chosenLevel = state.chosenLevel;
  if (state.overlay != was.overlay || state.chosenLevel != was.chosenLevel) emit OverlayChanged();
  priceMap_ = state.priceMap;
  if (state.priceMap != was.priceMap) emit PriceMapChanged();
  tradingDays_ = state.tradingDays;
  if (state.tradingDays != was.tradingDays) emit TradingDaysChanged();
  // A state the parts saved loads as it was saved.
  for (WorkspacePart* part : parts_) {
    const QJsonValue value = state.parts.value(part->Key(), QJsonValue::Undefined);
    if (value != was.parts.value(part->Key(), QJsonValue::Undefined)) part->Load(value, state.version);
  }
}

void SquareDocument::LoadParts(const Workspace& state, int version) {
  for (WorkspacePart* part : parts_) part->Load(state.parts.value(part->Key(), QJsonValue::Undefined), version);
}

// What the square shows.

QString SquareDocument::Title() const {
  // What the cells show, from the actions since the last Start and the inputs they read.
  const auto text = [](const GridStep& step, velmora::Field field) { return step.inputs.texts.value(KeyOf(field)); };
  const auto checked = [](const GridStep& step, velmora::Box box) { return step.inputs.checked.value(KeyOf(box)); };
  QString shows = "the spiral's numbers";
  std::int64_t bondsPresses = 0;
  const GridStep* bonds = nullptr;
  for (const GridStep& step : steps_) {
    switch (step.action) {
      case GridAction::Start: shows = "the spiral's numbers"; break;
      case GridAction::Centre:
        shows = QString("Center # %1, counting %2")
                    .arg(text(step, velmora::Field::CentreNumber), checked(step, velmora::Box::CentreDown) ? "down" : "up");
        break;
      case GridAction::Dates:
        shows = QString("dates from %1, a %2 a number")
                    .arg(text(step, velmora::Field::FirstDate), checked(step, velmora::Box::Weeks) ? "week" : "day");
        break;
      case GridAction::Prices:
        shows = QString("prices from %1, %2 a number").arg(step.map->start, step.map->increment);
        break;
      case GridAction::Bonds:
        bondsPresses += step.repeat;
        bonds = &step;
        break;
    }
  }
  if (bonds) {
    shows += QString(", then Bonds from %1 counting %2 (%3 %4)")
                 .arg(text(*bonds, velmora::Field::BondQuote), checked(*bonds, velmora::Box::BondsDown) ? "down" : "up")
                 .arg(bondsPresses)
                 .arg(bondsPresses == 1 ? "press" : "presses");
  }
  return QString("Velmora square %1 x %2, %3").arg(cells_.ColCount()).arg(cells_.RowCount()).arg(shows);
}

// Workspaces.

Workspace SquareDocument::ToWorkspace() const {
  Workspace workspace;
  workspace.strip = strip_;
  workspace.dayCount = dayCount_;
  workspace.cellPixels = cellPixels_;
  workspace.steps = steps_;
  workspace.marks = marks_;
  workspace.overlay.assign(overlay_.numbers.begin(), overlay_.numbers.end());
  std::ranges::sort(workspace.overlay);
  workspace.chosenLevel = overlay_.chosenLevel;
  workspace.priceMap = priceMap_;
  workspace.tradingDays = tradingDays_;
  workspace.version = kWorkspaceVersion;
  for (const WorkspacePart* part : parts_)
    if (const QJsonValue state = part->Save(); !state.isUndefined()) workspace.parts[part->Key()] = state;
  return workspace;
}

void SquareDocument::Save(const QString& path, const Workspace& view) {
  Workspace workspace = ToWorkspace();
  workspace.anchor = view.anchor;
  workspace.extent = view.extent;
  workspace.current = view.current;
  workspace.firstVisible = view.firstVisible;
  workspace.views = view.views;
  for (const WorkspacePart* part : parts_) workspace.parts[part->Key()] = part->SaveToFile();  // undefined: not written
  const QByteArray json = WorkspaceToJson(workspace);
  WriteFileAtomically(path, [&](QIODevice& file) { return file.write(json) == json.size(); });
  path_ = path;
  undo_.setClean();
  emit PathChanged();
}

std::optional<Workspace> SquareDocument::Open(const QString& path, const ReplayProgress& progress) {
  // What is not a regular file (a device, a pipe, a folder) is never opened: reading one
  // could block or run on without end.
  if (const QFileInfo info(path); info.exists() && !info.isFile())
    throw velmora::Error(CannotOpen(path, "it is not a file").toStdString());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw velmora::Error(CannotOpen(path, file.errorString()).toStdString());
  const QByteArray json = file.read(kLargestWorkspaceFile + 1);
  if (json.size() > kLargestWorkspaceFile) {
    throw velmora::Error(
        CannotOpen(path, QString("it is over %1 MB, more than any workspace holds").arg(kLargestWorkspaceFile >> 20)).toStdString());
  }
  Workspace workspace;
  try {
    QStringList keys;
    for (const WorkspacePart* part : parts_) keys << part->Key();
    workspace = WorkspaceFromJson(json, keys);
  } catch (const velmora::Error& error) {
    throw velmora::Error(CannotOpen(path, error.what()).toStdString());
  }
  // Every price map of the file must be one, before anything changes.
  std::vector<std::optional<PriceMapTexts>> maps = {workspace.priceMap};
  for (const GridStep& step : workspace.steps) maps.push_back(step.map);
  for (const std::optional<PriceMapTexts>& map : maps) {
    try {
      if (map) PriceMapOf(*map, DecimalSeparator());
    } catch (const velmora::Error& error) {
      throw velmora::Error(CannotOpen(path, QString("its price map cannot be read: ") + error.what()).toStdString());
    }
  }
  // The square is built aside from the cells shown, which come back if the file's actions
  // do not run, leave its cells off the square, or the user cancels.
  const Workspace was = ToWorkspace();
  velmora::CellMatrix shown;
  std::swap(shown, cells_);
  steps_.clear();
  bool partsOpened = false;
  // The state shown comes back whole: the cells, and every part once any began opening.
  const auto putBack = [&] {
    PutBack(was, std::move(shown));
    if (partsOpened) LoadParts(was, kWorkspaceVersion);
  };
  try {
    const Inside inside(changeDepth_);
    if (!Replay(workspace.steps, ReplayOf::File, progress)) {
      putBack();
      return std::nullopt;
    }
    CheckOnSquare(workspace);
    partsOpened = true;
    for (WorkspacePart* part : parts_) part->BeforeOpening();
    LoadParts(workspace, workspace.version);
  } catch (const velmora::Error& error) {
    putBack();
    throw velmora::Error(CannotOpen(path, error.what()).toStdString());
  } catch (...) {
    putBack();
    throw;
  }
  shown = velmora::CellMatrix();  // the old square's memory goes before the rest is read
  // The parts hold the file's states already: Restore leaves them as they are.
  workspace.parts = ToWorkspace().parts;
  Restore(workspace);
  path_ = path;
  undo_.clear();
  emit PathChanged();
  return workspace;
}

void SquareDocument::CheckOnSquare(const Workspace& workspace) const {
  const std::int32_t size = cells_.ColCount();
  const auto check = [size](GridCell cell, const QString& what) {
    if (cell.col >= size || cell.row >= size) {
      throw velmora::Error(QString("%1 (%2, %3) is off the square of %4").arg(what).arg(cell.col).arg(cell.row).arg(size).toStdString());
    }
  };
  for (const velmora::Mark& mark : workspace.marks.marks) check({mark.col, mark.row}, "a mark");
  check(workspace.anchor, "the selection");
  check(workspace.extent, "the selection");
  check(workspace.current, "the current cell");
  check(workspace.firstVisible, "the first cell in view");
  const std::uint64_t cellCount = static_cast<std::uint64_t>(size) * static_cast<std::uint64_t>(size);
  for (const std::uint64_t number : workspace.overlay) {
    if (number > cellCount) {
      throw velmora::Error(QString("the overlay's number %1 is off the square of %2").arg(number).arg(size).toStdString());
    }
  }
}

void SquareDocument::PutBack(const Workspace& state, velmora::CellMatrix&& cells) {
  const Inside inside(changeDepth_);
  cells_ = std::move(cells);
  ++cellsRevision_;
  steps_ = state.steps;
  strip_ = state.strip;
  dayCount_ = state.dayCount;
  marks_ = state.marks;
  priceMap_ = state.priceMap;
  tradingDays_ = state.tradingDays;
  if (cellPixels_ != state.cellPixels) SetCellSize(state.cellPixels);
  emit CountsChanged();
  emit CellsChanged();
  emit FieldsChanged();
  emit MarksChanged();
  emit PriceMapChanged();
  emit TradingDaysChanged();
}

// The engine's view of the strip and the cells.

QString SquareDocument::FieldText(velmora::Field field) const { return strip_.texts.value(KeyOf(field)); }

std::string SquareDocument::Text(velmora::Field field) const { return FieldText(field).toStdString(); }

void SquareDocument::SetText(velmora::Field field, std::string_view text) {
  strip_.texts[KeyOf(field)] = FromText(text);
  emit FieldsChanged();
}

bool SquareDocument::Checked(velmora::Box box) const { return strip_.checked.value(KeyOf(box)); }

void SquareDocument::SetDayCountCaption(std::string_view caption) {
  dayCount_ = FromText(caption);
  emit FieldsChanged();
}

void SquareDocument::SetCellSize(std::int32_t pixels) {
  cellPixels_ = pixels;
  emit CellPixelsChanged();
}

void SquareDocument::SetSquareSize(std::int32_t count) {
  cells_.Reshape(count, count);
  ++cellsRevision_;
  emit CountsChanged();
}

velmora::CellMatrix& SquareDocument::Cells() {
  ++cellsRevision_;
  emit CellsChanged();
  return cells_;
}

// Start as the actions that perform it run it: its error goes on to them, so that it
// ends the performing action too (Center and Dates then relabel nothing).
void SquareDocument::PerformStart() {
  if (recording_) {
    velmora::RunStart(*this);  // the first step of a recorded action, part of it
  } else {
    Recorded(GridAction::Start);
  }
}

char SquareDocument::DecimalSeparator() const {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}
