// The chart's pictures: a PNG or a PDF page of the chart as the dock shows it, and the
// printout, all drawn with PaintChart.

#include <QFileInfo>
#include <QPainter>
#include <QMainWindow>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "chart/chart_module.h"
#include "files/atomic_file.h"
#include "files/png_file.h"
#include "support/handler_guard.h"
#include "support/save_file_dialog.h"

namespace {

constexpr QSize kChartPictureSize{1600, 900};

}  // namespace

void ChartModule::SaveChart(const QString& path) const {
  const ChartContent& content = View()->Content();
  if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
    WriteFileAtomically(path, [&](QIODevice& file) {
      QPdfWriter pdf(&file);
      pdf.setPageSize(QPageSize(QPageSize::A4));
      pdf.setPageOrientation(QPageLayout::Landscape);
      pdf.setResolution(150);
      pdf.setTitle(Title());
      QPainter painter(&pdf);
      PaintPage(painter, QRect(QPoint(0, 0), QSize(pdf.width(), pdf.height())), content);
      return true;
    });
    return;
  }
  // The picture is headed with what it shows, as the PDF page is.
  QImage image(kChartPictureSize, QImage::Format_RGB32);
  image.fill(ChartColours{}.background);
  QPainter painter(&image);
  PaintPage(painter, image.rect(), content);
  painter.end();
  SavePngAtomically(path, image);
}

ChartView ChartModule::ViewForPicture(int width) const {
  // The picture shows the bars the dock shows, scaled to its width.
  const PriceChartView& shown = *View();
  ChartView view = shown.ViewState();
  const double plotWidth = std::max(1, PlotOf(shown.rect()).width());
  view.barPixels *= PlotOf(QRect(0, 0, width, 100)).width() / plotWidth;
  return view;
}

QString ChartModule::Title() const {
  return QString("Velmora chart of %1, pivots by %2")
      .arg(QFileInfo(part_.Texts().dataPath).fileName(), part_.Texts().rule);
}

void ChartModule::PaintPage(QPainter& painter, const QRect& page, const ChartContent& content) const {
  // The page is laid out as the PNG is, kChartPictureSize wide, so that lines and texts
  // keep their proportions on a printer of any resolution.
  const int width = kChartPictureSize.width();
  const QRect logical(0, 0, width, width * page.height() / std::max(1, page.width()));
  painter.setViewport(page);
  painter.setWindow(logical);
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  const int heading = painter.fontMetrics().height() * 2;
  painter.drawText(QRect(0, 0, width, heading), Qt::AlignLeft | Qt::AlignVCenter, Title());
  const QRect area = logical.adjusted(0, heading, 0, 0);
  PaintChart(painter, area, content, ViewForPicture(area.width()));
}

void ChartModule::SaveChartAs() {
  const QString path = AskForFile(&context_.Window(), "Save chart", "picture", {{"PNG image (*.png)", ".png"}, {"PDF document (*.pdf)", ".pdf"}});
  if (!path.isEmpty()) SaveChart(path);
}

void ChartModule::PrintChart() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(Title());
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog preview(&printer, &context_.Window());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
    RunHandler([&] {
      QPainter painter(target);
      PaintPage(painter, painter.viewport(), View()->Content());
    });
  });
  preview.exec();
}
