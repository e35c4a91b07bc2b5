// The wheel's pictures: a PNG or a PDF page of the whole wheel, and the printout.

#include <QMainWindow>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "document/square_document.h"
#include "engine/trading_calendar.h"
#include "files/a4_pdf.h"
#include "files/atomic_file.h"
#include "files/png_file.h"
#include "support/busy_cursor.h"
#include "support/handler_guard.h"
#include "support/save_file_dialog.h"
#include "wheel/wheel_module.h"
#include "wheel/wheel_pictures.h"

QString WheelModule::Title() const {
  QString title = context_.Document().Title() + QString(", as a wheel of %1 rings").arg(View()->Rings());
  if (const std::optional<std::chrono::sys_days> day = View()->PlanetDay()) {
    title += QString(", planets of %1, %2")
                 .arg(QString::fromStdString(velmora::DateTextOfDay(*day)), View()->PlanetsHeliocentric() ? "heliocentric" : "geocentric");
  }
  return title;
}

void WheelModule::SaveWheel(const QString& path) const {
  const WheelPicture picture = View()->Picture();
  if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
    WriteFileAtomically(path, [&](QIODevice& file) {
      QPdfWriter pdf(&file);
      SetUpA4Pdf(pdf, Title());
      PaintWheelPage(pdf, Title(), picture);
      return true;
    });
    return;
  }
  // The picture is captioned with what it shows, as the PDF page is titled.
  SavePngAtomically(path, CaptionedWheelImage(picture, WheelPictureSide(picture), Title()));
}

void WheelModule::SaveWheelAs() {
  const QString path = AskForFile(&context_.Window(), "Save wheel", "picture", {{"PNG image (*.png)", ".png"}, {"PDF document (*.pdf)", ".pdf"}});
  if (path.isEmpty()) return;
  const BusyCursor busy(4 * View()->Rings() * View()->Rings());
  SaveWheel(path);
}

void WheelModule::PrintWheel() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(Title());
  QPrintPreviewDialog preview(&printer, &context_.Window());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { RunHandler([&] { PaintWheelPage(*target, Title(), View()->Picture()); }); });
  preview.exec();
}

