#pragma once
// The floors of the window's paths that paint or copy the square: plain Qt, written apart
// from the grid, giving the same pixels or bytes. Everything a floor paints (each cell's
// text, laid out once, and its colours) is worked out before the timing starts, so that
// a floor's time is the painting alone.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStaticText>
#include <functional>
#include <string_view>
#include <vector>

#include "main/main_window.h"

class FloorCells {
 public:
  // A cell's text, by column and row.
  using TextAt = std::function<std::string_view(std::int32_t col, std::int32_t row)>;

  // The cells of the window's square from the first given, as many as a picture of the
  // given size holds, in the window's cell size, colours and font: with the texts the
  // window's cells hold, or with those given.
  FloorCells(const MainWindow& form, GridCell first, QSize size);
  FloorCells(const MainWindow& form, GridCell first, QSize size, const TextAt& textAt);

  QSize Size() const { return size_; }
  // Row by row with no clip: a wide text runs on under the cells to its right and below,
  // and under the lines and the grid colour past the last cell, all painted after it.
  void Paint(QPainter& painter) const;
  QImage Picture() const;

 private:
  struct Cell {
    QStaticText text;
    QColor background;
    QColor ink;
    int inset;  // of the text from the cell's top-left corner
  };
  QSize size_;
  QFont font_;
  int cols_ = 0;
  int rows_ = 0;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  QColor lines_;
  QColor pastTheCells_;
  std::vector<Cell> cells_;
};

// "Copy square" written plainly: every text of the square with a tab between two cells
// and a line break after each row, in a buffer of the size they take.
QByteArray FloorSquareText(const MainWindow& form);
