/*
 * Builds the three tabs of the greige fabric window from module declarations over the receipt,
 * stock and issue tables, and carries their movements into stock through GreigeStock. A receipt
 * reaches stock only when 写入仓库 is pressed, and an issue as it is added; after either, the stock
 * tab rereads its table if it has been opened. The window adds the tabs in a fixed order that its
 * page accessors depend on, and the stock tab paints its quantity column and its title red.
 */
#include "stock/GreigeFabricWindow.h"

#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/EntryPanel.h"
#include "stock/GreigeStock.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDateEdit>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>

namespace stock {

using reference::Area;
using reference::DialogService;
using reference::EntryField;
using reference::FieldKind;
using reference::ModuleDeclaration;
using reference::SearchTest;

namespace {

// The tables behind the three tabs; the issue tab also draws its item and specification choices
// from the stock table.
const QString Receipts = QStringLiteral("peijin");
const QString Stock = QStringLiteral("peicun");
const QString Issues = QStringLiteral("peichu");

// Settings every tab shares; each tab's own function adds its fields, grid columns, search choices
// and commands.
ModuleDeclaration page(const QString &caption, const QString &table)
{
    ModuleDeclaration d;
    d.windowClass = GreigeFabricWindow::FormName;
    d.caption = caption;
    d.table = table;
    d.searchCaption = QStringLiteral("查找设定");
    d.refreshButton = reference::RefreshButton::AmongCommands;
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

ModuleDeclaration receiptsPage()
{
    ModuleDeclaration d = page(QStringLiteral("进料管理"), Receipts);
    d.entryCaption = QStringLiteral("进料信息录入：");
    d.fields = {
        {QStringLiteral("品名："), QStringLiteral("Edit1"), QStringLiteral("pname")},
        {QStringLiteral("规格："), QStringLiteral("Edit2"), QStringLiteral("scale")},
        {QStringLiteral("进料数量："), QStringLiteral("Edit3"), QStringLiteral("number")},
        {QStringLiteral("进料日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"), FieldKind::Date},
    };
    d.grid = {{QStringLiteral("pname"), 16}, {QStringLiteral("scale"), 14}, {QStringLiteral("number"), 10},
              {QStringLiteral("date"), 10}};
    d.searchChooser = QStringLiteral("ComboBox8");
    d.searchValues = QStringLiteral("ComboBox6");
    d.search = {{QStringLiteral("品名"), QStringLiteral("pname")},
                {QStringLiteral("规格"), QStringLiteral("scale")},
                {QStringLiteral("进料日期"), QStringLiteral("date"), SearchTest::RangeOnly}};
    d.dateRange = {QStringLiteral("date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.commands = {QStringLiteral("BitBtn1"), QStringLiteral("BitBtn3"), QStringLiteral("BitBtn4"),
                  QStringLiteral("BitBtn6"), QStringLiteral("BitBtn5"), QStringLiteral("SpeedButton1")};
    // The hover list also names BitBtn2 and BitBtn7, which are not commands here but are added by
    // the receipts page's constructor as 写入仓库 and 退出.
    d.hoverButtons = {QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"), QStringLiteral("BitBtn3"),
                      QStringLiteral("BitBtn4"), QStringLiteral("BitBtn5"), QStringLiteral("BitBtn6"),
                      QStringLiteral("BitBtn7"), QStringLiteral("SpeedButton1")};
    return d;
}

ModuleDeclaration stockPage()
{
    ModuleDeclaration d = page(QStringLiteral("胚布库存"), Stock);
    d.grid = {{QStringLiteral("pname"), 10}, {QStringLiteral("scale"), 10}, {QStringLiteral("number"), 10}};
    d.searchChooser = QStringLiteral("ComboBox2");
    d.searchValues = QStringLiteral("ComboBox1");
    // 全部显示 hides the value list and shows every row by item name.
    d.search = {{QStringLiteral("品名"), QStringLiteral("pname")},
                {QStringLiteral("规格"), QStringLiteral("scale")},
                {QStringLiteral("全部显示"), QStringLiteral("pname"), SearchTest::RangeOnly}};
    // The stock table is not opened with the tab, so the tab stays empty until its first command,
    // and reread does nothing before then.
    d.opening = reference::TableOpening::OnFirstCommand;
    d.commands = {QString(), QStringLiteral("BitBtn8"), QStringLiteral("BitBtn9"), QStringLiteral("BitBtn10"),
                  QString(), QStringLiteral("SpeedButton2")};
    d.hoverButtons = {QStringLiteral("BitBtn8"), QStringLiteral("BitBtn9"), QStringLiteral("BitBtn10"),
                      QStringLiteral("SpeedButton2")};
    return d;
}

ModuleDeclaration issuesPage()
{
    ModuleDeclaration d = page(QStringLiteral("发料管理"), Issues);
    d.entryCaption = QStringLiteral("发料信息录入：");
    // Item and specification are chosen from the stock table's values and the supplier from the
    // factory table's names; showEvent refills these lists.
    d.fields = {
        EntryField{QStringLiteral("品名："), QStringLiteral("ComboBox7"), QStringLiteral("pname"), FieldKind::Choice}
            .listing(Stock, QStringLiteral("pname")),
        EntryField{QStringLiteral("规格："), QStringLiteral("ComboBox9"), QStringLiteral("scale"), FieldKind::Choice}
            .listing(Stock, QStringLiteral("scale")),
        EntryField{QStringLiteral("厂商名称："), QStringLiteral("ComboBox3"), QStringLiteral("facname"),
                   FieldKind::Choice}
            .listing(QStringLiteral("factory"), QStringLiteral("name")),
        {QStringLiteral("发料数量："), QStringLiteral("Edit6"), QStringLiteral("number")},
        {QStringLiteral("发料日期："), QStringLiteral("DateTimePicker2"), QStringLiteral("date"), FieldKind::Date},
    };
    d.grid = {{QStringLiteral("pname"), 16}, {QStringLiteral("scale"), 14}, {QStringLiteral("facname"), 16},
              {QStringLiteral("number"), 10}, {QStringLiteral("date"), 10}};
    d.searchChooser = QStringLiteral("ComboBox5");
    d.searchValues = QStringLiteral("ComboBox4");
    d.search = {{QStringLiteral("品名"), QStringLiteral("pname")},
                {QStringLiteral("规格"), QStringLiteral("scale")},
                {QStringLiteral("厂商名称"), QStringLiteral("facname")},
                {QStringLiteral("发料日期"), QStringLiteral("date"), SearchTest::RangeOnly}};
    d.dateRange = {QStringLiteral("date"), QStringLiteral("DateTimePicker5"), QStringLiteral("DateTimePicker6")};
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    d.commands = {QStringLiteral("BitBtn11"), QStringLiteral("BitBtn12"), QStringLiteral("BitBtn13"),
                  QStringLiteral("BitBtn15"), QStringLiteral("BitBtn14"), QStringLiteral("SpeedButton3")};
    d.hoverButtons = {QStringLiteral("BitBtn11"), QStringLiteral("BitBtn12"), QStringLiteral("BitBtn13"),
                      QStringLiteral("BitBtn14"), QStringLiteral("BitBtn15"), QStringLiteral("SpeedButton3")};
    return d;
}

// The stock quantity and its title stand out in red.
class RedTitleHeader : public QHeaderView {
public:
    // section is the logical column whose title text is drawn red; every other title keeps the
    // header's own colours.
    RedTitleHeader(int section, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), m_section(section) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        // The base fills in the option first, so only the text colour changes on top of the usual
        // style.
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        if (logicalIndex == m_section)
            option->palette.setColor(QPalette::ButtonText, Qt::red);
    }

private:
    int m_section;
};

class RedText : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Setting the highlighted text colour as well keeps the quantity red when its row is
        // selected.
        option->palette.setColor(QPalette::Text, Qt::red);
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
};

// What the entry fields of a tab hold as a greige movement.
GreigeMovement movementOf(const reference::EntryPanel &panel, const QString &item, const QString &specification,
                          const QString &quantity, const QString &date, const QString &supplier = QString())
{
    // The date control must be a QDateEdit; any other widget leaves picker null.
    const auto *picker = qobject_cast<QDateEdit *>(panel.field(date));
    // Every text is trimmed; an empty supplier control name, as on the receipts tab, leaves the
    // movement's supplier empty instead of reading a field. The quantity is passed on as text.
    return {panel.text(item).trimmed(), panel.text(specification).trimmed(), panel.text(quantity).trimmed(),
            picker->date(), supplier.isEmpty() ? QString() : panel.text(supplier).trimmed()};
}

} // namespace

GreigeReceiptsPage::GreigeReceiptsPage(GreigeFabricWindow &window)
    : ModuleWindow(window.connection(), receiptsPage(), window, OwnEntryPanel{}),
      m_window(window)
{
    m_stockButton = addButton(Area::Commands, QStringLiteral("BitBtn2"), QStringLiteral("写入仓库"),
                              [this] { writeToStock(); });
    // 写入仓库 stands beside 确定.
    auto *row = qobject_cast<QBoxLayout *>(m_stockButton->parentWidget()->layout());
    row->removeWidget(m_stockButton);
    row->insertWidget(1, m_stockButton);
    addButton(Area::Commands, QStringLiteral("BitBtn7"), QStringLiteral("退出"), [this] { closeWindow(); });
}

void GreigeReceiptsPage::writeToStock()
{
    // Not tied to the stored receipt rows: each confirmed press passes the fields' current values
    // to GreigeStock::receive again, even if they were written before.
    if (!DialogService::question(QStringLiteral("确定加入到胚布仓库中吗？")))
        return;
    const GreigeMovement receipt = movementOf(*entryPanel(), QStringLiteral("Edit1"), QStringLiteral("Edit2"),
                                              QStringLiteral("Edit3"), QStringLiteral("DateTimePicker1"));
    const GreigeStock::Outcome outcome = GreigeStock(connection()).receive(receipt);
    // Rereads the stock tab before the message, so it already shows the change; nothing happens if
    // that tab was never searched.
    m_window.stock()->reread();
    DialogService::message(outcome == GreigeStock::Outcome::NewRow ? QStringLiteral("添加资料成功!")
                                                                   : QStringLiteral("修改原有库存量成功!"));
}

GreigeStockPage::GreigeStockPage(GreigeFabricWindow &window)
    : ModuleWindow(window.connection(), stockPage(), window, OwnEntryPanel{})
{
    entryPanel()->hide();
    // The quantity column gets a red delegate and a red-title header, both parented to the grid.
    const int quantity = model().sectionOf(QStringLiteral("number"));
    grid()->setItemDelegateForColumn(quantity, new RedText(grid()));
    auto *header = new RedTitleHeader(quantity, grid());
    // A new header starts with its own defaults, so the old header's clickability and section
    // highlighting are copied before it replaces the old one.
    header->setSectionsClickable(grid()->horizontalHeader()->sectionsClickable());
    header->setHighlightSections(grid()->horizontalHeader()->highlightSections());
    grid()->setHorizontalHeader(header);
    // Column widths are set again because the replacement header does not carry the old widths.
    reference::sizeColumns(grid(), declaration().grid);
}

void GreigeStockPage::search()
{
    // The choice indexes the search list: 0 品名, 1 规格, 2 全部显示; below zero nothing is chosen and the
    // search is skipped.
    const int mode = searchChoice();
    if (mode < 0)
        return;
    // Rows are ordered by specification when searching by 规格, otherwise by item name, which is
    // also the order 全部显示 uses.
    table().setOrder({{mode == 1 ? QStringLiteral("scale") : QStringLiteral("pname")}});
    ModuleWindow::search();
}

db::RowFilter GreigeStockPage::searchFilter() const
{
    // 全部显示 drops every condition so all stock rows show; the other choices use the usual filter on
    // the chosen value.
    return searchChoice() == 2 ? db::RowFilter() : ModuleWindow::searchFilter();
}

void GreigeStockPage::modifyRow()
{
    // Commits what was typed into the grid; no question is asked and the entry fields are not
    // read.
    postGridEdit();
}

void GreigeStockPage::reread()
{
    // Before its first command the stock table is not open and nothing is reread; afterwards the
    // table is reopened and the model reloaded so the grid shows current rows and quantities.
    if (!table().isOpen())
        return;
    table().reopen();
    model().reload();
}

GreigeIssuesPage::GreigeIssuesPage(GreigeFabricWindow &window)
    : ModuleWindow(window.connection(), issuesPage(), window, OwnEntryPanel{}),
      m_window(window)
{
}

void GreigeIssuesPage::showEvent(QShowEvent *event)
{
    ModuleWindow::showEvent(event);
    // From the second showing on, the choice lists are refilled from the database so new stock
    // rows and factories appear; the first showing leaves them as they are.
    if (m_shownBefore)
        reference::runCommand([this] { entryPanel()->fillLists(connection()); });
    m_shownBefore = true;
}

void GreigeIssuesPage::addRow()
{
    // Grid edits are committed first, even when the question below is answered no.
    postGridEdit();
    if (!DialogService::question(QStringLiteral("确定此次发料吗？按下YES将会从胚布库存中减去此次发料数量!")))
        return;
    const GreigeMovement issue =
        movementOf(*entryPanel(), QStringLiteral("ComboBox7"), QStringLiteral("ComboBox9"), QStringLiteral("Edit6"),
                   QStringLiteral("DateTimePicker2"), QStringLiteral("ComboBox3"));
    // The page adds no row through ModuleWindow; it reopens and reloads the table so the grid
    // shows it after the issue, then selects the last row.
    GreigeStock(connection()).issue(issue);
    table().reopen();
    model().reload();
    // The last row is taken as the new issue, which holds only when the table's order puts it
    // last.
    setCurrentRow(table().rowCount() - 1);
    m_window.stock()->reread();
    DialogService::message(QStringLiteral("添加资料成功!"));
    DialogService::message(QStringLiteral("修改原有库存量成功!"));
}

GreigeFabricWindow::GreigeFabricWindow(db::Connection &connection, QWidget *parent)
    : TabbedModuleWindow(connection, FormName, QStringLiteral("胚布管理"), {}, Receipts, parent)
{
    // Tabs are added in the order 0, 1, 2 that receipts(), stock() and issues() cast back by
    // index; reordering them breaks those casts.
    addPage(new GreigeReceiptsPage(*this), QStringLiteral("进料管理"));
    addPage(new GreigeStockPage(*this), QStringLiteral("胚布库存"));
    addPage(new GreigeIssuesPage(*this), QStringLiteral("发料管理"));
}

GreigeReceiptsPage *GreigeFabricWindow::receipts() const
{
    return static_cast<GreigeReceiptsPage *>(page(0));
}

GreigeStockPage *GreigeFabricWindow::stock() const
{
    return static_cast<GreigeStockPage *>(page(1));
}

GreigeIssuesPage *GreigeFabricWindow::issues() const
{
    return static_cast<GreigeIssuesPage *>(page(2));
}

} // namespace stock
