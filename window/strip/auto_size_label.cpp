/*
 * Strips accelerator marks from a caption and fits the label's width to the remaining text, again
 * whenever SetCaption runs or the font changes.
 */
#include "strip/auto_size_label.h"

#include <QEvent>

namespace {

QString WithoutAccelerator(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Skips the mark and copies what follows: "A&&B" becomes "A&B". A lone "&" at the end is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace

AutoSizeLabel::AutoSizeLabel(const QString& caption, QWidget* parent) : QLabel(parent) { SetCaption(caption); }

void AutoSizeLabel::SetCaption(const QString& caption) {
  setText(WithoutAccelerator(caption));
  FitToCaption();
}

void AutoSizeLabel::FitToCaption() { resize(fontMetrics().horizontalAdvance(text()), height()); }

void AutoSizeLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToCaption();
}
