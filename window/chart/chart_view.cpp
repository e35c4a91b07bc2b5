/*
 * Shows the price chart in a widget, zooms and pans it by wheel, keys and drags, and turns clicks
 * into signals. Its state is the content and the view; changing either marks a kept picture stale,
 * and the next paint draws it anew and keeps its layout, which the crosshair's readout uses.
 * Clicks and zooms build a fresh layout from the current view instead, so they need no paint
 * first. Choosing, placing and deleting are only reported by signals; the content stays as it is.
 * While the view follows the last bar, a resize moves it back there; a zoom, a pan, a fit or a
 * given view ends that.
 */
#include "chart/chart_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultBarPixels = 6;
constexpr double kWidestBar = 60;
constexpr double kZoomStep = 1.25;
// In pixels: how far a click may miss a pivot, or a bar's high or low, and still choose it.
constexpr int kPickDistance = 8;
// Panning and zooming keep this many bars in view, so that the chart is never lost.
constexpr double kBarsKeptInView = 10;

// Ctrl+= counts as zooming in too, since plus often shares that key and would need Shift.
bool IsZoomKey(const QKeyEvent* key) {
  if (!(key->modifiers() & Qt::ControlModifier)) return false;
  return key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal || key->key() == Qt::Key_Minus || key->key() == Qt::Key_0;
}

}  // namespace

PriceChartView::PriceChartView(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves arrive only while a button is held, and the crosshair could not follow
  // the bare pointer.
  setMouseTracking(true);
  // The wheel and a click or drag take the focus, so that the zoom keys that follow zoom
  // the chart rather than the grid's cells.
  setFocusPolicy(Qt::WheelFocus);
  setMinimumSize(240, 160);
  setToolTip("Wheel or Ctrl++ / Ctrl+- / Ctrl+0 zoom, a drag pans, a click on a pivot or a bar's high or low chooses it");
}

void PriceChartView::SetContent(ChartContent content) {
  content_ = std::move(content);
  Redraw();
}

void PriceChartView::SetContentFollowingLastBar(ChartContent content) {
  const auto countOf = [](const ChartContent& of) { return of.history ? static_cast<double>(of.history->bars.size()) : 0.0; };
  const double before = countOf(content_);
  // Read before the content is replaced, as the layout and the count must both be of the old bars.
  const bool lastShown = Layout().BarAt(PlotOf(rect()).right()) >= before - 1;
  content_ = std::move(content);
  // The last bar keeps its place on the screen: from 1000 bars to 1003, the left edge moves 3 bars
  // on. A view scrolled back into the past stays on its bars.
  if (lastShown) view_.firstBar += countOf(content_) - before;
  KeepBarsInView();
  Redraw();
  emit ViewChanged();
}

void PriceChartView::SetViewState(const ChartView& view) {
  view_ = view;
  // Otherwise the next resize would replace the given view with the last bars.
  followsLastBar_ = false;
  Redraw();
  emit ViewChanged();
}

void PriceChartView::SetColours(const ChartColours& colours) {
  colours_ = colours;
  Redraw();
}

void PriceChartView::ShowLastBars() {
  view_.barPixels = kDefaultBarPixels;
  KeepLastBarInView();
}

// Keeps the bar width and moves only the left edge, leaving two bar places free after the last
// bar. With 1000 bars and 600 pixels at 6 a bar, 100 fit, so the view starts at bar 902. A history
// shorter than the plot starts at bar 0.
void PriceChartView::KeepLastBarInView() {
  const double shown = PlotOf(rect()).width() / view_.barPixels;
  const double count = content_.history ? static_cast<double>(content_.history->bars.size()) : 0;
  view_.firstBar = std::max(0.0, count - shown + 2);
  followsLastBar_ = true;
  Redraw();
  emit ViewChanged();
}

void PriceChartView::KeepBarsInView() {
  const double count = content_.history ? static_cast<double>(content_.history->bars.size()) : 0;
  const double shown = PlotOf(rect()).width() / view_.barPixels;
  const double kept = std::min(kBarsKeptInView, count);
  // Bars so wide that fewer than `kept` fit: the least first bar may not pass the most.
  const double most = std::max(0.0, count - kept);
  // With 1000 bars and 100 places in view, the first bar may run from -90 (ten bars at the right
  // edge) to 990 (ten at the left). The inner min matters because std::clamp is undefined when its
  // lower bound exceeds its upper one.
  view_.firstBar = std::clamp(view_.firstBar, std::min(kept - shown, most), most);
}

ChartLayout PriceChartView::Layout() const { return ChartLayout(content_, view_, PlotOf(rect())); }

// Scales the bar width and then moves the left edge so that the bar under aboutX stays under it.
// With the view starting at bar 100 and 6 pixels a bar, bar 150 lies 300 pixels in; at 7.5 pixels
// the view must start at 110.
void PriceChartView::Zoom(double factor, double aboutX) {
  const ChartLayout before = Layout();
  // The last bar in view stays put: a zoom never scrolls today out of sight.
  const auto bars = content_.history ? static_cast<std::int64_t>(content_.history->bars.size()) : 0;
  if (bars > 0 && before.LastBar() == bars - 1 && before.FirstBar() <= bars - 1)
    aboutX = std::min(before.X(static_cast<double>(bars)), static_cast<double>(before.Plot().right()));
  // Taken from the layout of the old bar width, before the view changes below.
  const double barThere = before.BarAt(aboutX);
  // From the whole history across the plot to kWidestBar pixels a bar.
  const double count = content_.history ? static_cast<double>(std::max<std::size_t>(content_.history->bars.size(), 1)) : 1;
  const double narrowest = std::min(kDefaultBarPixels, PlotOf(rect()).width() / count);
  view_.barPixels = std::clamp(view_.barPixels * factor, narrowest, kWidestBar);
  followsLastBar_ = false;
  view_.firstBar = barThere - (aboutX - PlotOf(rect()).left()) / view_.barPixels;
  KeepBarsInView();
  Redraw();
  emit ViewChanged();
}

void PriceChartView::DefaultZoom() { ShowLastBars(); }

void PriceChartView::FitAll() {
  const double count = content_.history ? static_cast<double>(std::max<std::size_t>(content_.history->bars.size(), 1)) : 1;
  // The lower limit keeps the width above 0 even for a plot without width, as bar places are found
  // by dividing by it. Few bars stop at the widest bar and leave the rest of the plot empty.
  view_.barPixels = std::clamp(PlotOf(rect()).width() / count, 1e-6, kWidestBar);
  view_.firstBar = 0;
  followsLastBar_ = false;
  Redraw();
  emit ViewChanged();
}

// Pivots go before bars: the nearest within reach wins, and of two equally near the later in the
// list. Failing that, the bar under the point is tried, its high before its low, so a bar too
// short to tell them apart gives its high.
std::optional<ChosenPivot> PriceChartView::PivotAt(QPoint point) const {
  if (!content_.history || content_.history->bars.empty()) return std::nullopt;
  const ChartLayout layout = Layout();
  const velmora::PriceHistory& history = *content_.history;
  std::optional<ChosenPivot> nearest;
  double best = kPickDistance;
  for (const velmora::Pivot& pivot : content_.pivots) {
    // The half puts x in the middle of the bar's place, as a bar number alone is its left edge.
    const double x = layout.X(static_cast<double>(pivot.bar) + 0.5);
    if (std::abs(x - point.x()) > best) continue;
    // From the pivot's price to its marker's base: the whole triangle is its own.
    const double y = layout.Y(layout.Value(pivot.grains));
    const double base = pivot.high ? y - kMarkerBase : y + kMarkerBase;
    const double nearestY = std::clamp<double>(point.y(), std::min(y, base), std::max(y, base));
    const double distance = std::hypot(x - point.x(), nearestY - point.y());
    if (distance <= best) best = distance, nearest = ChosenPivot{static_cast<std::int64_t>(pivot.bar), pivot.high};
  }
  if (nearest) return nearest;
  // Floor, not a plain cast: a point at -0.4 must give bar -1, which is refused below, and not bar
  // 0.
  const auto bar = static_cast<std::int64_t>(std::floor(layout.BarAt(point.x())));
  if (bar < 0 || bar >= static_cast<std::int64_t>(history.bars.size())) return std::nullopt;
  const velmora::Bar& under = history.bars[static_cast<std::size_t>(bar)];
  const double high = layout.Y(layout.Value(under.High())), low = layout.Y(layout.Value(under.Low()));
  if (std::abs(point.y() - high) <= kPickDistance) return ChosenPivot{bar, true};
  if (std::abs(point.y() - low) <= kPickDistance) return ChosenPivot{bar, false};
  return std::nullopt;
}

bool PriceChartView::event(QEvent* event) {
  // The zoom keys are the chart's while it has the focus, not the grid's cell size.
  if (event->type() == QEvent::ShortcutOverride && IsZoomKey(static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt send the key on as an ordinary key press to this widget
    // instead of firing a shortcut.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void PriceChartView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && content_.chosenDrawing) {
    return emit DeleteRequested(*content_.chosenDrawing);
  }
  if (!IsZoomKey(event)) return QWidget::keyPressEvent(event);
  const double right = PlotOf(rect()).right();
  if (event->key() == Qt::Key_0)
    DefaultZoom();
  else
    Zoom(event->key() == Qt::Key_Minus ? 1 / kZoomStep : kZoomStep, right);
}

void PriceChartView::Redraw() {
  pictureStale_ = true;
  update();
}

void PriceChartView::paintEvent(QPaintEvent*) {
  // The chart is drawn again only when it changed: the crosshair moves over a picture.
  const qreal ratio = devicePixelRatioF();
  // The picture is measured in device pixels: a 400 by 300 widget at a ratio of 1.5 needs 600 by
  // 450. Moving to a screen of another ratio thus also draws it again.
  if (pictureStale_ || picture_.size() != size() * ratio) {
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    QPainter onPicture(&picture_);
    // Emplaced, since a layout holds a reference to the content and so cannot be assigned.
    pictureLayout_.emplace(PaintChart(onPicture, rect(), content_, view_, colours_));
    pictureStale_ = false;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  const ChartLayout& layout = *pictureLayout_;
  if (!pointer_ || !content_.history || content_.history->bars.empty() || !layout.Plot().contains(*pointer_)) return;
  // The crosshair, with the date of the bar and the price under the pointer.
  painter.setPen(QPen(colours_.text, 1, Qt::DotLine));
  painter.drawLine(QPoint(layout.Plot().left(), pointer_->y()), QPoint(layout.Plot().right(), pointer_->y()));
  painter.drawLine(QPoint(pointer_->x(), layout.Plot().top()), QPoint(pointer_->x(), layout.Plot().bottom()));
  const QString reading = ReadingAt(*pointer_);
  const QRect box = painter.fontMetrics().boundingRect(reading).adjusted(-4, -2, 4, 2);
  // The text's bounding box starts at its baseline, with a negative top, so its own left and top
  // are taken off to set it 4 pixels inside the plot's corner.
  const QRect placed = box.translated(layout.Plot().left() + 4 - box.left(), layout.Plot().top() + 4 - box.top());
  painter.fillRect(placed, colours_.background);
  painter.setPen(colours_.text);
  painter.drawRect(placed);
  painter.drawText(placed, Qt::AlignCenter, reading);
}

// Uses the layout of the last paint, so the reading agrees with the picture under the crosshair;
// before a first paint it is empty.
QString PriceChartView::ReadingAt(QPoint point) const {
  if (!pictureLayout_ || !content_.history || content_.history->bars.empty()) return {};
  const ChartLayout& layout = *pictureLayout_;
  const auto bar = static_cast<std::int64_t>(std::floor(layout.BarAt(point.x())));
  QStringList lines;
  for (const ChartDrawings* drawings : {&content_.derived, &content_.drawings})
    for (const auto& drawing : *drawings)
      if (drawing->Hits(QPointF(point), layout)) lines << drawing->Label();
  // A bar of the history reads its prices and volume; one to come, its date.
  QString prices;
  if (bar >= 0 && bar < static_cast<std::int64_t>(content_.history->bars.size())) {
    const velmora::PriceHistory& history = *content_.history;
    const velmora::Bar& under = history.bars[static_cast<std::size_t>(bar)];
    const auto price = [&](velmora::Bar::Column column) { return QString::fromStdString(history.PriceText(under, column)); };
    prices = QString("  O %1 H %2 L %3 C %4")
                 .arg(price(velmora::Bar::kOpen), price(velmora::Bar::kHigh), price(velmora::Bar::kLow), price(velmora::Bar::kClose));
    // A negative volume stands for none and is left out; 0 is written.
    if (under.volume >= 0) prices += "  V " + QString::fromStdString(history.VolumeText(under));
  }
  return layout.WhenTextOfBar(bar) + prices + "  " +
         ChartPriceText(content_, layout.PriceAt(point.y())) + (lines.isEmpty() ? QString() : "  " + lines.join(", "));
}

void PriceChartView::wheelEvent(QWheelEvent* event) {
  setFocus(Qt::MouseFocusReason);
  pointer_ = event->position().toPoint();  // the readout is of the zoomed chart under the pointer
  // A wheel notch is 120 units, so a fine wheel's 60 is half a step and zooms by the square root
  // of 1.25. Turning back by as much gives the inverse factor.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) Zoom(std::pow(kZoomStep, steps), event->position().x());
  event->accept();
}

void PriceChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  dragFrom_ = event->pos();
  // A drag is measured from this start and not from move to move, so limits met on the way do not
  // add up to a shift.
  dragFirstBar_ = view_.firstBar;
  dragged_ = false;
}

void PriceChartView::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->pos();
  if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
    const int moved = event->pos().x() - dragFrom_->x();
    // Up to 3 pixels still count as a click. Once passed, the press stays a drag even if the
    // pointer returns to its start.
    if (std::abs(moved) > 3) dragged_ = true;
    if (dragged_) {
      // Pulling 60 pixels to the right at 6 pixels a bar brings 10 earlier bars into view.
      view_.firstBar = dragFirstBar_ - moved / view_.barPixels;
      KeepBarsInView();
      followsLastBar_ = false;
      pictureStale_ = true;
      emit ViewChanged();
    }
  }
  update();
}

void PriceChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragFrom_) return QWidget::mouseReleaseEvent(event);
  dragFrom_.reset();
  // The end of a drag chooses and places nothing.
  if (dragged_) return;
  // Shift places a drawing; a plain click goes to the user's drawing under it first (not
  // while a tool is placed), then to a pivot or a bar's high or low.
  if (event->modifiers() & Qt::ShiftModifier) {
    if (content_.history && !content_.history->bars.empty()) {
      const ChartLayout layout = Layout();
      emit PlaceClicked(layout.BarAt(event->position().x()), layout.PriceAt(event->position().y()));
    }
    return;
  }
  const std::optional<std::size_t> drawing = placing_ ? std::nullopt : DrawingAt(event->pos());
  // Sent with no drawing as well, so that a click elsewhere is told apart from one on a drawing; a
  // pivot's signal may still follow it.
  if (!placing_) emit DrawingClicked(drawing);
  if (drawing) return;
  if (const std::optional<ChosenPivot> pivot = PivotAt(event->pos())) return emit PivotClicked(*pivot);
  emit NothingClicked();
}

std::optional<std::size_t> PriceChartView::DrawingAt(QPoint point) const {
  if (!content_.history || content_.history->bars.empty()) return std::nullopt;
  const ChartLayout layout = Layout();
  // Testing before the decrement keeps the unsigned index from wrapping below 0, also with no
  // drawings.
  for (std::size_t i = content_.drawings.size(); i-- > 0;)
    if (!content_.Hidden(i) && content_.drawings[i]->Hits(point, layout)) return i;  // the last drawn lies on top
  return std::nullopt;
}

void PriceChartView::resizeEvent(QResizeEvent*) {
  if (followsLastBar_) KeepLastBarInView();
  pictureStale_ = true;
  emit ViewChanged();  // more or fewer bars in view
}

void PriceChartView::leaveEvent(QEvent*) {
  // Without a pointer the next paint leaves out the crosshair and its reading.
  pointer_.reset();
  update();
}
