#pragma once
// Velmora's PDFs: A4 pages with 12 mm margins, titled.

class QPdfWriter;
class QString;

void SetUpA4Pdf(QPdfWriter& pdf, const QString& title);
