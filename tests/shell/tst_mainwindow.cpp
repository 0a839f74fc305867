/*
 * Builds a new MainWindow on the TestDatabase's URL before each test and destroys it afterwards,
 * then checks its menu bar, toolbar, title strip, status bar and the windows its commands open.
 * Commands are reached through MainWindow::command by object name, or through toolAction by
 * toolbar caption. Opened windows are found through latestWindow or openModule, keyed by the class
 * names that ModuleWindows' factories use. ScriptedDialogs records message boxes and supplies
 * scripted answers, so most tests finish by requiring that no dialog appeared. menuCommands and
 * menuLines walk nested menus recursively.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/AppError.h"
#include "db/TextForms.h"
#include "shell/MainWindow.h"
#include "shell/MenuItems.h"
#include "shell/ModuleWindows.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace shell;

namespace {

// The commands that open no window: the exit item, the calculator and the exit button.
const QStringList CommandsOfTheirOwn{"N71", "ToolButton3", "ToolButton5"};

// Every command action of a menu and its submenus.
QList<QAction *> menuCommands(QMenu *menu)
{
    QList<QAction *> commands;
    for (QAction *a : menu->actions()) {
        // The walk descends into submenus and leaves out separators and actions without an object
        // name, so only named commands are returned.
        if (a->menu())
            commands << menuCommands(a->menu());
        else if (!a->isSeparator() && !a->objectName().isEmpty())
            commands << a;
    }
    return commands;
}

// Every command item of the menu bar as "path > caption|shortcut|item".
QStringList menuLines(QMenu *menu, const QString &path)
{
    QStringList lines;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        // Each level appends " > " and the caption exactly as stored, trailing blanks included.
        // "系统管理  " followed by " > 操作日志" thus reads "系统管理   > 操作日志", and the leaf adds "||N79"
        // because it has no shortcut.
        const QString here = path + QStringLiteral(" > ") + a->text();
        if (a->menu())
            lines << menuLines(a->menu(), here);
        else
            lines << here + QLatin1Char('|') + a->shortcut().toString() + QLatin1Char('|') + a->objectName();
    }
    return lines;
}

} // namespace

// The main window: its menu, toolbar, title strip, status bar, calculator and
// the exit commands.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_dialogs.clear();
        m_main = std::make_unique<MainWindow>(m_db.url());
    }
    void cleanup() { m_main.reset(); }

    void theMenuBarCaptionsKeepTheirTrailingBlanks()
    {
        QCOMPARE(m_main->findChild<QMenuBar *>(QStringLiteral("MainMenu1")), m_main->menuBar());
        QStringList titles;
        for (QAction *a : m_main->menuBar()->actions())
            titles << a->text();
        // Captions are compared with their trailing blanks, which also appear inside the paths
        // listed in menuItems_data.
        QCOMPARE(titles, (QStringList{QStringLiteral("系统管理  "), QStringLiteral("基本资料维护      "),
                                      QStringLiteral("业务管理  "), QStringLiteral("采购管理  "),
                                      QStringLiteral("仓库管理  "), QStringLiteral("生产管理  "),
                                      QStringLiteral("帐户管理")}));
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("line");
        for (const char *line : {
                 "系统管理   > 操作员管理 > 注册/注销操作员|Ctrl+A|N72",
                 "系统管理   > 操作员管理 > 密码修改|Ctrl+B|N73",
                 "系统管理   > 操作员管理 > 操作员权限||N78",
                 "系统管理   > 操作日志||N79",
                 "系统管理   > 退出系统||N71",
                 "基本资料维护       > 部门资料|Ctrl+D|N1",
                 "基本资料维护       > 物品类别|Ctrl+E|N2",
                 "基本资料维护       > 物品颜色|Ctrl+F|N3",
                 "基本资料维护       > 幅宽资料|Ctrl+G|N4",
                 "基本资料维护       > 规格资料|Ctrl+H|N5",
                 "基本资料维护       > 汇率资料|Ctrl+I|N6",
                 "基本资料维护       > 付款方式\tCtrl+I||N7",
                 "业务管理   > 客户资料|Ctrl+J|N16",
                 "业务管理   > 报价管理 > 报价单|Ctrl+K|N19",
                 "业务管理   > 报价管理 > 报价明细表|Ctrl+L|N20",
                 "业务管理   > 报价管理 > 报价比价表|Ctrl+M|N21",
                 "业务管理   > 客户订单管理||N18",
                 "业务管理   > 开现场加工单|Ctrl+N|N54",
                 "采购管理   > 厂商资料|Ctrl+O|N25",
                 "采购管理   > 采购管理 > 报价单|Ctrl+P|N29",
                 "采购管理   > 采购管理 > 报价明细表|Ctrl+Q|N30",
                 "采购管理   > 采购管理 > 报价比价表|Ctrl+R|N31",
                 "采购管理   > 订购单管理||N27",
                 "仓库管理   > 进仓管理     > 厂商送货||N38",
                 "仓库管理   > 进仓管理     > 材料检验||N39",
                 "仓库管理   > 库存管理     > 胚布管理|Ctrl+X|N43",
                 "仓库管理   > 库存管理     > 库存月报表|Ctrl+Alt+A|N46",
                 "仓库管理   > 库存管理     > 月结||N49",
                 "仓库管理   > 库存管理     > 现有库存查询|Ctrl+Alt+B|N47",
                 "仓库管理   > 库存管理     > 盘点资料表|Ctrl+Alt+C|N48",
                 "仓库管理   > 库存管理     > 材料整体资料||N22",
                 "仓库管理   > 出仓管理     > 领料单审核|Ctrl+Alt+D|N52",
                 "生产管理   > 生产管理     > 客户材料验收|Ctrl+Alt+E|N60",
                 "生产管理   > 生产管理     > 开领料单|Ctrl+Alt+F|N62",
                 "生产管理   > 生产管理     > 现场加工日报表|Ctrl+Alt+H|N65",
                 "生产管理   > 出货单   ||N57",
                 "生产管理   > 退货管理    ||N59",
                 "帐户管理 > 请款明细表|Ctrl+Alt+L|N74",
                 "帐户管理 > 应收款明细表|Ctrl+Alt+M|N76",
                 "帐户管理 > 应付款明细表||N77"})
            QTest::newRow(line) << QString::fromUtf8(line);
    }
    void menuItems()
    {
        QFETCH(QString, line);
        QStringList all;
        for (QAction *a : m_main->menuBar()->actions())
            all << menuLines(a->menu(), a->text());
        // On failure every actual line is printed, one per line, to show what the menu really
        // holds.
        QVERIFY2(all.contains(line), qPrintable(all.join(QLatin1Char('\n'))));
    }

    void everyMenuCommandOpensItsWindowOrNothingYet()
    {
        QSignalSpy exit(m_main.get(), &MainWindow::exitRequested);
        for (QAction *top : m_main->menuBar()->actions())
            for (const QString &line : menuLines(top->menu(), top->text())) {
                // section from field 2 to the end takes the object name that follows the second
                // '|'.
                const QString item = line.section(QLatin1Char('|'), 2);
                // N71 is skipped because it emits exitRequested. Every other command must open its
                // window, or do nothing yet, without raising a dialog.
                if (item != QLatin1String("N71"))
                    m_main->command(item)->trigger();
            }
        QCOMPARE(exit.count(), 0);
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    // The menu's window captions name the rights and the change log's windows.
    void eachMenuItemKnowsTheCaptionOfItsWindow()
    {
        // Items with an empty window name are skipped. For the rest, openModule must build the
        // window, and its title must equal the item's caption.
        for (const MenuItem &item : shell::menuItems()) {
            const QString form = QString::fromLatin1(item.window);
            if (form.isEmpty())
                continue;
            QWidget *window = m_main->openModule(form);
            QVERIFY2(window, qPrintable(form));
            QCOMPARE(window->windowTitle(), QString::fromUtf8(item.caption));
        }
    }

    void theBuiltWindowsOpenFromTheirItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("caption");
        QTest::newRow("departments") << "N1" << "TSectionForm" << "部门基本资料维护";
        QTest::newRow("colours") << "N3" << "TColorF" << "颜色基本资料维护";
        QTest::newRow("payment methods") << "N7" << "TPaywayF" << "付款方式基本资料维护";
        QTest::newRow("customers") << "N16" << "TCustomerF" << "客户基本资料维护";
        QTest::newRow("customer orders") << "N18" << "TOrderF" << "客戶訂單管理";
        QTest::newRow("suppliers") << "N25" << "TFactoryF" << "厂商基本资料维护";
        QTest::newRow("purchase orders") << "N27" << "TdinggoudanF" << "订购单管理";
        QTest::newRow("inspection") << "N39" << "TStuffCheckF" << "材料验收";
        QTest::newRow("monthly stock") << "N46" << "TKuCunBanBiaoF" << "库存月报表";
        QTest::newRow("month closing") << "N49" << "TYueJieF" << "月结";
        QTest::newRow("stock inquiry") << "N47" << "TKuCunChaF" << "现有库存查询";
        QTest::newRow("supplier deliveries") << "N38" << "TFsendF" << "厂商送货单";
        QTest::newRow("greige fabric") << "N43" << "TPeiBuF" << "胚布管理";
        QTest::newRow("stocktaking") << "N48" << "TKuCunPanF" << "盘点资料表";
        QTest::newRow("material master list") << "N22" << "TCaiZhengF" << "材料整体资料录入窗";
        QTest::newRow("requisition approval") << "N52" << "TLinLiaoShenF" << "领料单审核";
        QTest::newRow("on-site processing") << "N54" << "TXianChangJiaGongF" << "现场加工单";
        QTest::newRow("requisition slips") << "N62" << "TKaiLinLiaoF" << "开领料单";
        QTest::newRow("processing daily report") << "N65" << "TJiaGongRiBaoF" << "现场加工日报表";
        QTest::newRow("operators") << "N72" << "TZhuCheF" << "注册/注销操作员";
        QTest::newRow("password") << "N73" << "TXiuGaiF" << "密码修改";
        QTest::newRow("operator rights") << "N78" << "TQuanXianF" << "操作员权限";
        QTest::newRow("change log") << "N79" << "TRiZhiF" << "操作日志";
        QTest::newRow("customer-material inspection") << "N60" << "TStuffReportF" << "客户材料检验报告表";
        QTest::newRow("returns") << "N59" << "TBackF" << "不良品退料窗";
        QTest::newRow("receivables") << "N76" << "TYingShouF" << "应收款明细表";
        QTest::newRow("payables") << "N77" << "TYingFuF" << "应付款明细表";
    }
    // Each menu item and toolbar button names a window the factory builds, or
    // one listed as not built yet; a built one opens as that very window.
    void everyCommandNamesAKnownWindow()
    {
        QList<QAction *> commands;
        for (QAction *top : m_main->menuBar()->actions())
            if (top->menu())
                commands << menuCommands(top->menu());
        const QList<QAction *> buttons = m_main->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->actions();
        for (QAction *button : buttons)
            if (!button->isSeparator())
                commands << button;
        // 40 menu commands plus 10 toolbar buttons. Adding or removing a command anywhere changes
        // this count.
        QCOMPARE(commands.size(), 40 + 10);
        for (QAction *command : commands) {
            // A command's data holds the class name of the window it opens.
            const QString form = command->data().toString();
            const QString what = command->text() + QLatin1Char(' ') + form;
            if (form.isEmpty()) {
                // Toolbar actions carry no object name of their own, so the button widget's name
                // is used instead.
                const QString item = command->objectName().isEmpty()
                    ? m_main->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->widgetForAction(command)->objectName()
                    : command->objectName();
                QVERIFY2(CommandsOfTheirOwn.contains(item), qPrintable(what));
                continue;
            }
            QVERIFY2(shell::ModuleWindows::factories().contains(form), qPrintable(what));
            command->trigger();
            QWidget *opened = m_main->latestWindow(form);
            QVERIFY2(opened, qPrintable(what));
            // The window's object name is its class name without the first letter: TSectionForm,
            // for example, opens as SectionForm.
            QCOMPARE(opened->objectName(), form.mid(1));
        }
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    void theBuiltWindowsOpenFromTheirItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, windowClass);
        QFETCH(QString, caption);
        auto *area = m_main->findChild<QMdiArea *>();
        m_main->command(item)->trigger();
        QWidget *first = m_main->latestWindow(windowClass);
        QVERIFY(first);
        QCOMPARE(first->objectName(), windowClass.mid(1));
        QCOMPARE(first->windowTitle(), caption);
        // Triggering the same item again opens a second, distinct window instead of raising the
        // first, so the area then holds two subwindows.
        m_main->command(item)->trigger();
        QWidget *second = m_main->latestWindow(windowClass);
        QVERIFY(second && second != first);
        QCOMPARE(area->subWindowList().size(), 2);
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    // Every window opens at a size where each of its controls has the room it
    // needs to be read: rows of fields a few pixels high are no use.
    void eachWindowOpensAtItsControlsMinimumSize_data() { theBuiltWindowsOpenFromTheirItems_data(); }
    void eachWindowOpensAtItsControlsMinimumSize()
    {
        QFETCH(QString, item);
        QFETCH(QString, windowClass);
        // The main window is sized and shown first, so the module opens in a real area. It must
        // fit inside that 1280×800 window as well.
        m_main->resize(1280, 800);
        m_main->show();
        m_main->command(item)->trigger();
        QWidget *window = m_main->latestWindow(windowClass);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // minimumSizeHint is the smallest size at which the layout still gives every control its
        // minimum.
        const QSize needed = window->minimumSizeHint();
        QVERIFY2(window->width() >= needed.width() && window->height() >= needed.height(),
                 qPrintable(QStringLiteral("%1×%2 for %3×%4").arg(window->width()).arg(window->height())
                                .arg(needed.width()).arg(needed.height())));
        QVERIFY(window->width() <= 1280 && window->height() <= 800);
    }

    void ctrlIOpensTheExchangeRates()
    {
        QSignalSpy rates(m_main->command(QStringLiteral("N6")), &QAction::triggered);
        QSignalSpy payments(m_main->command(QStringLiteral("N7")), &QAction::triggered);
        m_main->show();
        // A shortcut fires only in an active window, hence the wait before the key click. The spy
        // on N7 proves that the key does not reach it.
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(rates.count(), 1);
        QCOMPARE(payments.count(), 0);
    }

    void toolBarButtons_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("item");
        QTest::newRow("customers") << "客户资料" << "客户资料" << "N16";
        QTest::newRow("suppliers") << "厂商资料" << "厂商资料" << "N25";
        QTest::newRow("receivables") << "应收帐款" << "应收帐款" << "N76";
        // This button's hint differs from its caption, which is why caption and hint are separate
        // columns.
        QTest::newRow("payables") << "应付帐款" << "請款查詢" << "N77";
        QTest::newRow("orders") << "訂單查詢" << "訂單查詢" << "N18";
        QTest::newRow("materials") << "原料查詢" << "原料查詢" << "N46";
        QTest::newRow("shipping") << "出貨查詢" << "出貨查詢" << "N57";
        QTest::newRow("production") << "生產查詢" << "生產查詢" << "N65";
    }
    void toolBarButtons()
    {
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, item);
        QAction *button = toolAction(caption);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), hint);

        // The hint shows as a tooltip, except on "应收帐款", and never as a
        // status message that would cover the date panels.
        QWidget *widget = m_main->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->widgetForAction(button);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
        QCOMPARE(m_main->statusBar()->currentMessage(), QString());
        // A ToolTip help event asks the button to show its tooltip, as hovering would.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &help);
        const bool hintShown = caption != QStringLiteral("应收帐款");
        QCOMPARE(QToolTip::isVisible(), hintShown);
        if (hintShown)
            QCOMPARE(QToolTip::text(), hint);
        // Hidden again so the next data row starts with no tooltip showing.
        QToolTip::hideText();

        // The button must trigger its menu command, which the spy on that command's triggered
        // signal counts.
        QSignalSpy menu(m_main->command(item), &QAction::triggered);
        button->trigger();
        QCOMPARE(menu.count(), 1);
    }

    void toolBarOrderAndSize()
    {
        auto *bar = m_main->findChild<QToolBar *>(QStringLiteral("ToolBar1"));
        QStringList captions;
        int separators = 0;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator()) {
                ++separators;
                continue;
            }
            captions << a->text();
            // Every button widget measures 55 by 48 pixels, and the bar holds 9 separators among
            // its 10 buttons.
            QCOMPARE(bar->widgetForAction(a)->size(), QSize(55, 48));
        }
        QCOMPARE(captions, (QStringList{"客户资料", "厂商资料", "应收帐款", "应付帐款", "訂單查詢", "原料查詢",
                                        "出貨查詢", "生產查詢", "计算器", "退出系统"}));
        QCOMPARE(separators, 9);
        QCOMPARE(bar->iconSize(), QSize(28, 28));
    }

    void toolBarExitAsksFirstMenuExitDoesNot()
    {
        QSignalSpy exit(m_main.get(), &MainWindow::exitRequested);
        // answer queues the replies to the next dialogs. false declines the exit question and true
        // accepts it.
        m_dialogs.answer({false});
        toolAction(QStringLiteral("退出系统"))->trigger();
        QCOMPARE(exit.count(), 0);
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(m_dialogs.shown[0].text, QStringLiteral("确定退出系统吗？"));
        QCOMPARE(m_dialogs.shown[0].icon, QMessageBox::Information);
        m_dialogs.answer({true});
        toolAction(QStringLiteral("退出系统"))->trigger();
        QCOMPARE(exit.count(), 1);

        // The menu's N71 emits exitRequested without asking, so the dialog count stays at the two
        // from the toolbar.
        m_main->command(QStringLiteral("N71"))->trigger();
        QCOMPARE(exit.count(), 2);
        QCOMPARE(m_dialogs.shown.size(), 2);
    }

    void theCalculatorStartsWhenThereIsOne()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath(QStringLiteral("started"));
        QFile script(bin.filePath(QStringLiteral("xcalc")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");

        // PATH is narrowed to the temporary folder, so this script is the only calculator that can
        // be found.
        qputenv("PATH", QFile::encodeName(bin.path()));
        toolAction(QStringLiteral("计算器"))->trigger();
        // QTRY_VERIFY polls until the marker appears, because the process starts asynchronously.
        QTRY_VERIFY(QFile::exists(marker));

        QTemporaryDir empty;
        // With a PATH that holds no calculator, triggering must do nothing visible, not even a
        // dialog. PATH is restored afterwards.
        qputenv("PATH", QFile::encodeName(empty.path()));
        toolAction(QStringLiteral("计算器"))->trigger();
        qputenv("PATH", path);
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    void theTitleStripMovesAndWraps()
    {
        QLabel *label = m_main->titleLabel();
        QCOMPARE(label->text().size(), 21);
        QVERIFY(label->text().startsWith(QStringLiteral("统系理管材鞋合贴达丰盈       ")));
        // The strip starts at x 7. The first move puts it at 1, and each of the next 303 moves
        // adds one pixel up to 304. One more move leaves it at 304, and the move after that wraps
        // it to -303.
        QCOMPARE(label->x(), 7);
        m_main->moveTitleStrip();
        QCOMPARE(label->x(), 1);
        for (int i = 1; i < 304; ++i)
            m_main->moveTitleStrip();
        QCOMPARE(label->x(), 304);
        m_main->moveTitleStrip();
        QCOMPARE(label->x(), 304);
        m_main->moveTitleStrip();
        QCOMPARE(label->x(), -303);
    }

    // A window opens whole inside the area, centred, at the size it gave
    // itself; tabbed windows too, whose frames grow once shown.
    void aWindowOpensWholeAtItsOwnSize_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("one table") << "TFsendF";
        QTest::newRow("tabs with a panel of their own") << "TPeiBuF";
        QTest::newRow("tabs under a shared panel") << "TStuffCheckF";
    }
    void aWindowOpensWholeAtItsOwnSize()
    {
        QFETCH(QString, form);
        m_main->resize(1280, 800);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // The same window built alone by its factory shows the size the window gives itself. The
        // one opened in the area must keep that size.
        std::unique_ptr<QWidget> alone(shell::ModuleWindows::factories().value(form)(m_main->connection()));
        QWidget *window = m_main->openModule(form);
        const QRect area = m_main->mdiArea()->viewport()->rect();
        // parentWidget is the MDI subwindow frame. It must lie wholly inside the viewport and be
        // centred horizontally within one pixel.
        const QRect frame = window->parentWidget()->geometry();
        QVERIFY2(area.contains(frame), qPrintable(form));
        QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 1);
        QCOMPARE(window->size(), alone->size());
    }

    // The strip's characters are drawn in its blue, also inside the toolbar.
    void theTitleStripIsDrawnInBlue()
    {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // grab renders the label into an image. Only exact matches of the colour count, so
        // antialiased edge pixels do not, and more than 20 exact matches are required.
        const QImage strip = m_main->titleLabel()->grab().toImage();
        int blue = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                blue += strip.pixelColor(x, y) == QColor(23, 34, 238);
        QVERIFY2(blue > 20, qPrintable(QStringLiteral("%1 pixels in the strip's blue").arg(blue)));
    }

    void theStatusBarShowsTheDayOfTheStart()
    {
        auto *panel = m_main->findChild<QLabel *>(QStringLiteral("StatusPanel2"));
        // The panel shows the prefix and the start day as db::shortDate writes it. The window must
        // also have its fixed title, a minimum size of 812×500 and the four title-bar hints.
        QCOMPARE(panel->text(), QStringLiteral("今天是：") + db::shortDate(QDate::currentDate()));
        QCOMPARE(panel->width(), 250);
        QCOMPARE(m_main->windowTitle(), QStringLiteral("盈丰达管理系統"));
        QCOMPARE(m_main->minimumSize(), QSize(812, 500));
        for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY(m_main->windowFlags().testFlag(button));
    }

    void aDatabaseThatCannotBeOpenedIsNamed()
    {
        // Constructing MainWindow opens its database, so a server that cannot be reached makes the
        // constructor throw AppError. The message must include the URL's display form.
        db::DatabaseUrl unreachable = db::DatabaseUrl::parse(QStringLiteral("postgresql://nobody@127.0.0.1:1/none"));
        try {
            MainWindow broken(unreachable);
            QFAIL("the main window opened without its database");
        } catch (const AppError &e) {
            QVERIFY(e.message().contains(unreachable.display()));
        }
    }

    void theStatusBarNamesTheDatabaseAndTheOperator()
    {
        auto *panel = m_main->findChild<QLabel *>(QStringLiteral("StatusPanel1"));
        // StatusPanel1 first names only the database. showOperator appends four blanks and the
        // operator's name.
        QCOMPARE(panel->text(), QStringLiteral("数据库：") + m_db.url().display());
        m_main->showOperator(QStringLiteral("张三"));
        QCOMPARE(panel->text(), QStringLiteral("数据库：%1    操作员：张三").arg(m_db.url().display()));
    }

    // A named database file in a folder that does not exist is a typo: no new
    // empty database is made there. A file that is no database is named.
    void aNamedFileThatIsNoDatabaseIsRefused()
    {
        // These cases concern only the embedded engine's files, so a PostgreSQL test database
        // skips them.
        if (m_db.isPostgreSQL())
            QSKIP("a database file is the embedded engine's");
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("没有的文件夹/yingfengda.sqlite"));
        try {
            MainWindow typo(db::DatabaseUrl::parse(missing));
            QFAIL("the main window opened on a folder that does not exist");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("不存在")), qPrintable(e.message()));
        }
        // The missing folder must still be absent afterwards, which proves that nothing was
        // created there.
        QVERIFY(!QFileInfo::exists(QFileInfo(missing).absolutePath()));

        const QString notes = folder.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        // The constructor accepts a file that exists, whatever it holds. The first query is what
        // fails, with a message that starts with the file's path.
        MainWindow wrong(db::DatabaseUrl::parse(notes));
        try {
            wrong.connection().run(QStringLiteral("select count(*) from inc"));
            QFAIL("a text file was read as a database");
        } catch (const AppError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("文件 %1 不是本系统的数据库").arg(notes)), qPrintable(e.message()));
        }
    }

private:
    // Returns the first toolbar action whose visible text equals caption, or nullptr when none
    // matches.
    QAction *toolAction(const QString &caption) const
    {
        for (QAction *a : m_main->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }

    // Shared by every test of this class; each new MainWindow opens its URL.
    TestDatabase m_db;
    ScriptedDialogs m_dialogs;
    // Rebuilt in init and dropped in cleanup. Declared last, it is destroyed before the database
    // and the dialogs it uses.
    std::unique_ptr<MainWindow> m_main;
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
