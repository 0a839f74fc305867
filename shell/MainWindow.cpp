#include "shell/MainWindow.h"

#include "reference/GridTools.h"
#include "reference/FormName.h"
#include "reference/Letterhead.h"
#include "db/TextForms.h"
#include "reference/CommandGuard.h"
#include "shell/DesktopCalculator.h"
#include "reference/DialogService.h"
#include "shell/MenuItems.h"
#include "shell/ModuleWindows.h"
#include "stock/MonthClosingWindow.h"
#include "db/ChangeLog.h"
#include "db/OperatorRights.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

// The toolbar, left to right: each button runs a menu item's handler or a
// command of its own.
struct ToolItem {
    const char *caption;
    const char *hint;
    const char *command;        // the menu item it runs, or the button's own name
    QStyle::StandardPixmap picture;
    bool showsHint = true;
};

const QVector<ToolItem> &toolItems()
{
    static const QVector<ToolItem> items = {
        {"客户资料", "客户资料", "N16", QStyle::SP_DirHomeIcon},
        {"厂商资料", "厂商资料", "N25", QStyle::SP_DriveNetIcon},
        {"应收帐款", "应收帐款", "N76", QStyle::SP_FileDialogDetailedView, false},
        {"应付帐款", "請款查詢", "N77", QStyle::SP_FileDialogListView},
        {"訂單查詢", "訂單查詢", "N18", QStyle::SP_FileDialogContentsView},
        {"原料查詢", "原料查詢", "N46", QStyle::SP_DirOpenIcon},
        {"出貨查詢", "出貨查詢", "N57", QStyle::SP_ArrowRight},
        {"生產查詢", "生產查詢", "N65", QStyle::SP_BrowserReload},
        {"计算器", "计算器", "ToolButton3", QStyle::SP_ComputerIcon},
        {"退出系统", "退出系统", "ToolButton5", QStyle::SP_DialogCloseButton},
    };
    return items;
}

const int StripWidth = 304;

// The form name of the window a frame holds.
const char *const FormProperty = "form";
// A command's own tooltip, shown again once the operator has the right.
const char *const HintProperty = "hint";

// The system's title written backwards, seven blanks and three ideographic blanks.
const QString StripText = QStringLiteral("统系理管材鞋合贴达丰盈       \u3000\u3000\u3000");

class HintSuppressor : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

} // namespace

MainWindow::MainWindow(const db::DatabaseUrl &url)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                               | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
      ADOConnection1(std::make_unique<db::Connection>(url))
{
    setObjectName(reference::instanceName(FormName));
    ADOConnection1->open();
    setWindowTitle(reference::ProgramTitle);
    setMinimumSize(812, 500);

    m_mdiArea = new QMdiArea;
    m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
    QLinearGradient background(0, 0, 0, 900);
    background.setColorAt(0, QColor(226, 236, 248));
    background.setColorAt(1, QColor(170, 196, 228));
    m_mdiArea->setBackground(background);
    setCentralWidget(m_mdiArea);

    buildMenu();
    buildToolBar();
    buildTitleStrip();
    buildStatusBar();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::turnToWindow);
}

MainWindow::~MainWindow()
{
    // Module windows hold data sets on the connection: they go first.
    delete m_mdiArea;
}

void MainWindow::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu *> menus;
    auto menuFor = [&](const QStringList &path) {
        QMenu *parent = nullptr;
        QString key;
        for (const QString &caption : path) {
            key += caption + QLatin1Char('\n');
            QMenu *&menu = menus[key];
            if (!menu)
                menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            parent = menu;
        }
        return parent;
    };
    for (const MenuItem &entry : menuItems()) {
        QMenu *menu = menuFor(entry.path.mid(0, entry.path.size() - 1));
        // The tooltip of an item the operator has no right to.
        menu->setToolTipsVisible(true);
        if (entry.path.last() == Separator) {
            menu->addSeparator();
            continue;
        }
        const QString shortcut = QString::fromLatin1(entry.shortcut);
        // An item whose key belongs to an earlier item shows the key only.
        QAction *action = menu->addAction(entry.keyOpens || shortcut.isEmpty()
                                              ? entry.path.last()
                                              : entry.path.last() + QLatin1Char('\t') + shortcut);
        action->setObjectName(QString::fromLatin1(entry.item));
        if (entry.keyOpens && !shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(shortcut));
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        const QString window = QString::fromLatin1(entry.window);
        action->setData(window);
        if (window.isEmpty())
            connect(action, &QAction::triggered, this, &MainWindow::exitProgram);
        else
            connect(action, &QAction::triggered, this, [this, window] { openModule(window); });
        m_commands.insert(action->objectName(), action);
    }
    m_windowMenu = menus.value(Accounts + QLatin1Char('\n'));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
}

void MainWindow::buildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(28, 28));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto *suppressor = new HintSuppressor(this);
    bool first = true;
    for (const ToolItem &item : toolItems()) {
        if (!first)
            ToolBar1->addSeparator();
        first = false;
        const QString name = QString::fromLatin1(item.command);
        auto *action = new QAction(style()->standardIcon(item.picture), QString::fromUtf8(item.caption), ToolBar1);
        // A hint only as a tooltip: a status tip would cover the date panels
        // of the status bar with a temporary message.
        action->setToolTip(QString::fromUtf8(item.hint));
        action->setProperty(HintProperty, action->toolTip());
        if (name == QLatin1String("ToolButton3"))
            connect(action, &QAction::triggered, this, &MainWindow::startCalculator);
        else if (name == QLatin1String("ToolButton5"))
            connect(action, &QAction::triggered, this, &MainWindow::askAndExit);
        else {
            action->setData(m_commands.value(name)->data());
            connect(action, &QAction::triggered, m_commands.value(name), &QAction::trigger);
        }
        ToolBar1->addAction(action);
        QWidget *button = ToolBar1->widgetForAction(action);
        button->setObjectName(name.startsWith(QLatin1String("ToolButton")) ? name
                                                                            : QStringLiteral("ToolButton") + name);
        button->setFixedSize(55, 48);
        if (!item.showsHint)
            button->installEventFilter(suppressor);
        if (name.startsWith(QLatin1String("ToolButton")))
            m_commands.insert(name, action);
    }
}

void MainWindow::buildTitleStrip()
{
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(StripWidth, 43);
    Label1 = new QLabel(StripText, Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = Label1->font();
    font.setPixelSize(19);
    Label1->setFont(font);
    // A style sheet, not the palette: the toolbar's style draws its widgets'
    // text in its own colour and would turn a palette colour back to black.
    Label1->setStyleSheet(QStringLiteral("color: rgb(23, 34, 238);"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setGeometry(7, 10, 315, 24);
    ToolBar2->addWidget(Panel1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::moveTitleStrip);
    Timer1->start();
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setStyleSheet(QStringLiteral("QStatusBar { background: silver; }"));
    const QStringList texts = {QStringLiteral("数据库：") + ADOConnection1->url().display(),
                               QStringLiteral("今天是：") + db::shortDate(QDate::currentDate()), reference::FirmTitle};
    const int widths[] = {250, 250, 200};
    for (int i = 0; i < texts.size(); ++i) {
        auto *panel = new QLabel(texts[i]);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        // The first panel's database path or server takes the room left over.
        if (i == 0)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        bar->addWidget(panel, i == 0 ? 1 : 0);
    }
}

void MainWindow::showOperator(const QString &account)
{
    ADOConnection1->session().account = account;
    findChild<QLabel *>(QStringLiteral("StatusPanel1"))
        ->setText(QStringLiteral("数据库：%1    操作员：%2").arg(ADOConnection1->url().display(), account));
    reference::runCommand([this] { applyRights(); });
}

// Every command that opens a window the operator may not use is disabled,
// in the menu and on the toolbar alike.
void MainWindow::applyRights()
{
    const db::AccountRights rights = db::OperatorRights(*ADOConnection1).ofAccount(ADOConnection1->session().account);
    QList<QAction *> commands = m_commands.values();
    for (QAction *button : ToolBar1->actions())
        commands << button;
    for (QAction *command : commands) {
        const QString form = command->data().toString();
        if (form.isEmpty())
            continue;
        const bool usable = rights.of(form).use;
        command->setEnabled(usable);
        command->setToolTip(usable ? command->property(HintProperty).toString() : QStringLiteral("无此权限"));
    }
}

// The window the user turns to is the one whose commands now run: the
// change log names it, and the rights are those of its form. The menu
// follows rights that changed meanwhile.
void MainWindow::turnToWindow(QMdiSubWindow *frame)
{
    // A question box or a print preview in front of the frame leaves the
    // window in use as it was: its command goes on once the box is answered.
    if (!frame && !m_mdiArea->subWindowList().isEmpty())
        return;
    db::Session &session = ADOConnection1->session();
    session.form = frame ? frame->property(FormProperty).toString() : QString();
    session.caption = frame ? frame->windowTitle() : QString();
    if (!session.account.isEmpty())
        reference::runCommand([this] { applyRights(); });
}

void MainWindow::moveTitleStrip()
{
    if (m_stripPosition < StripWidth) {
        ++m_stripPosition;
        Label1->move(m_stripPosition, Label1->y());
    } else {
        m_stripPosition = -StripWidth;
    }
}

// Where rights are on only an administrator reopens a month, and the log
// keeps who reopened which.
stock::MonthClosingOperator MainWindow::monthClosingOperator() const
{
    db::Connection &connection = *ADOConnection1;
    return {connection.session().account,
            [&connection] {
                const db::OperatorRights rights(connection);
                return !rights.enabled() || rights.currentOperatorIsAdministrator();
            },
            [&connection](const QString &month) {
                db::ChangeLog(connection).note(QStringLiteral("yuejie"), month, db::ChangeAction::Deleted,
                                               QStringLiteral("反结帐：%1 的结存已删除").arg(month));
            }};
}

QAction *MainWindow::command(const QString &item) const
{
    return m_commands.value(item);
}

QWidget *MainWindow::openModule(const QString &windowClass)
{
    const auto factory = ModuleWindows::factories().constFind(windowClass);
    if (factory == ModuleWindows::factories().cend())
        return nullptr;
    QWidget *window = nullptr;
    // The window under construction reads its rights and fills its lists as
    // the window in use.
    ADOConnection1->session().form = windowClass;
    reference::runCommand([&] { window = (*factory)(*ADOConnection1); });
    if (!window)
        return nullptr;
    if (auto *closing = qobject_cast<stock::MonthClosingWindow *>(window))
        closing->setOperator(monthClosingOperator());
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QSize chosen = window->size();
    QMdiSubWindow *frame = m_mdiArea->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setProperty(FormProperty, windowClass);
    if (window->minimumSize() == window->maximumSize())
        frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    frame->setWindowTitle(window->windowTitle());
    m_latestWindows.insert(windowClass, window);
    frame->show();
    placeInArea(frame, chosen);
    reference::WindowLayout::remember(window, frame);
    m_mdiArea->setActiveSubWindow(frame);
    return window;
}

// A window opens centred in the area at the size it gave itself, no smaller
// than its fields need and no larger than the area. The frame is sized once
// shown: before, the frame of a tabbed window (材料验收, 领料单审核) falls
// short of its size hint and would squash the rows of fields.
void MainWindow::placeInArea(QMdiSubWindow *frame, const QSize &chosen)
{
    const QSize decorations = frame->size() - frame->widget()->size();
    const QRect area = m_mdiArea->viewport()->rect();
    const QSize size = (chosen + decorations).expandedTo(frame->sizeHint()).boundedTo(area.size());
    frame->resize(size);
    frame->move(qMax(0, (area.width() - size.width()) / 2), qMax(0, (area.height() - size.height()) / 2));
}

QWidget *MainWindow::latestWindow(const QString &windowClass) const
{
    return m_latestWindows.value(windowClass);
}

void MainWindow::fillWindowList()
{
    for (QAction *a : m_windowMenuItems)
        m_windowMenu->removeAction(a);
    qDeleteAll(m_windowMenuItems);
    m_windowMenuItems.clear();
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowMenuItems << m_windowMenu->addSeparator();
    for (QMdiSubWindow *w : windows) {
        QAction *a = m_windowMenu->addAction(w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == m_mdiArea->activeSubWindow());
        connect(a, &QAction::triggered, m_mdiArea, [this, w] { m_mdiArea->setActiveSubWindow(w); });
        m_windowMenuItems << a;
    }
}

void MainWindow::startCalculator()
{
    DesktopCalculator::start();
}

void MainWindow::askAndExit()
{
    if (reference::DialogService::informationQuestion(QStringLiteral("确定退出系统吗？")))
        Q_EMIT exitRequested();
}

void MainWindow::exitProgram()
{
    Q_EMIT exitRequested();
}

} // namespace shell
