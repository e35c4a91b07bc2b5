#pragma once
// The pictures of an evidence run: a rose of the angles between pairs of pivots on the
// square (36 bins of 10 degrees, 0 on the left and turning clockwise as the square's
// angles do) with the band the surrogates' shares fill in each bin (2.5% to 97.5%), and a
// histogram of the counts between pairs of pivots with the counts tested marked. A bin
// that reaches past its band stands out at a glance.

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/evidence.h"

class QPainter;

struct EvidencePictureData {
  velmora::EvidenceResult result;
  std::vector<std::int64_t> counts;  // the counts tested
  QString countUnit;                 // "days", "weekdays", "bars"
};

// The rose in the left half of the rectangle and the histogram in the right.
void PaintEvidence(QPainter& painter, const QRect& area, const EvidencePictureData& data);

// The histogram's bins: the counts from 0 up to a little past the largest tested (at
// least 400), in whole-count bins, so many a bin; and those past the last bin.
struct CountBins {
  std::int64_t width = 5;
  std::vector<std::int64_t> pairs;
  std::int64_t beyond = 0;
};
CountBins BinCounts(const std::vector<std::int64_t>& dayCounts, const std::vector<std::int64_t>& tested);

class EvidencePictures : public QWidget {
 public:
  explicit EvidencePictures(QWidget* parent = nullptr);
  void SetData(std::optional<EvidencePictureData> data);
  const std::optional<EvidencePictureData>& Data() const { return data_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<EvidencePictureData> data_;
};
