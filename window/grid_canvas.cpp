#include "grid_canvas.h"

void GridCanvas::BeginCell(const QRect& cellRect, std::string_view text, const QColor& brush,
                           const QColor& font) {
  cellRect_ = cellRect;
  cellText_ = text;
  brush_ = ownBrush_ = brush;
  font_ = ownFont_ = font;
  ownPending_ = true;
}

void GridCanvas::FinishCell() {
  if (ownPending_) DrawOwn();
}

void GridCanvas::DrawOwn() {
  ownPending_ = false;
  Draw(cellRect_, cellRect_.left() + 2, cellRect_.top() + 2,
       QString::fromUtf8(cellText_.data(), static_cast<qsizetype>(cellText_.size())), ownBrush_, ownFont_);
}

void GridCanvas::TextInRect(const QRect& rect, int x, int y, const QString& text) {
  // A fill of the whole cell hides the grid's own drawing: skip it. Anything smaller
  // paints over it, so it must be there first.
  if (ownPending_) {
    if (rect.contains(cellRect_)) {
      ownPending_ = false;
    } else {
      DrawOwn();
    }
  }
  Draw(rect, x, y, text, brush_, font_);
}

void GridCanvas::Draw(const QRect& rect, int x, int y, const QString& text, const QColor& brush,
                      const QColor& font) {
  if (rect.isEmpty()) return;
  painter_.fillRect(rect, brush);
  if (text.isEmpty()) return;
  painter_.setPen(font);
  const QPoint baseline(x, y + metrics_.ascent());
  // Cell texts are digits, signs and letters: drawn from the glyph cache, unshaped.
  const std::optional<qreal> cachedWidth = glyphs_.Width(text);
  const int width = cachedWidth ? qRound(*cachedWidth) : metrics_.horizontalAdvance(text);
  const auto draw = [&] {
    if (cachedWidth) {
      glyphs_.Draw(painter_, baseline, text);
    } else {
      painter_.drawText(baseline, text);
    }
  };
  const bool fits = x >= rect.left() && y >= rect.top() && x + width <= rect.right() + 1 &&
                    y + metrics_.height() <= rect.bottom() + 1;
  if (fits) {
    draw();
    return;
  }
  painter_.save();
  painter_.setClipRect(rect);
  draw();
  painter_.restore();
}
