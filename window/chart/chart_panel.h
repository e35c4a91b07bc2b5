#pragma once
// The chart's dock: the pivot rule, the squaring lines' orb, the bars' look and a price
// line's price above the chart.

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
  QCheckBox* CandlesBox() const { return candles_; }
  QLineEdit* PriceLineField() const { return priceLine_; }
  void ShowRule(const QString& rule);
  void ShowSquaringOrb(const QString& orb);

 signals:
  // Enter in the rule's field.
  void RuleEntered(const QString& rule);
  // Enter in the orb's field.
  void SquaringOrbEntered(const QString& orb);
  // Enter in the price line's field: a price line at the price typed.
  void PriceLineEntered(const QString& price);

 private:
  QLineEdit* rule_;
  QLineEdit* orb_;
  QCheckBox* candles_;
  QLineEdit* priceLine_;
  PriceChartView* view_;
};
