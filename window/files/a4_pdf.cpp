/*
 * Sets a writer's title, creator, page size and margins; call it before painting starts.
 */
#include "files/a4_pdf.h"

#include <QPdfWriter>

void SetUpA4Pdf(QPdfWriter& pdf, const QString& title) {
  pdf.setTitle(title);
  pdf.setCreator("Velmora");
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}
