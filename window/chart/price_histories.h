#pragma once
// The price histories a document has read, by their file's checksum, so that undo and
// redo bring one back without reading its file again, and a workspace finds its file
// unchanged or says what became of it.

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

#include "chart/chart_texts.h"
#include "engine/price_file.h"

class PriceHistories {
 public:
  // A file read now: its history, size and checksum. Raises the reader's Error (or
  // AmbiguousDates, when the order of its slashed dates is to be asked).
  struct Read {
    std::shared_ptr<const velmora::PriceHistory> history;
    std::int64_t size = 0;
    QString checksum;
  };
  Read ReadFile(const QString& path, velmora::SlashedDates slashed);

  // The history a chart names: one read before, else its file's while its size and
  // checksum are those the chart keeps. Otherwise none, and problem says why.
  std::shared_ptr<const velmora::PriceHistory> Find(const ChartTexts& chart, QString& problem);

  static velmora::SlashedDates SlashedOf(const QString& name);

 private:
  Read Parse(const velmora::PriceFileBytes& bytes, const QString& path, velmora::SlashedDates slashed);
  QHash<QString, std::shared_ptr<const velmora::PriceHistory>> read_;  // by checksum and dates' order
};
