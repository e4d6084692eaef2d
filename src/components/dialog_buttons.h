#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The foot of a dialog that saves: "إلغاء", flat and blue, which closes the dialog, and "حفظ", for
// the dialog to connect, in a row after a stretch. Neither is the default button: Enter in a field
// does what the field says, not a save.
struct DialogButtons {
    QPushButton *cancel;
    QPushButton *save;
    QHBoxLayout *row;
};

DialogButtons saveCancelButtons(QDialog *dialog);
