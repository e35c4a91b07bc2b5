#pragma once
// The whole square as the grid paints it (colours, marks, overlays, cell size), for a
// picture file, and over the pages of a PDF or a printer.

#include <QImage>
#include <QPagedPaintDevice>
#include <QString>
#include <cstdint>
#include <functional>

#include "grid/string_grid.h"

// A picture of the whole square is offered up to this many pixels on a side.
inline constexpr int kLargestPictureSide = 16384;

// The square's size in pixels, cells and lines between them.
QSize WholeSquareSize(const StringGrid& grid);
bool WholePictureFits(const StringGrid& grid);
// For a square that WholePictureFits.
QImage WholeSquarePicture(StringGrid& grid);
// The visible cells as the screen shows them, without the selection and the focus
// rectangle, cut at the last column and row (no empty grid colour past them).
QImage VisibleCellsPicture(StringGrid& grid);

// Called before each page with the pages done and the pages in all; false stops the pages.
using PageProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// How the square lies on the pages: tiled at one grid pixel to a point, or scaled (up or
// down) to one page while its text stays at least kSmallestFittedText points, else tiled.
enum class PageFit { Tile, OnePage };
inline constexpr double kSmallestFittedText = 4;

// Paints the square over pages in reading order, each page headed "<title>, columns a-b,
// rows c-d" (counted from 1). False when progress stopped it.
bool PaintSquarePages(StringGrid& grid, QPagedPaintDevice& device, const QString& title, PageFit fit,
                      const PageProgress& progress = {});
