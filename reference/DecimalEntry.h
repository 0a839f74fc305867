#pragma once

#include <QString>

class QLineEdit;

namespace reference {

// Lets only an unsigned decimal number into the field: digits and one decimal
// point, with the editing keys. Any other key, and a pasted text that would
// not leave such a number, is dropped: the refusal is shown as a plain
// message and the focus stays in the field.
void acceptOnlyDecimals(QLineEdit *field, const QString &refusal);

} // namespace reference
