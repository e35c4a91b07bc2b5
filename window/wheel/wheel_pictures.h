#pragma once
// The wheel for files and paper: a PNG picture, or one page of a PDF or a printer headed
// by a title. Both are drawn on white with a black scale, whatever the window's theme.

#include <QImage>
#include <QPagedPaintDevice>
#include <QString>

#include "wheel/wheel_painter.h"

// The side of a picture of the wheel: room for the longest text of its outer ring on every
// ring at a legible size, from kSmallestWheelPicture to kLargestWheelPicture pixels (past
// that the inner rings' texts are left out where they do not fit).
inline constexpr int kSmallestWheelPicture = 1200;
inline constexpr int kLargestWheelPicture = 4096;
int WheelPictureSide(const WheelPicture& picture);

// The whole wheel in a square picture of `side` pixels.
QImage WheelImage(WheelPicture picture, int side);
// The same under a caption saying what it shows, wrapped to the picture's width: `side`
// pixels wide and as much higher as the caption needs.
QImage CaptionedWheelImage(WheelPicture picture, int side, const QString& caption);

// The whole wheel on one page under the title, as large as the page allows.
void PaintWheelPage(QPagedPaintDevice& device, const QString& title, WheelPicture picture);
