#pragma once
// The glyphs, advances and pair kerning of the characters that cells hold (digits, signs,
// separators, the exponent's E, space), looked up once per font, so that the grid draws
// its cells' texts as runs of glyphs without shaping each one again. A text with any other
// character, or every text in a font whose shaping does more than kern pairs of these
// characters, is left to QPainter::drawText: the picture is the same either way.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

class GlyphCache {
 public:
  explicit GlyphCache(const QFont& font);

  const QFont& Font() const { return font_; }
  // The width a UTF-8 text takes when every character is cached; empty otherwise.
  std::optional<qreal> Width(std::string_view text) const;
  // Draws a text whose Width is known, its baseline starting at origin.
  void Draw(QPainter& painter, QPointF origin, std::string_view text) const;

 private:
  static constexpr std::size_t kCount = 16;  // the characters cached
  static constexpr std::size_t kNone = kCount;

  // The cached character's place in the tables; kNone for any other.
  std::size_t PlaceOf(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    return byte < places_.size() ? places_[byte] : kNone;
  }
  // Where each glyph of a text of cached characters goes, from 0; the text's width.
  qreal Layout(std::string_view text, QList<QPointF>* positions) const;

  QFont font_;
  QRawFont rawFont_;
  bool usable_ = false;
  std::array<std::size_t, 128> places_{};
  std::array<quint32, kCount> indexes_{};
  std::array<qreal, kCount> advances_{};
  std::array<std::array<qreal, kCount>, kCount> kerning_{};  // added between a pair
  // One run reused for every text, so drawing allocates nothing once it has grown.
  mutable QGlyphRun run_;
  mutable QList<quint32> runGlyphs_;
  mutable QList<QPointF> runPositions_;
};
