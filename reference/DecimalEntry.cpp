/*
 * Fits the field with a validator for unsigned decimals, such as "12.5", ".5", "3." or an empty
 * text. Each rejected input shows the refusal as a message and puts the focus back in the field.
 */
#include "reference/DecimalEntry.h"

#include "reference/DialogService.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace reference {

void acceptOnlyDecimals(QLineEdit *field, const QString &refusal)
{
    static const QRegularExpression decimal(QStringLiteral("[0-9]*\\.?[0-9]*"));
    field->setValidator(new QRegularExpressionValidator(decimal, field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, refusal] {
        DialogService::message(refusal);
        field->setFocus();
    });
}

} // namespace reference
