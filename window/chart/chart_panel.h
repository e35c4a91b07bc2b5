#pragma once
// The chart's dock: the pivot rule, the squaring lines' orb, the price unit and whether the
// scale is locked to it, a tool's text, the bars' look, a log scale and a price line's
// price above the chart; beside it, the list of the user's tools and lines (each ticked
// while shown), where choosing one chooses it on the chart and Delete removes it, and under
// it the zones where the tools' lines meet, as a confluence finds them.

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "chart/chart_view.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

class ChartPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ChartPanel(QWidget* parent = nullptr);
  PriceChartView* View() const { return view_; }
  QLineEdit* RuleField() const { return rule_; }
  QLineEdit* SquaringOrbField() const { return orb_; }
  QLineEdit* PriceUnitField() const { return unit_; }
  QCheckBox* LockScaleBox() const { return lock_; }
  QLineEdit* ToolField() const { return tool_; }
  QCheckBox* CandlesBox() const { return candles_; }
  QCheckBox* LineBox() const { return line_; }
  QCheckBox* LogScaleBox() const { return log_; }
  QLineEdit* PriceLineField() const { return priceLine_; }
  QListWidget* ToolsList() const { return tools_; }
  QListWidget* ConfluenceList() const { return confluence_; }
  // The tools listed anew: their labels, which are hidden, and the one chosen. The list
  // stands beside the chart only while there is a tool.
  void ShowTools(const QStringList& labels, const std::vector<bool>& hidden, std::optional<std::size_t> chosen);
  // The confluence's zones listed anew, a line each; the list stands only while it has one.
  void ShowConfluence(const QStringList& zones);
  void ShowRule(const QString& rule);
  void ShowSquaringOrb(const QString& orb);
  void ShowPriceUnit(const QString& unit);

 signals:
  // Enter in the rule's field.
  void RuleEntered(const QString& rule);
  // Enter in the orb's field.
  void SquaringOrbEntered(const QString& orb);
  // Enter in the price unit's field, and in the tool's.
  void PriceUnitEntered(const QString& unit);
  void ToolEntered(const QString& typed);
  // Enter in the price line's field: a price line at the price typed.
  void PriceLineEntered(const QString& price);
  // A tool chosen in the list, ticked or unticked there, or deleted there with Delete.
  void ToolChosen(std::size_t tool);
  void ToolShown(std::size_t tool, bool shown);
  void ToolDeleteRequested(std::size_t tool);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* rule_;
  QLineEdit* orb_;
  QLineEdit* unit_;
  QCheckBox* lock_;
  QLineEdit* tool_;
  QCheckBox* candles_;
  QCheckBox* line_;
  QCheckBox* log_;
  QLineEdit* priceLine_;
  PriceChartView* view_;
  QWidget* lists_;  // the column of the two lists
  QListWidget* tools_;
  QListWidget* confluence_;
  QStringList shownZones_;
};
