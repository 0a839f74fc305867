/*
 * Shows a frameless, always-on-top sign-in window and passes the signed-in account to whoever
 * listens. Each time it is shown, it centres itself and reloads the operator accounts; an empty
 * list switches it to first-start mode, which shows the confirm row and makes the button create
 * the first account. Enter in a password field only moves focus. The button's click runs
 * checkPassword or createFirstAccount, and both end in accept, which hides the window, enables the
 * main window and emits signedIn. Closing the window before that, or pressing the exit button,
 * emits exitRequested.
 */
#include "shell/LoginWindow.h"

#include "reference/FormName.h"
#include "shell/ProgramPicture.h"

#include "db/AppError.h"
#include "db/DatabaseUrl.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "shell/OperatorAccounts.h"
#include "shell/ProgramVersion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace shell {

namespace {

const QColor SkyBlue(166, 202, 240);

// Sets the object name and returns the widget, so each widget is created and named in one
// expression.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

LoginWindow::LoginWindow(db::Connection &connection, QWidget *mainWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Window),
      m_connection(connection), m_mainWindow(mainWindow)
{
    setObjectName(reference::instanceName(FormName));
    setWindowTitle(QStringLiteral("系统登录"));
    setAutoFillBackground(true);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, SkyBlue);
    setPalette(sky);

    Label3 = named(new QLabel(QStringLiteral("盈丰达管理系统")), "Label3");
    QFont title = Label3->font();
    title.setPointSize(20);
    title.setBold(true);
    Label3->setFont(title);
    Image1 = named(new QLabel, "Image1");
    Image1->setPixmap(programPicture(QSize(120, 150), QStringLiteral("盈\n丰\n达"), 30));
    Label1 = named(new QLabel(QStringLiteral("操作员帐号:")), "Label1");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    // Editable with NoInsert: a typed account stays the current text without being added to the
    // list, which lets first-start mode take a new name.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Label2 = named(new QLabel(QStringLiteral("口      令:")), "Label2");
    Edit1 = named(new QLineEdit, "Edit1");
    m_confirmLabel = named(new QLabel(QStringLiteral("确认口令:")), "ConfirmLabel");
    m_confirmEdit = named(new QLineEdit, "ConfirmEdit");
    // Nobody behind the clerk reads the password: an asterisk per character,
    // as in every other password field.
    for (QLineEdit *password : {Edit1, m_confirmEdit}) {
        password->setEchoMode(QLineEdit::Password);
        password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    m_firstStartHint = named(new QLabel(QStringLiteral("还没有操作员帐号：请建立第一个帐号。")), "FirstStartHint");
    m_versionLabel = named(new QLabel(QStringLiteral("版本 %1").arg(programVersion())), "VersionLabel");
    QFont small = m_versionLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_versionLabel->setFont(small);
    BitBtn1 = named(new QPushButton(QStringLiteral("登录")), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("退出")), "BitBtn2");
    // Auto-default lets Enter click a button that has focus, which completes the step eventFilter
    // starts by moving focus to BitBtn1.
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(true);
        b->setMinimumWidth(80);
    }

    // Rows: 0 title, 1 first-start hint, 2 account, 3 password, 4 confirm, 5 version and buttons.
    auto *fields = new QGridLayout;
    fields->addWidget(Label3, 0, 0, 1, 2, Qt::AlignCenter);
    fields->addWidget(m_firstStartHint, 1, 0, 1, 2);
    fields->addWidget(Label1, 2, 0);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(Label2, 3, 0);
    fields->addWidget(Edit1, 3, 1);
    fields->addWidget(m_confirmLabel, 4, 0);
    fields->addWidget(m_confirmEdit, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_versionLabel, 0, Qt::AlignBottom);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    fields->addLayout(buttons, 5, 0, 1, 2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 20, 16);
    layout->setSpacing(18);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(fields);
    // The size is fixed while the hint and confirm rows still count in the layout, so hiding them
    // next leaves the window room to show them again.
    setFixedSize(sizeHint().expandedTo(QSize(440, 220)));
    showFirstAccountFields(false);

    Edit1->installEventFilter(this);
    m_confirmEdit->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &LoginWindow::signIn);
    connect(BitBtn2, &QPushButton::clicked, this, &LoginWindow::exitProgram);
}

std::optional<QString> LoginWindow::askServerPassword(const db::DatabaseUrl &url, const QString &reason)
{
    QInputDialog prompt;
    prompt.setObjectName(QStringLiteral("ServerPasswordPrompt"));
    prompt.setWindowTitle(QStringLiteral("系统登录"));
    prompt.setWindowFlag(Qt::WindowStaysOnTopHint);
    prompt.setTextEchoMode(QLineEdit::Password);
    // With no password in the URL, the prompt names the server; otherwise the earlier password was
    // refused, and the reason is shown above the request.
    prompt.setLabelText(url.password.isEmpty()
                            ? QStringLiteral("数据库服务器 %1 要求口令：").arg(url.display())
                            : reason + QStringLiteral("\n请重新输入数据库口令："));
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return prompt.textValue();
}

void LoginWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // With no primary screen, the window keeps its position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Accounts are reloaded on every show, so a window shown again lists the current operators.
    fillAccounts();
}

void LoginWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // After accept the window is only hidden, and a close after that does not emit exitRequested.
    if (!m_accepted)
        Q_EMIT exitRequested();
}

bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter only moves on: the check starts from the button.
            if (watched == Edit1 && m_firstStart)
                m_confirmEdit->setFocus();
            else
                BitBtn1->setFocus();
            // Returning true keeps Enter from reaching the line edit; other keys go through
            // unchanged.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LoginWindow::fillAccounts()
{
    try {
        const QStringList accounts = OperatorAccounts(m_connection).accounts();
        ComboBox1->clear();
        ComboBox1->addItems(accounts);
        // Index -1 leaves the editable field empty when there are no accounts.
        ComboBox1->setCurrentIndex(accounts.isEmpty() ? -1 : 0);
        showFirstAccountFields(accounts.isEmpty());
    } catch (const AppError &) {
        reference::DialogService::message(QStringLiteral("请检查数据库连接是否正确！"));
    }
}

void LoginWindow::showFirstAccountFields(bool firstStart)
{
    m_firstStart = firstStart;
    m_firstStartHint->setVisible(firstStart);
    m_confirmLabel->setVisible(firstStart);
    m_confirmEdit->setVisible(firstStart);
    BitBtn1->setText(firstStart ? QStringLiteral("建立并登录") : QStringLiteral("登录"));
}

void LoginWindow::signIn()
{
    reference::runCommand([this] {
        if (m_firstStart)
            createFirstAccount();
        else
            checkPassword();
    });
}

void LoginWindow::checkPassword()
{
    // On a wrong password, the window stays open with the typed text, and focus returns to the
    // password field.
    if (!OperatorAccounts(m_connection).signIn(ComboBox1->currentText(), Edit1->text())) {
        reference::DialogService::message(QStringLiteral("口令不正确！"));
        Edit1->setFocus();
        return;
    }
    accept();
}

void LoginWindow::createFirstAccount()
{
    if (Edit1->text() != m_confirmEdit->text()) {
        reference::DialogService::message(QStringLiteral("密码和确认密码不相符！"));
        m_confirmEdit->setFocus();
        return;
    }
    OperatorAccounts accounts(m_connection);
    // The new account is signed in with the same text, and the window is accepted only if that
    // succeeds.
    accounts.createFirst(ComboBox1->currentText(), Edit1->text());
    if (accounts.signIn(ComboBox1->currentText(), Edit1->text()))
        accept();
}

void LoginWindow::accept()
{
    m_accepted = true;
    hide();
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    // Listeners receive the account without surrounding blanks.
    Q_EMIT signedIn(ComboBox1->currentText().trimmed());
}

void LoginWindow::exitProgram()
{
    // Emitted whether or not an operator has signed in.
    Q_EMIT exitRequested();
}

} // namespace shell
