#include "chart/chart_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/bar_places.h"
#include "engine/date_ticks.h"
#include "engine/trading_calendar.h"

namespace {

using velmora::Bar;

// A step of 1, 2 or 5 times a power of ten giving about `pixels` between lines.
double NiceStep(double range, double pixels, double span) {
  // The smallest step that would keep lines the wanted distance apart. A range of 30 over 400
  // pixels at 40 a line gives 3, which rounds up to 5, so lines fall about 67 pixels apart. The
  // range must be above zero for the logarithm.
  const double raw = range * pixels / std::max(span, 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= raw) return factor * power;
  // Reached when raw is more than five times the power: 7 becomes 10.
  return 10 * power;
}

}  // namespace

namespace {

// The bars' values and the pivots' (a high's none as a low, a low's none as a high).
auto BarLows(const std::vector<Bar>& bars) { return [&bars](std::size_t i) { return bars[i].Low(); }; }
auto BarHighs(const std::vector<Bar>& bars) { return [&bars](std::size_t i) { return bars[i].High(); }; }
auto BarVolumes(const std::vector<Bar>& bars) { return [&bars](std::size_t i) { return bars[i].volume; }; }
auto NoLows() { return [](std::size_t) { return INT64_MAX; }; }
auto PivotLows(const std::vector<velmora::Pivot>& pivots) {
  return [&pivots](std::size_t i) { return pivots[i].high ? INT64_MAX : pivots[i].grains; };
}
auto PivotHighs(const std::vector<velmora::Pivot>& pivots) {
  return [&pivots](std::size_t i) { return pivots[i].high ? pivots[i].grains : INT64_MIN; };
}

}  // namespace

ChartExtremes::ChartExtremes(const velmora::PriceHistory& history, const std::vector<velmora::Pivot>& pivots)
    : bars_(history.bars.size()),
      pivots_(pivots.size()),
      barBlocks_(bars_, BarLows(history.bars), BarHighs(history.bars)),
      pivotBlocks_(pivots_, PivotLows(pivots), PivotHighs(pivots)),
      volumeBlocks_(bars_, NoLows(), BarVolumes(history.bars)) {}

std::int64_t ChartExtremes::MostVolume(const std::vector<Bar>& bars, std::size_t first, std::size_t end) const {
  return volumeBlocks_.Of(first, end, NoLows(), BarVolumes(bars)).high;
}

velmora::LowHigh ChartExtremes::OfBars(const std::vector<Bar>& bars, std::size_t first, std::size_t end) const {
  return barBlocks_.Of(first, end, BarLows(bars), BarHighs(bars));
}

velmora::LowHigh ChartExtremes::OfPivots(const std::vector<velmora::Pivot>& pivots, std::size_t first, std::size_t end) const {
  return pivotBlocks_.Of(first, end, PivotLows(pivots), PivotHighs(pivots));
}

ChartLayout::ChartLayout(const ChartContent& content, const ChartView& view, const QRect& plot)
    : content_(content), view_(view), plot_(plot), labels_(QRectF(plot)) {
  if (!content.history || content.history->bars.empty()) return;
  const std::vector<Bar>& bars = content.history->bars;
  extremes_ = content.extremes && content.extremes->Fits(*content.history, content.pivots)
                  ? content.extremes
                  : std::make_shared<const ChartExtremes>(*content.history, content.pivots);
  grainsPerPoint_ = static_cast<double>(content.history->GrainsPerPoint());
  // A file with volumes writes them on its last bar (a row may leave one out).
  if (bars.back().volume >= 0 && plot.height() > 120) {
    const int pane = plot.height() / 5;
    volumePane_ = QRect(plot.left(), plot.bottom() - pane + 1, plot.width(), pane);
    plot_.setBottom(volumePane_.top() - 5);
    labels_ = ChartLabels(QRectF(plot_));
  }
  const auto count = static_cast<std::int64_t>(bars.size());
  first_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(view.firstBar)), 0, count);
  last_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(BarAt(plot_.right()))), -1, count - 1);
  // The prices of the bars in view, or of every bar when the view lies past them (as
  // it does to show time lines ahead of the last bar).
  const bool anyInView = first_ <= last_;
  const velmora::LowHigh range = extremes_->OfBars(bars, static_cast<std::size_t>(anyInView ? first_ : 0),
                                                   static_cast<std::size_t>(anyInView ? last_ + 1 : count));
  const std::int64_t low = range.low, high = range.high;
  const bool locked = view.lockScale && content.unit;
  log_ = view.logScale && !locked && low > 0;
  if (log_) {
    const double least = std::log(Value(low)), most = std::log(Value(high));
    const double margin = std::max((most - least) * 0.05, 1e-6);
    low_ = least - margin;
    scale_ = plot_.height() / (most + margin - low_);
  } else {
    const double margin = std::max((Value(high) - Value(low)) * 0.05, 1 / grainsPerPoint_);
    low_ = Value(low) - margin;
    scale_ = plot_.height() / (Value(high) + margin - low_);
  }
  if (locked) {
    // A unit a bar's width: pixels a point are the bar's pixels over the unit's points.
    const velmora::ExactRatio& unit = content.unit->grainsPerBar;
    scale_ = view.barPixels * grainsPerPoint_ * static_cast<double>(unit.denominator) / static_cast<double>(unit.numerator);
    low_ = (Value(low) + Value(high)) / 2 - plot_.height() / 2.0 / scale_;
  }
  lastDayBars_ = velmora::LastDayBars(*content.history);
}

double ChartLayout::BarOfDay(std::chrono::sys_days day) const {
  return static_cast<double>(velmora::BarPlaceOfDay(*content_.history, lastDayBars_, day));
}

QString ChartLayout::WhenTextOfBar(std::int64_t bar) const {
  return QString::fromStdString(velmora::BarPlaceText(*content_.history, lastDayBars_, bar));
}

QRect PlotOf(const QRect& area) { return area.adjusted(0, 4, -kPriceAxisWidth, -kDateAxisHeight); }

namespace {

velmora::PriceNotation AxisNotation(const ChartContent& content) {
  // A notation set in the content wins; otherwise a history kept in ticks reads in 128ths and any
  // other in decimals.
  return content.axisNotation.value_or(content.history->ticks ? velmora::PriceNotation::OneTwentyEighths
                                                              : velmora::PriceNotation::Decimal);
}

double TickOf(const ChartContent& content) {
  switch (AxisNotation(content)) {
    case velmora::PriceNotation::ThirtySeconds: return 1.0 / 32;
    case velmora::PriceNotation::SixtyFourths: return 1.0 / 64;
    case velmora::PriceNotation::OneTwentyEighths: return 1.0 / 128;
    case velmora::PriceNotation::Decimal: break;
  }
  // Zero tells PaintAxes that there is no tick to align its lines to.
  return 0;
}

}  // namespace

QString ChartPriceText(const ChartContent& content, double price) {
  const velmora::PriceHistory& history = *content.history;
  const velmora::PriceNotation notation = AxisNotation(content);
  if (notation == velmora::PriceNotation::Decimal && !history.ticks) {
    // Rounded to a whole grain first, because the history formats grains and not fractional
    // prices.
    const double grains = std::round(price * static_cast<double>(history.GrainsPerPoint()));
    return QString::fromStdString(history.PriceText(static_cast<std::int64_t>(grains), velmora::DecimalForm(history.decimals)));
  }
  if (notation == velmora::PriceNotation::Decimal) return QString::number(price, 'f', 5);
  // The nearest tick of the notation, in 128ths.
  const int perTick = notation == velmora::PriceNotation::ThirtySeconds ? 4 : notation == velmora::PriceNotation::SixtyFourths ? 2 : 1;
  // Rounds in units of the notation and then scales back to 128ths. In thirty-seconds, 110.51 is
  // 14145.28 in 128ths, or 3536.32 units of 4, which gives 14144, the price 110.5.
  const auto ticks = static_cast<std::int64_t>(std::round(price * 128 / perTick)) * perTick;
  const velmora::PriceForm form = perTick == 4   ? velmora::PriceForm::ThirtySeconds
                                  : perTick == 2 ? velmora::PriceForm::SixtyFourths
                                                 : velmora::PriceForm::OneTwentyEighths;
  // A negative price is written with five decimals instead of ticks.
  return ticks < 0 ? QString::number(price, 'f', 5) : QString::fromStdString(velmora::TickText(ticks, form));
}

namespace {

// A line through the closes: of each bar, or where bars are narrower than a pixel, of each
// pixel column's last bar.
void PaintClosesLine(QPainter& painter, const ChartLayout& layout, const std::vector<Bar>& bars, const ChartView& view,
                     const ChartColours& colours) {
  QPolygonF line;
  const auto closeAt = [&](std::int64_t i) {
    return QPointF(layout.X(static_cast<double>(i) + 0.5), layout.Y(layout.Value(bars[static_cast<std::size_t>(i)].Close())));
  };
  if (view.barPixels < 1) {
    const QRect& plot = layout.Plot();
    for (int x = plot.left(); x <= plot.right(); ++x) {
      const auto last = std::min<std::int64_t>(layout.LastBar(), static_cast<std::int64_t>(std::floor(layout.BarAt(x + 1))) - 1);
      if (last >= layout.FirstBar()) line << closeAt(last);
    }
  } else {
    for (std::int64_t i = layout.FirstBar(); i <= layout.LastBar(); ++i) line << closeAt(i);
  }
  painter.setPen(QPen(colours.text, 1.5));
  painter.drawPolyline(line);
}

void PaintBars(QPainter& painter, const ChartLayout& layout, const ChartContent& content, const ChartView& view,
               const ChartColours& colours) {
  const std::vector<Bar>& bars = content.history->bars;
  if (view.closesLine) return PaintClosesLine(painter, layout, bars, view, colours);
  const QRect& plot = layout.Plot();
  if (view.barPixels < 1) {
    // Narrower than a pixel: one line a pixel column, from the lowest low to the highest high.
    painter.setPen(colours.text);
    std::int64_t bar = layout.FirstBar();
    for (int x = plot.left(); x <= plot.right() && bar <= layout.LastBar(); ++x) {
      const auto end = std::min<std::int64_t>(layout.LastBar() + 1, static_cast<std::int64_t>(std::floor(layout.BarAt(x + 1))));
      if (end <= bar) continue;
      const velmora::LowHigh range = layout.Extremes().OfBars(bars, static_cast<std::size_t>(bar), static_cast<std::size_t>(end));
      bar = end;
      painter.drawLine(QPointF(x + 0.5, layout.Y(layout.Value(range.high))), QPointF(x + 0.5, layout.Y(layout.Value(range.low))));
    }
    return;
  }
  const double half = std::max(1.0, view.barPixels * 0.35);
  for (std::int64_t i = layout.FirstBar(); i <= layout.LastBar(); ++i) {
    const Bar& bar = bars[static_cast<std::size_t>(i)];
    const double x = layout.X(static_cast<double>(i) + 0.5);
    const double open = layout.Y(layout.Value(bar.Open())), close = layout.Y(layout.Value(bar.Close()));
    const QColor colour = bar.Close() >= bar.Open() ? colours.up : colours.down;
    painter.setPen(colour);
    painter.drawLine(QPointF(x, layout.Y(layout.Value(bar.High()))), QPointF(x, layout.Y(layout.Value(bar.Low()))));
    if (view.candles) {
      const QRectF body(QPointF(x - half, std::min(open, close)), QPointF(x + half, std::max(open, close) + 1));
      painter.fillRect(body, colour);
    } else {
      painter.drawLine(QPointF(x - half, open), QPointF(x, open));
      painter.drawLine(QPointF(x, close), QPointF(x + half, close));
    }
  }
}

// Lines across the plot at round prices, labelled in the axis's notation.
void PaintPriceAxis(QPainter& painter, const ChartLayout& layout, const ChartContent& content, const ChartColours& colours) {
  const QRect& plot = layout.Plot();
  const QFontMetrics metrics = painter.fontMetrics();
  const double top = layout.PriceAt(plot.top()), bottom = layout.PriceAt(plot.bottom());
  const auto priceLine = [&](double price) {
    const double y = layout.Y(price);
    painter.setPen(colours.grid);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(colours.text);
    painter.drawText(QPointF(plot.right() + 6, y + metrics.ascent() / 2.0), ChartPriceText(content, price));
  };
  // Lines at least a grain apart, so that no two labels read the same.
  const double grain = 1.0 / static_cast<double>(content.history->GrainsPerPoint());
  if (layout.LogScale()) {
    // A step chosen where each line stands keeps them about as far apart from the bottom
    // to the top: 100, 200, 500 over one decade, 1000, 2000, 5000 over the next.
    double price = bottom;
    for (int line = 0; line <= plot.height() / 4; ++line) {
      const double step = std::max(NiceStep(layout.PriceAt(layout.Y(price) - 40) - price, 1, 1), grain);
      const double next = (std::floor(price / step) + 1) * step;
      if (next > top || next <= price) break;
      priceLine(price = next);
    }
    return;
  }
  // In ticks, on whole ticks (a tick, 2, 4 ... up to a point).
  double step = std::max(NiceStep(top - bottom, 40, plot.height()), grain);
  if (const double tick = TickOf(content); tick > 0 && step < 1)
    for (double ticks = tick; ticks <= 1; ticks *= 2)
      if (ticks >= step) {
        step = ticks;
        break;
      }
  // Counted in whole steps, at most one every few pixels: where a step is finer than a
  // double's spacing at the price (a grain of 43000.123456789012), adding it would not
  // move the price and the lines would never end.
  const double firstLine = std::ceil(bottom / step);
  const double lines = std::min(std::floor(top / step) - firstLine + 1, plot.height() / 4.0 + 1);
  for (double line = 0; line < lines; ++line) priceLine((firstLine + line) * step);
}

// Dates under the plot, at whole bars.
void PaintDateAxis(QPainter& painter, const ChartLayout& layout, const ChartColours& colours) {
  const QRect& plot = layout.Plot();
  // Under the volumes' pane where there is one.
  const int bottom = layout.VolumePane().isEmpty() ? plot.bottom() : layout.VolumePane().bottom();
  const QFontMetrics metrics = painter.fontMetrics();
  // Dates about every 100 pixels: the first bar of each round period of time among the bars,
  // and past the last one every so many of the bars to come.
  const double barsApart = std::max(1.0, std::ceil(100 / std::max(1e-9, layout.X(1) - layout.X(0))));
  std::vector<std::int64_t> labelled =
      velmora::RoundTimeBars(*layout.Content().history, layout.FirstBar(), layout.LastBar(), barsApart);
  const auto count = static_cast<double>(layout.Content().history->bars.size());
  for (double bar = std::ceil(std::max(static_cast<double>(layout.FirstBar()), count) / barsApart) * barsApart;
       bar <= std::floor(layout.BarAt(plot.right())); bar += barsApart)
    labelled.push_back(static_cast<std::int64_t>(bar));
  double lastDateEnd = -1e9;
  for (const std::int64_t bar : labelled) {
    const double x = layout.X(static_cast<double>(bar) + 0.5);
    if (x < plot.left() || x > plot.right()) continue;
    painter.setPen(colours.grid);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, bottom));
    // Centred under its line, moved in where it would be cut at the plot's edges, and left
    // out where it would run into the one before.
    const QString text = layout.WhenTextOfBar(bar);
    const double width = metrics.horizontalAdvance(text);
    const double left = std::clamp(x - width / 2, static_cast<double>(plot.left()), plot.right() + 1.0 - width);
    if (left < lastDateEnd + 8) continue;
    lastDateEnd = left + width;
    painter.setPen(colours.text);
    painter.drawText(QPointF(left, bottom + metrics.ascent() + 4), text);
  }
}

// The volumes in their pane: a column a pixel (the largest volume of its bars), or a column
// a bar where bars are wider than a pixel, scaled to the largest in view.
void PaintVolumes(QPainter& painter, const ChartLayout& layout, const ChartColours& colours) {
  const QRect& pane = layout.VolumePane();
  if (pane.isEmpty() || layout.LastBar() < layout.FirstBar()) return;
  const std::vector<Bar>& bars = layout.Content().history->bars;
  const auto first = static_cast<std::size_t>(layout.FirstBar()), end = static_cast<std::size_t>(layout.LastBar() + 1);
  const std::int64_t most = layout.Extremes().MostVolume(bars, first, end);
  if (most <= 0) return;
  painter.setPen(colours.grid);
  painter.drawLine(pane.topLeft(), pane.topRight());
  painter.setPen(colours.volume);
  const double scale = (pane.height() - 2) / static_cast<double>(most);
  const auto column = [&](double x, std::int64_t volume, double width) {
    if (volume <= 0) return;
    const double height = static_cast<double>(volume) * scale;
    painter.fillRect(QRectF(x, pane.bottom() + 1 - height, width, height), colours.volume);
  };
  if (layout.X(1) - layout.X(0) >= 2) {
    const double width = std::max(1.0, (layout.X(1) - layout.X(0)) * 0.6);
    for (std::size_t i = first; i < end; ++i) column(layout.X(static_cast<double>(i) + 0.5) - width / 2, bars[i].volume, width);
    return;
  }
  std::size_t bar = first;
  for (int x = pane.left(); x <= pane.right() && bar < end; ++x) {
    const auto to = std::min(end, static_cast<std::size_t>(std::max(0.0, std::floor(layout.BarAt(x + 1)))));
    if (to <= bar) continue;
    column(x, layout.Extremes().MostVolume(bars, bar, to), 1);
    bar = to;
  }
}

void PaintMarker(QPainter& painter, double x, double y, bool high) {
  const double tip = high ? y - kMarkerTip : y + kMarkerTip, base = high ? y - kMarkerBase : y + kMarkerBase;
  const QPointF triangle[] = {{x, tip}, {x - 4, base}, {x + 4, base}};
  painter.drawPolygon(triangle, 3);
}

void PaintPivots(QPainter& painter, const ChartLayout& layout, const ChartContent& content, const ChartColours& colours) {
  const velmora::PriceHistory& history = *content.history;
  // The pivots in view: they run in bar order.
  const auto byBar = [](const velmora::Pivot& pivot, std::int64_t bar) { return static_cast<std::int64_t>(pivot.bar) < bar; };
  const auto first = std::lower_bound(content.pivots.begin(), content.pivots.end(), layout.FirstBar(), byBar);
  const auto last = std::lower_bound(first, content.pivots.end(), layout.LastBar() + 1, byBar);
  painter.setPen(colours.pivot);
  painter.setBrush(colours.pivot);
  const QRect& plot = layout.Plot();
  if (last - first > plot.width() / 4) {
    // More pivots than triangles fit: each pixel column marks its highest pivot high and
    // lowest pivot low, unlabelled.
    // A dot above a high and below a low: thousands of them, where triangles would cost
    // a frame. A column's pivots are those whose bar's middle lies in it (the first and
    // the last column take those just outside the plot).
    auto from = first;
    for (int column = 0; column <= plot.width() && from != last; ++column) {
      const double nextBar = std::ceil(layout.BarAt(plot.left() + column + 1) - 0.5);
      const auto to = column == plot.width() ? last : std::lower_bound(from, last, static_cast<std::int64_t>(nextBar), byBar);
      if (to == from) continue;
      const velmora::LowHigh marks = layout.Extremes().OfPivots(content.pivots, static_cast<std::size_t>(from - content.pivots.begin()),
                                                                static_cast<std::size_t>(to - content.pivots.begin()));
      from = to;
      const double x = plot.left() + static_cast<double>(column);
      if (marks.high != INT64_MIN) painter.fillRect(QRectF(x - 1, layout.Y(layout.Value(marks.high)) - 6, 3, 3), colours.pivot);
      if (marks.low != INT64_MAX) painter.fillRect(QRectF(x - 1, layout.Y(layout.Value(marks.low)) + 3, 3, 3), colours.pivot);
    }
  } else {
    const bool labelled = last - first <= 200;  // more labels would only overwrite one another
    const QFontMetricsF metrics(painter.font());
    for (auto pivot = first; pivot != last; ++pivot) {
      const double x = layout.X(static_cast<double>(pivot->bar) + 0.5);
      const double y = layout.Y(layout.Value(pivot->grains));
      painter.setPen(colours.pivot);
      painter.setBrush(colours.pivot);
      PaintMarker(painter, x, y, pivot->high);
      if (!labelled) continue;
      // Beside the marker, on the right or else on the left (the newest pivot's at the
      // plot's right edge), never over another label.
      const QString text = QString::fromStdString(velmora::PivotPriceText(history, *pivot)) + (pivot->confirmed ? "" : "?");
      const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
      const double top = pivot->high ? y - kMarkerBase - size.height() : y + kMarkerBase;
      if (const auto box = layout.Labels().Take({QRectF(QPointF(x + 5, top), size), QRectF(QPointF(x - 5 - size.width(), top), size)}))
        layout.Labels().Write(painter, *box, text, colours.pivot);
    }
  }
  painter.setBrush(Qt::NoBrush);
  if (content.chosen && content.chosen->bar >= 0 && content.chosen->bar < static_cast<std::int64_t>(history.bars.size())) {
    const Bar& bar = history.bars[static_cast<std::size_t>(content.chosen->bar)];
    const double x = layout.X(static_cast<double>(content.chosen->bar) + 0.5);
    const double y = layout.Y(layout.Value(content.chosen->high ? bar.High() : bar.Low()));
    painter.setPen(QPen(colours.chosen, 2));
    painter.drawEllipse(QPointF(x, y), 7, 7);
  }
}

}  // namespace

ChartLayout PaintChart(QPainter& painter, const QRect& area, const ChartContent& content, const ChartView& view,
                       const ChartColours& colours) {
  painter.fillRect(area, colours.background);
  ChartLayout layout(content, view, PlotOf(area));
  layout.Labels().SetVeil(colours.background);
  if (!content.history || content.history->bars.empty()) {
    painter.setPen(colours.text);
    painter.drawText(area, Qt::AlignCenter, "File > Import price history... shows your market's bars here.");
    return layout;
  }
  painter.save();
  painter.setClipRect(layout.Plot().united(layout.VolumePane()).adjusted(0, 0, kPriceAxisWidth, kDateAxisHeight));
  PaintPriceAxis(painter, layout, content, colours);
  PaintDateAxis(painter, layout, colours);
  PaintVolumes(painter, layout, colours);
  painter.setClipRect(layout.Plot());
  PaintBars(painter, layout, content, view, colours);
  for (const auto& drawing : content.derived) drawing->Draw(painter, layout, drawing->ColourOf(colours), 1);
  for (std::size_t i = 0; i < content.drawings.size(); ++i) {
    if (content.Hidden(i)) continue;
    const ChartDrawing& drawing = *content.drawings[i];
    drawing.Draw(painter, layout, drawing.ColourOf(colours), content.chosenDrawing == i ? 3 : 1.5);
  }
  if (content.highlight) content.highlight->Draw(painter, layout, colours.highlight, 2.5);
  PaintPivots(painter, layout, content, colours);
  painter.restore();
  return layout;
}
