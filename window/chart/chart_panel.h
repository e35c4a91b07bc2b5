#pragma once
// The chart's dock: the pivot rule and the bars' look above the chart.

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
  QCheckBox* CandlesBox() const { return candles_; }
  void ShowRule(const QString& rule);

 signals:
  // Enter in the rule's field.
  void RuleEntered(const QString& rule);

 private:
  QLineEdit* rule_;
  QCheckBox* candles_;
  PriceChartView* view_;
};
