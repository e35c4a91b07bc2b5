#include "grid/glyph_cache.h"

#include <QTextLayout>
#include <algorithm>
#include <string>

namespace {

// What the relabellings and the spiral write: numbers, quotes and dates.
constexpr char16_t kCellCharacters[] = u"0123456789-+.,E ";

// The glyph positions shaping gives a text in a font, in one list from left to right.
QList<QPointF> ShapedPositions(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QList<QPointF> positions;
  for (const QGlyphRun& run : layout.glyphRuns()) positions += run.positions();
  std::sort(positions.begin(), positions.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
  return positions;
}

}  // namespace

GlyphCache::GlyphCache(const QFont& font) : font_(font), rawFont_(QRawFont::fromFont(font)) {
  places_.fill(kNone);
  if (!rawFont_.isValid()) return;
  const QString characters = QString::fromUtf16(kCellCharacters);
  const QList<quint32> indexes = rawFont_.glyphIndexesForString(characters);
  const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(indexes);
  if (indexes.size() != qsizetype{kCount} || advances.size() != qsizetype{kCount}) return;
  if (std::count(indexes.begin(), indexes.end(), 0u) > 0) return;  // shaping would fall back
  for (std::size_t i = 0; i < kCount; ++i) {
    places_[static_cast<char>(kCellCharacters[i])] = i;
    indexes_[i] = indexes[static_cast<qsizetype>(i)];
    advances_[i] = advances[static_cast<qsizetype>(i)].x();
  }
  // The kerning of each pair, as shaping the pair alone gives it.
  for (std::size_t a = 0; a < kCount; ++a) {
    for (std::size_t b = 0; b < kCount; ++b) {
      const QList<QPointF> shaped = ShapedPositions(font, QString(characters[qsizetype(a)]) + characters[qsizetype(b)]);
      if (shaped.size() != 2) return;
      kerning_[a][b] = shaped[1].x() - shaped[0].x() - advances_[a];
    }
  }
  // Shaping must do no more than that: every pair in one text, placed as the tables say.
  std::string pairs;
  for (std::size_t a = 0; a < kCount; ++a) {
    for (std::size_t b = 0; b < kCount; ++b) {
      pairs += static_cast<char>(kCellCharacters[a]);
      pairs += static_cast<char>(kCellCharacters[b]);
    }
  }
  QList<QPointF> expected(static_cast<qsizetype>(pairs.size()));
  Layout(pairs, &expected);
  const QList<QPointF> shaped = ShapedPositions(font, QString::fromStdString(pairs));
  usable_ = shaped.size() == expected.size();
  for (qsizetype i = 0; usable_ && i < shaped.size(); ++i) {
    usable_ = shaped[i].x() - shaped[0].x() == expected[i].x();
  }
  run_.setRawFont(rawFont_);
}

qreal GlyphCache::Layout(std::string_view text, QList<QPointF>* positions) const {
  qreal x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t place = PlaceOf(text[i]);
    if (positions) (*positions)[static_cast<qsizetype>(i)] = QPointF(x, 0);
    x += advances_[place];
    if (i + 1 < text.size()) x += kerning_[place][PlaceOf(text[i + 1])];
  }
  return x;
}

std::optional<qreal> GlyphCache::Width(std::string_view text) const {
  if (!usable_) return std::nullopt;
  for (char c : text) {
    if (PlaceOf(c) == kNone) return std::nullopt;  // any byte of a longer UTF-8 character too
  }
  return Layout(text, nullptr);
}

void GlyphCache::Draw(QPainter& painter, QPointF origin, std::string_view text) const {
  const auto count = static_cast<qsizetype>(text.size());
  runGlyphs_.resize(count);
  runPositions_.resize(count);
  for (qsizetype i = 0; i < count; ++i) runGlyphs_[i] = indexes_[PlaceOf(text[static_cast<std::size_t>(i)])];
  Layout(text, &runPositions_);
  // The run points at the lists rather than sharing them, which would make the next
  // text's writes copy them.
  run_.setRawData(runGlyphs_.constData(), runPositions_.constData(), static_cast<int>(count));
  painter.drawGlyphRun(origin, run_);
}
