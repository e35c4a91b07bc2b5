#pragma once
// Edit > Find: a small window that stays open beside the square while the user goes from
// match to match. It only asks; the find module searches the cells' texts.

#include <QDialog>

class QLineEdit;

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog(QWidget* parent);

  QString Text() const;
  // Shows the dialog with its text selected, ready to be typed over.
  void Open();

 signals:
  // Find next (forward) or previous.
  void FindRequested(bool forward);

 private:
  QLineEdit* edit_;
};
