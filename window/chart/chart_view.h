#pragma once
// The chart in the window: zoomed with the mouse wheel (or Ctrl++, Ctrl+- and Ctrl+0
// while it has the focus), panned by dragging, with a crosshair reading the date and the
// price under the pointer. A click on one of the user's drawings chooses it (Delete then
// removes it); elsewhere a click on a pivot, or on a bar's high or low, chooses that; a
// Shift-click places a drawing.

#include <QPixmap>
#include <QWidget>
#include <optional>

#include "chart/chart_picture.h"

class PriceChartView : public QWidget {
  Q_OBJECT

 public:
  explicit PriceChartView(QWidget* parent = nullptr);

  void SetContent(ChartContent content);
  // The same market with bars added (or taken away) at its end: where the last bar was in
  // view, the view moves with it.
  void SetContentFollowingLastBar(ChartContent content);
  const ChartContent& Content() const { return content_; }
  const ChartView& ViewState() const { return view_; }
  // A view as a workspace kept it; ShowLastBars for a history just imported.
  void SetViewState(const ChartView& view);
  void ShowLastBars();
  void SetColours(const ChartColours& colours);
  // While a tool is placed, a click goes to a pivot or a bar's high or low, over drawings.
  void SetPlacing(bool placing) { placing_ = placing; }
  // The high or low a point lies on: a pivot within a few pixels first, else the high or
  // low of the bar under it.
  std::optional<ChosenPivot> PivotAt(QPoint point) const;
  // The user's drawing a point lies on, the last drawn first.
  std::optional<std::size_t> DrawingAt(QPoint point) const;
  // The crosshair's readout at a point of the picture last drawn: the bar's date, its open,
  // high, low, close and volume, the price under the pointer and the labels of the lines
  // there (a label left out for want of room is read here).
  QString ReadingAt(QPoint point) const;
  // The zoom steps: wider or narrower bars about the plot's right edge, or the default.
  // Where the last bar is in view, it stays where it stands.
  void Zoom(double factor, double aboutX);
  void DefaultZoom();
  // Every bar of the history across the plot.
  void FitAll();

 signals:
  void PivotClicked(const ChosenPivot& pivot);
  // A plain click: the user's drawing it chose, or none where it missed them all.
  void DrawingClicked(std::optional<std::size_t> drawing);
  // A plain click on no drawing, pivot or bar's high or low.
  void NothingClicked();
  // Delete or Backspace while one of the user's drawings is chosen.
  void DeleteRequested(std::size_t drawing);
  // A Shift-click: the bar place and the price in points under it.
  void PlaceClicked(double bar, double price);
  // The bars in view changed: a zoom, a pan, a resize or a view set.
  void ViewChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ChartLayout Layout() const;
  // The chart changed: drawn again with the next paint.
  void Redraw();
  void KeepLastBarInView();
  void KeepBarsInView();

  ChartContent content_;
  ChartView view_;
  ChartColours colours_;
  QPixmap picture_;  // the chart as last drawn, under the crosshair, and its layout
  std::optional<ChartLayout> pictureLayout_;
  bool pictureStale_ = true;
  std::optional<QPoint> pointer_;     // the crosshair's place
  std::optional<QPoint> dragFrom_;    // where a drag began, and the first bar then
  double dragFirstBar_ = 0;
  bool dragged_ = false;
  bool placing_ = false;
  bool followsLastBar_ = false;  // ShowLastBars keeps the last bar in view as the chart resizes
};
