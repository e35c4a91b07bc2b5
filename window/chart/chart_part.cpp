/*
 * Keeps a chart's saved state (texts_, the drawings and two lists parallel to them) and derives
 * the bars, pivots and extremes from it. Setters test their input first, then alter the state
 * inside document_.Change and emit Changed; those touching the file, period or rule also run
 * FindData, which rebuilds what is derived. Load restores the same state from JSON. A reload of a
 * grown file goes through TakeRead to FindData and then FireAlerts, while PassClock tests the same
 * alerts against time, and both leave what they found in alertsFired_.
 */
#include "chart/chart_part.h"

#include <QFileInfo>
#include <QJsonArray>

#include "chart/drawing_kinds.h"
#include "document/square_document.h"
#include "document/workspace.h"
#include "engine/bar_periods.h"
#include "engine/error.h"
#include "engine/squaring.h"

namespace {

// The text that identifies a bar across reads of the file: the chosen pivot and the fired alerts
// are kept by it. TakeChanged compares it with BarWhenText, so the two must go on giving the same
// text.
QString When(const velmora::Bar& bar) { return QString::fromStdString(velmora::BarWhenText(bar)); }

}  // namespace

ChartPart::ChartPart(SquareDocument& document) : WorkspacePart("chart"), document_(document) { document.AddPart(this); }

// The view stays empty here, and SaveToFile fills it in. drawings_, hidden_ and alerts_ share one
// index, so an entry of each makes up one saved drawing.
ChartRecord ChartPart::Record() const {
  ChartRecord record{texts_, std::nullopt, {}};
  for (std::size_t i = 0; i < drawings_.size(); ++i) {
    QJsonObject saved = drawings_[i]->Save();
    // Both keys are written only when they apply; Load reads a missing one as shown, or as no
    // alert.
    if (hidden_[i]) saved["hidden"] = true;
    if (alerts_[i]) saved["alert"] = QJsonObject{{"firedOn", QJsonArray::fromStringList(*alerts_[i])}};
    record.drawings.append(saved);
  }
  return record;
}

// Without the view, so scrolling or zooming makes no difference to what is saved here.
QJsonValue ChartPart::Save() const { return ChartToJson(Record()); }

QJsonValue ChartPart::SaveToFile() const {
  ChartRecord record = Record();
  // The chart as it is shown comes first, then the view last loaded, then a default one.
  record.view = viewSource_ ? viewSource_() : loadedView_.value_or(ChartView{});
  return ChartToJson(record);
}

void ChartPart::Load(const QJsonValue& value, int /*version*/) {
  // Everything is read before anything changes.
  const ChartRecord record = ChartFromJson(value);
  // Filled beside the members and moved in only after the last check, so an Error from any drawing
  // leaves the chart as it was.
  ChartDrawings drawings;
  std::vector<bool> hidden;
  std::vector<std::optional<QStringList>> alerts;
  for (const QJsonValue value : record.drawings) {
    const QJsonObject saved = value.toObject();
    drawings.push_back(LoadDrawing(saved));
    const QJsonValue flag = saved.value("hidden");
    // A missing flag is undefined, passes this test and becomes false below.
    if (!flag.isUndefined() && !flag.isBool()) throw velmora::Error("a drawing's \"hidden\" is not true or false");
    hidden.push_back(flag.toBool());
    // Pushed before the alert is looked for, so that a drawing without one still has its entry and
    // the indexes stay in step.
    alerts.emplace_back();
    if (!saved.contains("alert")) continue;
    if (!drawings.back()->Watches()) throw velmora::Error("a drawing that watches nothing carries an alert");
    const QJsonObject alert = WorkspaceEntry(saved, "alert", QJsonValue::Object, "a drawing").toObject();
    alerts.back().emplace();
    for (const QJsonValue when : WorkspaceEntry(alert, "firedOn", QJsonValue::Array, "a drawing's alert").toArray()) {
      if (!when.isString()) throw velmora::Error("a drawing's alert names a bar that is not a date");
      *alerts.back() << when.toString();
    }
  }
  // Only these texts decide the bars and pivots. Where just the orb, the price unit, the chosen
  // pivot or the drawings differ, the history in memory is kept.
  const bool sameData = record.texts.dataChecksum == texts_.dataChecksum &&
                        record.texts.slashedDates == texts_.slashedDates && record.texts.rule == texts_.rule &&
                        record.texts.dataPath == texts_.dataPath && record.texts.period == texts_.period;
  texts_ = record.texts;
  drawings_ = std::move(drawings);
  hidden_ = std::move(hidden);
  alerts_ = std::move(alerts);
  if (!sameData) FindData();
  emit Changed();
  // Sent after Changed, so that listeners already have the loaded bars when the view reaches them.
  if (record.view) {
    loadedView_ = record.view;
    emit ViewLoaded(*record.view);
  }
}

void ChartPart::BeforeOpening() {
  // The file is read again as it is now: what was read before may have changed since.
  histories_ = PriceHistories();
  // Emptied texts no longer match a workspace that names a price file, so Load finds its data anew
  // even if the path and checksum are the same as before.
  texts_ = ChartTexts();
  history_.reset();
  pivots_.clear();
  extremes_.reset();
  problem_.clear();
}

void ChartPart::ImportHistory(const QString& path, velmora::SlashedDates slashed) {
  // Raises its Error here, before the step begins. The texts are then altered in a copy, which
  // keeps the rule, orb and price unit; the drawings are not touched.
  const PriceHistories::Read read = histories_.ReadFile(path, slashed);
  ChartTexts texts = texts_;
  texts.dataPath = path;
  texts.dataSize = read.size;
  texts.dataChecksum = read.checksum;
  texts.slashedDates = slashed == velmora::SlashedDates::MonthFirst ? "mdy"
                       : slashed == velmora::SlashedDates::DayFirst ? "dmy"
                                                                     : "";
  // The pivot is held as a bar's number, which means nothing among another file's bars.
  texts.chosenPivot.reset();
  texts.chosenPivotWhen.clear();
  texts.period.clear();  // a new file is shown in its own bars
  // The function holds a reference to a local, here as in the other steps, so it must run before
  // Change returns.
  document_.Change("Import " + QFileInfo(path).fileName(), [this, &texts] {
    texts_ = texts;
    FindData();
    emit Changed();
  });
}

// An empty text stands for the file's own bars; SetPeriod writes it so.
velmora::BarPeriod ChartPart::Period() const {
  return texts_.period.isEmpty() ? velmora::BarPeriod::File : velmora::ReadBarPeriod(texts_.period.toStdString());
}

void ChartPart::SetPeriod(velmora::BarPeriod period) {
  if (period == Period()) return;
  // A trial whose bars are thrown away: FindData would catch the same Error and fall back to the
  // file's bars instead of refusing.
  if (fileHistory_) velmora::BarsOfPeriod(*fileHistory_, period);  // refused before anything changes
  const QString text = period == velmora::BarPeriod::File ? QString() : QString::fromStdString(velmora::BarPeriodText(period));
  document_.Change("Period " + (text.isEmpty() ? QString("of the file") : text), [this, &text] {
    texts_.period = text;
    texts_.chosenPivot.reset();
    texts_.chosenPivotWhen.clear();
    FindData();
    emit Changed();
  });
}

void ChartPart::SetPivotRule(const QString& rule) {
  // Read and written back, so the step's name and the saved text have one spelling however the
  // rule was typed.
  const QString text = QString::fromStdString(velmora::PivotRuleText(velmora::ReadPivotRule(rule.toStdString())));
  document_.Change("Pivot rule " + text, [this, &text] {
    texts_.rule = text;
    FindData();
    emit Changed();
  });
}

// No FindData: neither the bars nor the pivots depend on the orb.
void ChartPart::SetSquaringOrb(const QString& orb) {
  const QString text = QString::fromStdString(velmora::DegreesText(velmora::ReadOrb(orb.trimmed().toStdString())));
  document_.Change(QString("Squaring orb %1").arg(text) + QString::fromUtf8("°"), [this, &text] {
    texts_.squaringOrb = text;
    emit Changed();
  });
}

void ChartPart::SetPriceUnit(const std::optional<velmora::PriceUnit>& unit) {
  QString ratio;
  QString shown = "none";
  if (unit) {
    // The ratio is what is kept, and PriceUnit reads it back; the history's own wording serves
    // only the step's name.
    ratio = QString::fromStdString(velmora::PriceUnitRatioText(*unit));
    shown = history_ ? QString::fromStdString(velmora::PriceUnitText(*history_, *unit)) : ratio;
  }
  document_.Change("Price unit " + shown, [this, &ratio] {
    texts_.priceUnit = ratio;
    emit Changed();
  });
}

std::optional<velmora::PriceUnit> ChartPart::PriceUnit() const {
  if (texts_.priceUnit.isEmpty()) return std::nullopt;
  return velmora::PriceUnitOfRatioText(texts_.priceUnit.toStdString());
}

void ChartPart::ChoosePivot(const std::optional<ChosenPivot>& pivot) {
  QString what = "Clear pivot";
  // With 100 bars, 0 to 99 are taken; 100, a negative number or any pivot without a history raises
  // the Error below.
  if (pivot && history_ && pivot->bar >= 0 && pivot->bar < static_cast<std::int64_t>(history_->bars.size())) {
    const velmora::Bar& bar = history_->bars[static_cast<std::size_t>(pivot->bar)];
    what = QString("Choose %1 %2 of %3")
               .arg(pivot->high ? "high" : "low",
                    QString::fromStdString(history_->PriceText(bar, pivot->high ? velmora::Bar::kHigh : velmora::Bar::kLow)),
                    QString::fromStdString(velmora::BarDateText(bar)));
  } else if (pivot) {
    throw velmora::Error("There is no such bar on the chart");
  }
  // Kept beside the bar's number so that TakeChanged can find the bar again after its number has
  // moved.
  const QString when = pivot ? When(history_->bars[static_cast<std::size_t>(pivot->bar)]) : QString();
  document_.Change(what, [this, &pivot, &when] {
    texts_.chosenPivot = pivot;
    texts_.chosenPivotWhen = when;
    emit Changed();
  });
}

void ChartPart::AddDrawing(std::shared_ptr<const ChartDrawing> drawing) {
  // The label is taken before the function moves the drawing away. All three lists grow together,
  // as RemoveDrawing shrinks them together.
  document_.Change(drawing->Label(), [this, &drawing] {
    drawings_.push_back(std::move(drawing));
    hidden_.push_back(false);
    alerts_.emplace_back();
    emit Changed();
  });
}

void ChartPart::RemoveDrawing(std::size_t index) {
  if (index >= drawings_.size()) return;
  document_.Change("Remove " + drawings_[index]->Label(), [this, index] {
    drawings_.erase(drawings_.begin() + static_cast<std::ptrdiff_t>(index));
    hidden_.erase(hidden_.begin() + static_cast<std::ptrdiff_t>(index));
    alerts_.erase(alerts_.begin() + static_cast<std::ptrdiff_t>(index));
    emit Changed();
  });
}

void ChartPart::SetHidden(std::size_t index, bool hidden) {
  if (index >= drawings_.size() || hidden_[index] == hidden) return;
  document_.Change((hidden ? "Hide " : "Show ") + drawings_[index]->Label(), [this, index, hidden] {
    hidden_[index] = hidden;
    emit Changed();
  });
}

PriceHistories::Reload ChartPart::ReloadHistory() {
  if (texts_.dataPath.isEmpty()) throw velmora::Error("There is no price history to read again: import one first");
  PriceHistories::Reload reload = histories_.ReloadFile(texts_, fileHistory_.get());
  alertsFired_.clear();
  if (reload.outcome == PriceHistories::Reload::Outcome::Grown) {
    document_.Change("Reload " + QFileInfo(texts_.dataPath).fileName(), [&] {
      // New bars, and in a period the last one's, which the new bars may have grown.
      const std::size_t shown = history_ ? history_->bars.size() : 0;
      // Replaces history_, so the count of bars shown has to be taken before it.
      TakeRead(reload.read, {});
      // In the file's own bars, 100 shown before means starting at bar 100, the first new one. In
      // a period, 20 shown means starting at 19, the last old bar; with none shown it starts at 0.
      FireAlerts(Period() == velmora::BarPeriod::File ? shown : std::max<std::size_t>(shown, 1) - 1);
    });
  }
  return reload;
}

QStringList ChartPart::TakeChanged(const PriceHistories::Read& read) {
  // Built before the step, so a period that the changed file cannot give raises its Error with
  // nothing altered.
  const velmora::PriceHistory now = velmora::BarsOfPeriod(*read.history, Period());
  QStringList lost;
  std::optional<ChosenPivot> chosen;
  if (texts_.chosenPivot) {
    const std::string when = texts_.chosenPivotWhen.toStdString();
    const auto found = std::ranges::find_if(now.bars, [&](const velmora::Bar& bar) { return velmora::BarWhenText(bar) == when; });
    // If three earlier bars are gone, a pivot on bar 40 is found by its date at 37. A pivot kept
    // without a date is never matched and counts as lost.
    if (found != now.bars.end() && !texts_.chosenPivotWhen.isEmpty())
      chosen = ChosenPivot{found - now.bars.begin(), texts_.chosenPivot->high};
    else
      lost << QString("the chosen pivot (the %1 of %2)")
                  .arg(texts_.chosenPivot->high ? "high" : "low",
                       texts_.chosenPivotWhen.isEmpty() ? QString("bar %1").arg(texts_.chosenPivot->bar) : texts_.chosenPivotWhen);
  }
  for (const auto& drawing : drawings_)
    if (!drawing->StandsOn(now)) lost << drawing->Label();
  // Drawings listed as lost are only reported: they stay on the chart. The pivot is set before
  // TakeRead, because FindData tests its number against the new bars.
  document_.Change("Take " + QFileInfo(texts_.dataPath).fileName() + " as it is now", [&] {
    texts_.chosenPivot = chosen;
    if (!chosen) texts_.chosenPivotWhen.clear();
    TakeRead(read, {});
  });
  return lost;
}

void ChartPart::SetAlert(std::size_t drawing, bool alert) {
  if (drawing >= drawings_.size() || !drawings_[drawing]->Watches())
    throw velmora::Error("An alert is carried by a price or time line, a tool's lines or the sky's events: choose one on "
                         "the chart");
  if (HasAlert(drawing) == alert) return;
  document_.Change((alert ? "Alert on " : "No alert on ") + drawings_[drawing]->Label(), [&] {
    // A new alert starts with no bars fired on, and taking one away forgets those it had.
    alerts_[drawing] = alert ? std::optional<QStringList>(QStringList()) : std::nullopt;
    emit Changed();
  });
}

// Needs history_ and extremes_, so callers return first when there is no history.
AlertGround ChartPart::Ground() const {
  return {*history_, PriceUnit(), texts_.period, extremes_->OfBars(history_->bars, 0, history_->bars.size())};
}

void ChartPart::FireAlerts(std::size_t fromBar) {
  if (!history_) return;
  const AlertGround ground = Ground();
  for (std::size_t bar = fromBar; bar < history_->bars.size(); ++bar) {
    const QString when = When(history_->bars[bar]);
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
      // A bar already on the alert's list is passed over, which lets ReloadHistory start again
      // from an old bar. hidden_ is not asked, so a hidden drawing's alert fires too.
      if (!alerts_[i] || alerts_[i]->contains(when)) continue;
      const QString reached = drawings_[i]->LinesReachedBy(ground, bar);
      if (reached.isEmpty()) continue;
      alertsFired_ << QString("%1 reached by the bar of %2").arg(reached, when);
      *alerts_[i] << when;
    }
  }
  if (!alertsFired_.isEmpty()) emit Changed();
}

void ChartPart::PassClock(double wallNow, double utNow) {
  alertsFired_.clear();
  if (!clockRead_) {
    clockRead_.emplace(wallNow, utNow);
    return;
  }
  // After a reading of 100.0, one of 99.5 gives the empty span 100.0 to 100.0 and 100.0 is kept; a
  // later 100.2 then gives 100.0 to 100.2. Each clock is held back separately.
  const ClockSpan span{clockRead_->first, std::max(wallNow, clockRead_->first), clockRead_->second,
                       std::max(utNow, clockRead_->second)};
  // Moved on even without a history, so time that passed then is not tested once there is one.
  clockRead_.emplace(span.wallUntil, span.utUntil);
  // Each span follows the last, so a moment is passed once: nothing need be kept of it.
  if (!history_) return;
  const AlertGround ground = Ground();
  for (std::size_t i = 0; i < drawings_.size(); ++i)
    if (alerts_[i]) alertsFired_ << drawings_[i]->MomentsPassed(ground, span);
}

void ChartPart::TakeRead(const PriceHistories::Read& read, const QString& what) {
  document_.Change(what, [this, &read] {
    // Only the size and checksum are taken from the read; FindData looks up the bars by these
    // texts.
    texts_.dataSize = read.size;
    texts_.dataChecksum = read.checksum;
    FindData();
    emit Changed();
  });
}

void ChartPart::FindData() {
  // Dropped first, so that when nothing is found the chart has no bars rather than those of the
  // file before.
  fileHistory_.reset();
  history_.reset();
  pivots_.clear();
  extremes_.reset();
  const std::optional<PriceHistories::Read> read = histories_.Find(texts_, problem_);
  if (!read) return;
  fileHistory_ = read->history;
  history_ = fileHistory_;
  try {
    if (Period() != velmora::BarPeriod::File)
      history_ = std::make_shared<const velmora::PriceHistory>(velmora::BarsOfPeriod(*fileHistory_, Period()));
  } catch (const velmora::Error& error) {
    // A file that became one of days under a period of minutes: its own bars are shown.
    problem_ = QString("The chart's %1 bars cannot be made: %2. It shows the file's own bars.").arg(texts_.period, error.what());
    // Cleared after the message has used it. Period() then agrees with history_, which still
    // points at the file's own bars, and the pivot goes because its number counted the period's
    // bars.
    texts_.period.clear();
    texts_.chosenPivot.reset();
    texts_.chosenPivotWhen.clear();
  }
  texts_.dataSize = read->size;
  texts_.dataChecksum = read->checksum;
  // Found on the bars shown, not the file's, and before the extremes, which are built from both.
  pivots_ = velmora::FindPivots(*history_, velmora::ReadPivotRule(texts_.rule.toStdString()));
  extremes_ = std::make_shared<const ChartExtremes>(*history_, pivots_);
  // With 250 bars the last is 249, so a pivot on 250 or later is dropped before anything reads
  // that bar.
  if (texts_.chosenPivot && texts_.chosenPivot->bar >= static_cast<std::int64_t>(history_->bars.size())) {
    problem_ = QString("The chosen pivot is not a bar of %1: no pivot is chosen.").arg(texts_.dataPath);
    texts_.chosenPivot.reset();
    texts_.chosenPivotWhen.clear();
  }
}
