/*
 * Builds the on-site processing daily report window: two tabs that share one entry panel. The
 * first tab composes a daily sheet from entered lines and prints it through the scratch table. The
 * second, KeptLinesPage, is a ModuleWindow over jiaribaobiao that keeps the lines, marks their
 * state and prints the production status reports. The entry panel's choice lists are chained from
 * the processing orders in p_detail, and choosing a material fills the quantity, completed
 * quantity and remark. A search enables the status print, and each status or sheet print disables
 * it again.
 */
#include "production/ProcessingDailyReportWindow.h"

#include "db/Schema.h"
#include "production/ProcessingDailyReport.h"
#include "production/ProcessingDailySheet.h"
#include "production/ProductionStatusReport.h"
#include "reference/ChainedLists.h"
#include "reference/CommandGuard.h"
#include "reference/ComposeSheet.h"
#include "reference/EntryPanel.h"
#include "reference/FormName.h"
#include "reference/HoverHighlight.h"
#include "reference/ModuleWindow.h"
#include "reference/WindowClosing.h"
#include "report/PrintPreview.h"
#include "report/TableSource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace production {

using reference::Area;
using reference::ChainedLists;
using reference::ComposeCommand;
using reference::EntryField;
using reference::FieldKind;

namespace {

// Object names of the entry panel's controls and of the kept-lines page's buttons and search
// controls; this file looks them up by these names.
const QString Customer = QStringLiteral("ComboBox6");
const QString Quantity = QStringLiteral("Edit4");
const QString Completed = QStringLiteral("Edit1");
const QString Memo = QStringLiteral("Edit7");
const QString StatusPrint = QStringLiteral("SpeedButton3");
const QString Search = QStringLiteral("SpeedButton1");
const QString Method = QStringLiteral("ComboBox8");
const QString CustomerValue = QStringLiteral("ComboBox1");
// The method chooser's indexes read by printStatus(); any other index, such as -1 when nothing is
// chosen, prints nothing.
constexpr int ByCustomer = 0;
constexpr int ByDate = 1;

QVector<EntryField> entryFields()
{
    // The columns follow sheetFields() in the same order, cname through memo.
    return {
        {QStringLiteral("客户名称："), Customer, QStringLiteral("cname"), FieldKind::Choice},
        {QStringLiteral("加工日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"), FieldKind::Date},
        {QStringLiteral("生产指令："), QStringLiteral("ComboBox3"), QStringLiteral("ordno"), FieldKind::Choice},
        {QStringLiteral("加工明细："), QStringLiteral("ComboBox2"), QStringLiteral("detail"), FieldKind::Choice},
        {QStringLiteral("代料名称："), QStringLiteral("ComboBox4"), QStringLiteral("dname"), FieldKind::Choice},
        {QStringLiteral("数        量："), Quantity, QStringLiteral("number")},
        {QStringLiteral("实完成量："), Completed, QStringLiteral("shinumber")},
        {QStringLiteral("备        注："), Memo, QStringLiteral("memo")},
    };
}

// No caption or entry fields are declared: the page uses the window's entry panel. The grid adds
// the state column, which the sheet does not have.
reference::ModuleDeclaration keptLinesDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = ProcessingDailyReportWindow::FormName;
    d.table = QStringLiteral("jiaribaobiao");
    d.grid = {
        {QStringLiteral("cname"), 12},  {QStringLiteral("date"), 10},   {QStringLiteral("ordno"), 15},
        {QStringLiteral("detail"), 25}, {QStringLiteral("dname"), 15},  {QStringLiteral("number"), 8},
        {QStringLiteral("shinumber"), 8}, {QStringLiteral("state"), 8}, {QStringLiteral("memo"), 15},
    };
    d.commands.add = QStringLiteral("SpeedButton4");
    d.commands.modify = QStringLiteral("SpeedButton5");
    d.commands.remove = QStringLiteral("SpeedButton6");
    d.commands.refresh = QStringLiteral("SpeedButton2");
    d.commands.exit = QStringLiteral("SpeedButton7");
    d.commands.search = Search;
    d.searchChooser = Method;
    d.searchValues = CustomerValue;
    d.search = {
        {QStringLiteral("客户名称"), QStringLiteral("cname")},
        {QStringLiteral("加工日期"), QStringLiteral("date"), reference::SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    // StatusPrint is among the hover buttons, though the page adds that button itself in its
    // constructor.
    d.hoverButtons = {d.commands.add,     d.commands.modify, d.commands.remove, d.commands.refresh,
                      d.commands.exit,    Search,            StatusPrint};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

// The state cell reads green when the line is processed, red when it is not.
class StateColours : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString state = index.data(Qt::DisplayRole).toString();
        // Only the text colour changes; a state that is neither text keeps the default colours.
        if (state == ProcessingDailyReport::Processed)
            option->palette.setColor(QPalette::Text, Qt::darkGreen);
        else if (state == ProcessingDailyReport::NotProcessed)
            option->palette.setColor(QPalette::Text, Qt::red);
    }
};

} // namespace

// 生产情况表: the kept lines. A line appended or modified from the entry panel
// is not processed; 查询 enables the status report, which prints once.
class KeptLinesPage : public reference::ModuleWindow {
public:
    explicit KeptLinesPage(reference::TabbedModuleWindow &window)
        : ModuleWindow(window.connection(), keptLinesDeclaration(), window)
    {
        // The delegate's column is looked up by name in the model. The grid, as the delegate's
        // parent, deletes it along with itself.
        const int state = model().sectionOf(QStringLiteral("state"));
        grid()->setItemDelegateForColumn(state, new StateColours(grid()));
        m_print = addButton(Area::Search, StatusPrint, QStringLiteral("打印"), [this] { printStatus(); });
        // Disabled until the first search, so a status report always follows a search.
        m_print->setEnabled(false);
        for (QDateEdit *picker : {rangeFrom(), rangeTo()})
            connect(picker, &QDateEdit::dateChanged, this, [this] {
                // Search is enabled only while the range is not reversed; equal dates are allowed.
                // The check runs only when one of the two dates changes.
                button(Search)->setEnabled(rangeTo()->date() >= rangeFrom()->date());
            });
    }

    void search() override
    {
        ModuleWindow::search();
        // Enabled after the base search; printStatus() or the window's sheet print disables it
        // again.
        m_print->setEnabled(true);
    }

    void disablePrint() { m_print->setEnabled(false); }

    // By the chosen method: one customer's report or all customers'; without
    // a method nothing is printed.
    void printStatus()
    {
        const int method = findChild<QComboBox *>(Method)->currentIndex();
        if (method != ByCustomer && method != ByDate)
            return;
        const QDate from = rangeFrom()->date();
        const QDate to = rangeTo()->date();
        const bool byCustomer = method == ByCustomer;
        // The customer is the search value combo's current text, whether typed or chosen.
        const QList<QVariantList> rows =
            byCustomer ? ProcessingDailyReport::statusOfCustomer(connection(), findChild<QComboBox *>(CustomerValue)->currentText(),
                                                                from, to)
                       : ProcessingDailyReport::statusOfAllCustomers(connection(), from, to);
        // The preview is parented to the page and shown maximized. In either case the rows are
        // handed over with statusFields() as their column names.
        auto *preview = new report::PrintPreview(
            byCustomer ? ProductionStatusReport::ofCustomer(from, to) : ProductionStatusReport::ofAllCustomers(from, to),
            report::TableSource(ProcessingDailyReport::statusFields(), rows), this);
        preview->setObjectName(reference::instanceName(byCustomer ? ProductionStatusReport::CustomerFormName
                                                                  : ProductionStatusReport::AllCustomersFormName));
        preview->showMaximized();
        // One print per search: the next status print needs another search.
        disablePrint();
    }

protected:
    QVector<QVariant> enteredRow(const QVector<QVariant> &row) const override
    {
        QVector<QVariant> values = ModuleWindow::enteredRow(row);
        // Overwrites the state slot of the base's values by its schema index, so that the panel,
        // which has no state field, still writes 未加工.
        values[db::Schema::table(QStringLiteral("jiaribaobiao")).columnIndex(QStringLiteral("state"))] =
            ProcessingDailyReport::NotProcessed;
        return values;
    }
    // The entry panel is the window's: the focus goes back to its customer.
    void rowAdded(int) override { entryPanel()->field(Customer)->setFocus(); }

private:
    QAbstractButton *m_print;
};

// The sheet gets its titles from sheetTitles(), and each of its five commands is bound to a named
// speed button.
ProcessingDailyReportWindow::ProcessingDailyReportWindow(db::Connection &connection, QWidget *parent)
    : TabbedModuleWindow(connection, FormName, QStringLiteral("现场加工日报表"), entryFields(),
                         QStringLiteral("jiaribaobiao"), parent),
      m_sheet(new reference::ComposeSheet(ProcessingDailyReport::sheetTitles(),
                                          {
                                              {ComposeCommand::Add, QStringLiteral("SpeedButton11")},
                                              {ComposeCommand::Remove, QStringLiteral("SpeedButton9")},
                                              {ComposeCommand::Clear, QStringLiteral("SpeedButton13")},
                                              {ComposeCommand::Print, QStringLiteral("SpeedButton12")},
                                              {ComposeCommand::Exit, QStringLiteral("SpeedButton10")},
                                          }))
{
    // The daily sheet's button panel is this window's Panel1.
    entryPanel()->setObjectName(QString());
    setEntryCaption(QStringLiteral("现场加工信息录入："));
    // The sheet is the first tab and the kept lines the second. KeptLinesPage takes the window so
    // that it shares the window's connection and entry panel.
    addPlainPage(m_sheet, QStringLiteral("开现场加工日报表"));
    m_keptLines = new KeptLinesPage(*this);
    addPage(m_keptLines, QStringLiteral("生产情况表"));

    // Each sheet line is read from the entry panel's texts at the moment the line is added.
    m_sheet->setEnteredLine([this] { return entryPanel()->texts(); });
    m_sheet->setPrint([this](const QVector<QStringList> &lines) { printSheet(lines); });
    m_sheet->setExit([this] { reference::closeModuleWindow(this); });
    // Enter in 备注 adds the line to the daily sheet, whichever tab is shown.
    entryPanel()->setChainEnd([this] { reference::runCommand([this] { m_sheet->addEnteredLine(); }); }, true);
    // One hover highlight serves the sheet's buttons, and the entry panel resets it.
    auto *hover = new reference::HoverHighlight(this);
    m_sheet->joinHighlight(*hover);
    hover->addResetArea(entryPanel());
    // Needs the entry panel's combos, so it runs after the panel has been set up.
    chainLists();
    // Room for all nine columns of the kept lines.
    resize(size().expandedTo(QSize(1140, 700)));
}

reference::ModuleWindow *ProcessingDailyReportWindow::keptLines() const
{
    return m_keptLines;
}

// Customer → production order → detail → material, from the processing
// orders; the material fills quantity, completed quantity and remark from
// the first matching line. A choice empties what lies further down the chain.
void ProcessingDailyReportWindow::chainLists()
{
    // Null when the named field is not a combo box.
    auto combo = [this](const QString &control) { return qobject_cast<QComboBox *>(entryPanel()->field(control)); };
    m_chain = new ChainedLists(this);
    m_chain->linkDistinct(connection(), QStringLiteral("p_detail"),
                          {{combo(Customer), QStringLiteral("c_name")},
                           {combo(QStringLiteral("ComboBox3")), QStringLiteral("c_order")},
                           {combo(QStringLiteral("ComboBox2")), QStringLiteral("detail")},
                           {combo(QStringLiteral("ComboBox4")), QStringLiteral("r_name")}},
                          ChainedLists::Shown::FirstEntry, ChainedLists::Shown::FirstEntry);
    // Choosing a customer, order or detail empties the three figures, since the material below it
    // is emptied too; only a material choice reads them.
    for (const QString &control : {Customer, QStringLiteral("ComboBox3"), QStringLiteral("ComboBox2")})
        m_chain->whenChosen(combo(control), [this](const QStringList &) { fillFigures({}); });
    m_chain->whenChosen(combo(QStringLiteral("ComboBox4")), [this](const QStringList &choices) { fillFigures(choices); });
}

// No choices: the three fields emptied.
void ProcessingDailyReportWindow::fillFigures(const QStringList &choices)
{
    // figuresOf() reads the first matching p_detail line; no match gives the same empty texts as
    // no choices.
    const ProcessingFigures figures =
        choices.isEmpty() ? ProcessingFigures{} : ProcessingDailyReport::figuresOf(connection(), choices);
    entryPanel()->setText(Quantity, figures.mount);
    entryPanel()->setText(Completed, figures.completed);
    entryPanel()->setText(Memo, figures.memo);
}

void ProcessingDailyReportWindow::prepare()
{
    TabbedModuleWindow::prepare();
    m_chain->fillFirst();
}

void ProcessingDailyReportWindow::printSheet(const QVector<QStringList> &lines)
{
    // The rows come back in sheetFields() order, as the scratch table stores them, and the preview
    // reads them by those names.
    const QList<QVariantList> rows = ProcessingDailyReport::sheetThroughScratchTable(connection(), lines);
    auto *preview = new report::PrintPreview(ProcessingDailySheet::definition(),
                                             report::TableSource(ProcessingDailyReport::sheetFields(), rows), this);
    preview->setObjectName(reference::instanceName(ProcessingDailySheet::FormName));
    preview->showMaximized();
    // A sheet print also disables the status print, so a status report again needs a search first.
    m_keptLines->disablePrint();
}

} // namespace production
