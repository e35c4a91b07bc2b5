#pragma once
// The price histories a document has read, by their file's checksum, so that undo and
// redo bring one back without reading its file again, and a workspace finds its file
// unchanged, grown by new bars, or says what became of it. Each read keeps its file's
// mark, so that reading the file again takes only the bytes added since. A history that a
// file grew from is kept as the first bars of the grown one, not as a copy of its own: a
// file read again every minute does not keep a million bars for every minute.

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "chart/chart_texts.h"
#include "engine/price_file.h"
#include "engine/price_file_growth.h"

class PriceHistories {
 public:
  // A file read: its history, and the size and checksum of the bytes whose bars it holds.
  struct Read {
    std::shared_ptr<const velmora::PriceHistory> history;
    std::int64_t size = 0;
    QString checksum;
  };
  // Raises the reader's Error (or AmbiguousDates, when the order of its slashed dates is to
  // be asked).
  Read ReadFile(const QString& path, velmora::SlashedDates slashed);

  // The history a chart names: one read before, else its file's while it begins with the
  // bytes the chart keeps the size and checksum of (a file grown since is taken with its
  // new bars). Otherwise none, and problem says why.
  std::optional<Read> Find(const ChartTexts& chart, QString& problem);

  // The chart's file read again, as File > Reload price history and its watcher do:
  // unchanged; grown (its first part the one the chart read, and new bars after it); or
  // changed, with where it first differs from the bars shown (or from the part the chart
  // keeps the checksum of). Raises the reader's Error for a file that does not read.
  struct Reload {
    enum class Outcome { Unchanged, Grown, Changed } outcome = Outcome::Unchanged;
    Read read;
    QString difference;  // for a changed file: "its line 7 is not the one read"
  };
  Reload ReloadFile(const ChartTexts& chart, const velmora::PriceHistory* shown);

  static velmora::SlashedDates SlashedOf(const QString& name);

 private:
  // A read kept: its history, or (for one a file grew from) where its bars are the first of
  // another's.
  struct Kept {
    std::shared_ptr<const velmora::PriceHistory> history;
    std::shared_ptr<const velmora::PriceFileMark> mark;
    QString grownInto;  // the key of the history grown from this one
    std::size_t bars = 0;
    std::int64_t skippedRows = 0;
  };
  Read Keep(velmora::PriceHistory history, velmora::PriceFileMark mark, const QString& slashed);
  // The file's read of a chart grown into a later read: kept as its first bars.
  void KeepAsFirstBarsOf(const ChartTexts& chart, const Read& grown);
  // The history kept under a key, made from the one it grew into where need be.
  std::shared_ptr<const velmora::PriceHistory> HistoryOf(const QString& key);
  // The bytes' bars, given the sum of as many of their first bytes as were summed already.
  Read Parse(const velmora::PriceFileBytes& bytes, const QString& path, velmora::SlashedDates slashed,
             velmora::Sha256 sumOfFirst, std::size_t summed, std::vector<std::uint32_t>* lineOfBar = nullptr);
  QHash<QString, Kept> read_;  // by checksum and dates' order
};
