#pragma once
// The chart's part of the workspace: the price history's file, the pivot rule, the chosen
// pivot and the user's drawings, with what they give (the history read from the file and
// its pivots by the rule). Every change is one step of the square's document; the view
// (where the chart was scrolled and zoomed to) is kept by the file but not undone.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chart/chart_drawing.h"
#include "chart/chart_json.h"
#include "chart/chart_picture.h"
#include "chart/price_histories.h"
#include "document/workspace_part.h"
#include "engine/bar_periods.h"
#include "engine/pivots.h"
#include "engine/price_unit.h"
#include "engine/price_file.h"

class SquareDocument;

class ChartPart : public WorkspacePart {
  Q_OBJECT

 public:
  // Joins the document's parts.
  explicit ChartPart(SquareDocument& document);

  const ChartTexts& Texts() const { return texts_; }
  const std::optional<ChosenPivot>& Chosen() const { return texts_.chosenPivot; }
  // The bars shown: those of the file (none without one, or where it could not be read
  // again) in the chart's period; and their pivots by the rule.
  const std::shared_ptr<const velmora::PriceHistory>& History() const { return history_; }
  // The bars as the file holds them, whatever the period shown.
  const std::shared_ptr<const velmora::PriceHistory>& FileHistory() const { return fileHistory_; }
  const std::vector<velmora::Pivot>& Pivots() const { return pivots_; }
  // The extremes of the history's bars and of the pivots, made again when either changes.
  const std::shared_ptr<const ChartExtremes>& Extremes() const { return extremes_; }
  const ChartDrawings& Drawings() const { return drawings_; }
  // Where the view the file keeps comes from: the chart as it is shown. Without one, the
  // view last loaded.
  void SetViewSource(std::function<ChartView()> source) { viewSource_ = std::move(source); }
  // A view kept elsewhere shown (a market's as it was left, when an Undo shows it again).
  void ShowView(const ChartView& view) {
    loadedView_ = view;
    emit ViewLoaded(view);
  }

  // File > Import price history: the file's bars, with no pivot chosen. Raises the
  // reader's Error (AmbiguousDates included) and then changes nothing.
  void ImportHistory(const QString& path, velmora::SlashedDates slashed);
  // File > Reload price history (and its watcher): the file read again, only its new bytes
  // where it grew. A grown file is taken with its new bars, as one step: the pivots are
  // found again, the chosen pivot and the drawings stay on their bars. A changed file is
  // not taken: the outcome says where it differs, and TakeChanged takes it. Raises the
  // reader's Error for a file that does not read.
  PriceHistories::Reload ReloadHistory();
  // The alerts the last reload or the last check of the clock fired: what was reached.
  const QStringList& AlertsFired() const { return alertsFired_; }
  // One of the user's drawings given an alert (or its alert taken away), as one step.
  // Raises an Error for a drawing that watches nothing (ChartDrawing::Watches).
  void SetAlert(std::size_t drawing, bool alert);
  bool HasAlert(std::size_t drawing) const { return alerts_.at(drawing).has_value(); }
  // The bars an alert fired on (their dates as BarWhenText writes them), kept in the
  // workspace so that a bar fires it once.
  QStringList FiredOn(std::size_t drawing) const { return alerts_.at(drawing).value_or(QStringList()); }
  // The clocks read now (Julian Days of the bars' clock and of UT): the alerts whose time
  // lines or events they passed since the last reading fire. The first reading only starts
  // the watch, and a clock turned back passes nothing until it is past its last reading.
  void PassClock(double wallNow, double utNow);
  // A changed file read again, as one step: the chosen pivot put back on the bar of its
  // date and time. What could not be put back (the pivot, drawings whose day has no bar
  // now) is listed.
  QStringList TakeChanged(const PriceHistories::Read& read);
  // The bars shown built for a period (the file's own for File), as one step: the chosen
  // pivot goes, its bar being of the other period. Minutes of daily bars raise the Error.
  void SetPeriod(velmora::BarPeriod period);
  velmora::BarPeriod Period() const;
  // A rule that does not read raises its Error and changes nothing.
  void SetPivotRule(const QString& rule);
  // The orb of the chosen pivot's squaring time lines, in degrees (0 to 180, as ReadOrb
  // takes it), as one step; an orb that does not read raises its Error.
  void SetSquaringOrb(const QString& orb);
  // The price unit a bar (none for none), as one step; the unit the texts keep.
  void SetPriceUnit(const std::optional<velmora::PriceUnit>& unit);
  std::optional<velmora::PriceUnit> PriceUnit() const;
  // A bar's high or low (a pivot's, or any bar's the user clicked), or none.
  void ChoosePivot(const std::optional<ChosenPivot>& pivot);
  // One of the user's drawings added or removed, as a step named by its label.
  void AddDrawing(std::shared_ptr<const ChartDrawing> drawing);
  void RemoveDrawing(std::size_t index);
  // A drawing hidden (kept, but neither drawn nor chosen by a click) or shown again, as a
  // step; the workspace keeps which are hidden.
  void SetHidden(std::size_t index, bool hidden);
  bool IsHidden(std::size_t index) const { return hidden_.at(index); }

  QJsonValue Save() const override;
  QJsonValue SaveToFile() const override;
  void Load(const QJsonValue& value, int version) override;
  void BeforeOpening() override;
  QString OpenedNote() const override { return problem_; }

 signals:
  // Load took a view from a workspace file.
  void ViewLoaded(const ChartView& view);

 private:
  ChartRecord Record() const;
  // The history and pivots of texts_, from those read or its file (grown since: then
  // texts_ take the size and checksum of the file now).
  void FindData();
  // A read of the file taken as one step named by what.
  void TakeRead(const PriceHistories::Read& read, const QString& what);
  // The alerts of the user's drawings whose lines the bars shown from one on reach, each
  // fired once a bar: the bar kept on its alert and said in alertsFired_.
  void FireAlerts(std::size_t fromBar);
  AlertGround Ground() const;

  SquareDocument& document_;
  ChartTexts texts_;
  ChartDrawings drawings_;
  std::vector<bool> hidden_;  // by drawing
  std::vector<std::optional<QStringList>> alerts_;  // by drawing: the bars an alert fired on
  std::optional<ChartView> loadedView_;
  std::function<ChartView()> viewSource_;
  PriceHistories histories_;
  std::shared_ptr<const velmora::PriceHistory> fileHistory_;  // as the file holds them
  std::shared_ptr<const velmora::PriceHistory> history_;      // in the period
  std::vector<velmora::Pivot> pivots_;
  std::shared_ptr<const ChartExtremes> extremes_;
  QString problem_;  // why the file was not read when the workspace was opened
  QStringList alertsFired_;
  std::optional<std::pair<double, double>> clockRead_;  // the last reading of the bars' clock and UT
};
