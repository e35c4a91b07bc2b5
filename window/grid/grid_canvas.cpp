#include "grid/grid_canvas.h"

void GridCanvas::BeginCell(const QRect& cellRect, std::string_view text, const QColor& brush,
                           const QColor& font, bool highlighted) {
  highlighted_ = highlighted;
  written_ = {};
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
  Draw(cellRect_, cellRect_.left() + 2, cellRect_.top() + 2, cellText_, ownBrush_, ownFont_);
}

void GridCanvas::TextInRect(const QRect& rect, int x, int y, std::string_view text) {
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

void GridCanvas::Draw(const QRect& rect, int x, int y, std::string_view text, const QColor& brush,
                      const QColor& font) {
  if (rect.isEmpty()) return;
  if (fillBrush_.color() != brush || fillBrush_.style() != Qt::SolidPattern) fillBrush_ = QBrush(brush);
  painter_.fillRect(rect, fillBrush_);
  written_ = {rect, x, y, text, font};
  Write(rect, x, y, text, font);
}

void GridCanvas::TextOverFrame(int frameWidth) {
  if (written_.text.empty()) return;
  const QRegion frame = QRegion(cellRect_) - QRegion(cellRect_.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth));
  painter_.save();
  painter_.setClipRegion(frame & written_.rect, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  const std::optional<qreal> cachedWidth = glyphs_ ? glyphs_->Width(written_.text) : std::nullopt;
  Glyphs(written_.x, written_.y, written_.text, written_.font, cachedWidth);
  painter_.restore();
}

void GridCanvas::Write(const QRect& rect, int x, int y, std::string_view text, const QColor& font) {
  if (text.empty()) return;
  // Cell texts are numbers, quotes and dates: drawn from the glyph cache, unshaped.
  const std::optional<qreal> cachedWidth = glyphs_ ? glyphs_->Width(text) : std::nullopt;
  const int width = cachedWidth ? qRound(*cachedWidth)
                                : metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  const bool fits = x >= rect.left() && y >= rect.top() && x + width <= rect.right() + 1 &&
                    y + height_ <= rect.bottom() + 1;
  // A text cut at its own cell's edge needs no clip: the grid paints over what runs on
  // (see StringGrid::Paint).
  if (fits || (rect == cellRect_ && x >= rect.left() && y >= rect.top())) return Glyphs(x, y, text, font, cachedWidth);
  // The grid paints without a clip of its own, so switching one off again restores it,
  // without the copy of the whole painter state that save() makes.
  painter_.setClipRect(rect);
  Glyphs(x, y, text, font, cachedWidth);
  painter_.setClipping(false);
}

void GridCanvas::Glyphs(int x, int y, std::string_view text, const QColor& font, const std::optional<qreal>& cachedWidth) {
  if (textPen_.color() != font) textPen_ = QPen(font);
  painter_.setPen(textPen_);
  const QPoint baseline(x, y + ascent_);
  if (cachedWidth) return glyphs_->Draw(painter_, baseline, text);
  painter_.drawText(baseline, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
