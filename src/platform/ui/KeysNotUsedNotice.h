#pragma once

#include <QDialog>

class QLabel;

namespace ui {

// The notice that tells the nurse how many of her keys were not used (the
// keyboard hand-off raises it). Nothing she types closes it by chance (a
// Return or Space meant for her boxes): only a click on OK, or Escape,
// which the hand-off gives it. It carries the program's title, is modal
// and goes once closed.
class KeysNotUsedNotice : public QDialog {
public:
    explicit KeysNotUsedNotice(QWidget *owner);

    QLabel *lblNotUsed = nullptr;
};

} // namespace ui
