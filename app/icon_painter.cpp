// Draws Velmora's icon, a small square spiral around a centre cell, from one description:
// as SVG text and as PNG pictures of any size, for the hicolor icon theme.
// Usage: icon_painter OUTPUT.svg OUTPUT-48.png 48 OUTPUT-256.png 256 ...

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdlib>

namespace {

constexpr int kCanvas = 64;  // the design's units; the pictures scale it
const QColor kBackground(0x1f, 0x3a, 0x5f);
const QColor kSpiral(0xf2, 0xc1, 0x4e);
const QColor kCentre(0x3c, 0xc8, 0x4b);

// The spiral's turns as a polyline: from the centre left, then clockwise, growing by one
// step each half turn, as the square numbers its cells.
QPolygonF SpiralLine() {
  QPolygonF line;
  QPointF at(32, 32);
  line << at;
  const QPointF directions[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  double length = 6;
  for (int leg = 0; leg < 10; ++leg) {
    at += directions[leg % 4] * length;
    line << at;
    if (leg % 2 == 1) length += 6;
  }
  // Centred on the canvas as a whole, not on its first cell.
  return line.translated(QPointF(kCanvas / 2.0, kCanvas / 2.0) - line.boundingRect().center());
}

// The centre cell, where the spiral starts.
QRectF CentreCell() { return QRectF(SpiralLine().first() - QPointF(3, 3), QSizeF(6, 6)); }

QString SvgText() {
  QString points;
  for (const QPointF& point : SpiralLine()) points += QString("%1,%2 ").arg(point.x()).arg(point.y());
  return QString(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
             "  <rect width=\"%1\" height=\"%1\" rx=\"10\" fill=\"%2\"/>\n"
             "  <polyline points=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"3\" stroke-linejoin=\"miter\"/>\n"
             "  <rect x=\"%6\" y=\"%7\" width=\"6\" height=\"6\" fill=\"%5\"/>\n"
             "</svg>\n")
      .arg(kCanvas)
      .arg(kBackground.name(), points.trimmed(), kSpiral.name(), kCentre.name())
      .arg(CentreCell().x())
      .arg(CentreCell().y());
}

QImage Picture(int size) {
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / double(kCanvas), size / double(kCanvas));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackground);
  painter.drawRoundedRect(QRectF(0, 0, kCanvas, kCanvas), 10, 10);
  painter.setPen(QPen(kSpiral, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(SpiralLine());
  painter.fillRect(CentreCell(), kCentre);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || argc % 2 != 0) return 2;
  QFile svg(argv[1]);
  if (!svg.open(QIODevice::WriteOnly) || svg.write(SvgText().toUtf8()) < 0) return 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!Picture(std::atoi(argv[i + 1])).save(argv[i])) return 1;
  }
  return 0;
}
