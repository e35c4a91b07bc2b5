/*
 * Holds the search text and turns its two buttons into one signal, FindRequested, true for next
 * and false for previous. Closing only hides the window, so the text is still there when Open
 * shows it again.
 */
#include "find/find_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "support/remembered_geometry.h"
#include "support/settings.h"

FindDialog::FindDialog(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
  setWindowTitle("Find");
  edit_->setToolTip("A cell's whole text as the square shows it: a number, a date such as 032400, a quote such as 10503");
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* next = buttons->addButton("Find &next", QDialogButtonBox::ActionRole);
  QPushButton* previous = buttons->addButton("Find &previous", QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  next->setDefault(true);  // Enter in the field finds the next match
  connect(next, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
  connect(previous, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
  // The Close button has the reject role, so its click arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* layout = new QFormLayout(this);
  layout->addRow("Cells showing:", edit_);
  layout->addRow(buttons);
  RememberGeometry(this, "find");
}

QString FindDialog::Text() const { return edit_->text(); }

// Also serves a window already open behind others: show does nothing for it, so raise and
// activateWindow bring it forward.
void FindDialog::Open() {
  show();
  raise();
  activateWindow();
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}
