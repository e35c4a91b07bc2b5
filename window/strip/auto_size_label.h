#pragma once
// A label that sizes itself to its caption, growing or shrinking to the right of its left
// edge, so that a longer caption (a day count of six characters) is never cut off. An "&"
// in the caption is not drawn: it marks the next character as the accelerator key, which
// these labels leave unused ("&&" shows one "&").

#include <QLabel>

class AutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  AutoSizeLabel(const QString& caption, QWidget* parent);

  void SetCaption(const QString& caption);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToCaption();
};
