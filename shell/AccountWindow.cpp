/*
 * Builds the shared frame for the small operator-account windows: an editable account list at the
 * top of a form, rows added by subclasses, and a row of flat buttons. The account list and each
 * password field form a focus chain. The event filter that finish installs moves focus along that
 * chain on Enter and runs the chain-end command after the last field. Subclasses add their fields
 * and buttons before calling finish, which also fixes the size. The list is filled from
 * OperatorAccounts on the first show, not in the constructor.
 */
#include "shell/AccountWindow.h"

#include "reference/FormName.h"
#include "reference/CommandGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

AccountWindow::AccountWindow(db::Connection &connection, const QString &windowClass, const QString &caption,
                             QWidget *parent)
    : QWidget(parent),
      m_operatorAccounts(connection),
      m_accounts(new QComboBox),
      m_form(new QFormLayout),
      m_buttons(new QHBoxLayout)
{
    setObjectName(reference::instanceName(windowClass));
    setWindowTitle(caption);
    m_accounts->setObjectName(QStringLiteral("ComboBox1"));
    // Editable so an account not yet in the list can be typed, and NoInsert so typing never adds
    // an item.
    m_accounts->setEditable(true);
    m_accounts->setInsertPolicy(QComboBox::NoInsert);
    m_accounts->setMinimumWidth(180);
    m_form->setLabelAlignment(Qt::AlignRight);
    m_form->addRow(QStringLiteral("操作员帐号："), m_accounts);
    // The account list is always index 0 of the chain.
    m_chain << m_accounts;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addLayout(m_form);
    layout->addLayout(m_buttons);
    // With the stretch finish adds after the last button, the buttons sit centred.
    m_buttons->addStretch();
}

QString AccountWindow::account() const
{
    return m_accounts->currentText();
}

void AccountWindow::fillAccounts()
{
    m_accounts->clear();
    m_accounts->addItems(m_operatorAccounts.accounts());
    // With no accounts the index stays -1 instead of pointing into an empty list.
    m_accounts->setCurrentIndex(m_accounts->count() ? 0 : -1);
}

QLineEdit *AccountWindow::addPasswordField(const QString &label, const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    // An asterisk per typed character, whatever mask the desktop style draws.
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    m_form->addRow(label, field);
    m_chain << field;
    return field;
}

void AccountWindow::addField(QWidget *field, Place place)
{
    // Fields added here are not in the chain, so Enter does not walk through them.
    if (place == Place::AboveAccount)
        m_form->insertRow(0, field);
    else
        m_form->addRow(field);
}

QPushButton *AccountWindow::addButton(const QString &name, const QString &caption, const std::function<void()> &command)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMinimumWidth(72);
    // The command is captured by value so it outlives the caller's function object, and it runs
    // through runCommand.
    connect(button, &QPushButton::clicked, this, [command] { reference::runCommand(command); });
    m_buttons->addWidget(button);
    return button;
}

void AccountWindow::finish()
{
    m_buttons->addStretch();
    for (QWidget *w : m_chain)
        w->installEventFilter(this);
    // An editable combo box delivers key presses to its line edit, so that line edit is filtered
    // too and mapped to index 0.
    m_accounts->lineEdit()->installEventFilter(this);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void AccountWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show fills the list; later shows keep the list and the current choice.
    if (!m_filled) {
        m_filled = true;
        reference::runCommand([this] { fillAccounts(); });
    }
}

bool AccountWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // With the chain list, password, confirmation: Enter at 0 focuses the password, at 1 the
        // confirmation, and at 2 runs the chain end. A widget outside the chain gives -1 and
        // passes through.
        const int at = watched == m_accounts->lineEdit() ? 0 : m_chain.indexOf(static_cast<QWidget *>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0) {
            if (at + 1 < m_chain.size())
                m_chain[at + 1]->setFocus();
            else if (m_chainEnd)
                reference::runCommand(m_chainEnd);
            // Enter is consumed even when there is no chain end.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
