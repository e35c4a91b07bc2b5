#pragma once
// The chart's dock: the pivot rule, the squaring lines' orb, the price unit and whether the
// scale is locked to it, a tool's text, the bars' look, a log scale and a price line's
// price above the chart.

#include <QWidget>

#include "chart/chart_view.h"

class QCheckBox;
class QLineEdit;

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
};
