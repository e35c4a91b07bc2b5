#pragma once
// What the grid's draw callback paints with for one cell: the brush and font colours
// (which the grid sets before each cell and which hold until set again) and TextInRect.
// The grid's own drawing of the cell is done lazily: when the callback covers the whole
// cell, it is never drawn at all, which halves the cost of a repaint.

#include <QColor>
#include <QFont>
#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <optional>
#include <string_view>

#include "grid/glyph_cache.h"

class GridCanvas {
 public:
  // Without a glyph cache every text is drawn with QPainter::drawText.
  GridCanvas(QPainter& painter, const QFontMetrics& metrics, const GlyphCache* glyphs)
      : painter_(painter), metrics_(metrics), ascent_(metrics.ascent()), height_(metrics.height()), glyphs_(glyphs) {}

  void SetBrushColour(const QColor& colour) { brush_ = colour; }
  void SetFontColour(const QColor& colour) { font_ = colour; }
  // Whether the cell is drawn selected: the colours set start as the selection's.
  bool Highlighted() const { return highlighted_; }

  // Fills rect with the brush colour and writes a UTF-8 text in the font colour, its
  // top-left corner at (x, y), cut at the rectangle's edges.
  void TextInRect(const QRect& rect, int x, int y, std::string_view text);

 private:
  friend class StringGrid;
  // The grid's own drawing of a cell: its colours, filled rectangle and text 2 pixels in.
  void BeginCell(const QRect& cellRect, std::string_view text, const QColor& brush, const QColor& font,
                 bool highlighted);
  void FinishCell();
  // The cell's last text written again over a frame of that width drawn since, within the
  // frame only, so that no frame hides a digit and no pixel is written twice.
  void TextOverFrame(int frameWidth);
  void DrawOwn();
  void Draw(const QRect& rect, int x, int y, std::string_view text, const QColor& brush,
            const QColor& font);
  // The text cut at rect's edges; Glyphs, uncut.
  void Write(const QRect& rect, int x, int y, std::string_view text, const QColor& font);
  // cachedWidth: the text's width in the glyph cache, which then draws it.
  void Glyphs(int x, int y, std::string_view text, const QColor& font, const std::optional<qreal>& cachedWidth);

  // The last text written, for TextOverFrame.
  struct Written {
    QRect rect;
    int x = 0, y = 0;
    std::string_view text;
    QColor font;
  };

  QPainter& painter_;
  const QFontMetrics& metrics_;
  // Read once: each reading looks up the font's engine again.
  const int ascent_;
  const int height_;
  const GlyphCache* glyphs_;
  QColor brush_;
  QColor font_;
  QRect cellRect_;
  std::string_view cellText_;
  QColor ownBrush_;
  QColor ownFont_;
  bool ownPending_ = false;
  bool highlighted_ = false;
  Written written_;
  // The brush and pen of the last colours used, kept so that a cell in the same colours
  // (most cells) costs no new ones.
  QBrush fillBrush_;
  QPen textPen_;
};
