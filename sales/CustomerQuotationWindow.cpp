/*
 * Manages customer quotations over the table cpriceform. A ModuleWindow built from
 * windowDeclaration supplies the entry fields, grid, search, date range and commands. The
 * constructor moves the quotation grid into a tab widget in its place and adds a second tab, the
 * print list, kept in the QuotationPrintList table. Double-clicking a quotation, or pressing its
 * button, appends a print-list row for it. The list is read again whenever its tab is shown and
 * before printing, and the print button is enabled only while that tab is current. Choosing a
 * customer fills in their number, telephone and fax.
 */
#include "sales/CustomerQuotationWindow.h"

#include "reference/GridTools.h"
#include "reference/CommandGuard.h"
#include "reference/DataSetSource.h"
#include "reference/DialogService.h"
#include "reference/EntryPanel.h"
#include "reference/Letterhead.h"
#include "sales/PartnerContact.h"
#include "sales/QuotationPrintList.h"
#include "sales/QuotationSheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace sales {

using reference::Area;
using reference::DialogService;
using reference::EntryField;
using reference::FieldKind;

namespace {

const QString CustomerName = QStringLiteral("ComboBox5");
const QString PrintButton = QStringLiteral("SpeedButton8");
// Index of the print-list tab, the second one added in buildTabs.
constexpr int PrintListPage = 1;

// A price line: the price, then "×" and the thickness in millimetres beside it.
QVector<EntryField> priceFields(const QString &widthClass, const QString &price, const QString &thickness, int line)
{
    // The column names use the class's first two characters: "36''" gives price_36 and thick_36.
    const QString size = widthClass.left(2);
    return {
        EntryField{widthClass + QStringLiteral("单价："), price, QStringLiteral("price_") + size}.placedAt(line, 0),
        EntryField{QStringLiteral("×"), thickness, QStringLiteral("thick_") + size}.placedAt(line, 1).followedBy(
            QStringLiteral("MM")),
    };
}

// The fields in the order Enter walks through them: the four prices before
// the four thicknesses.
QVector<EntryField> entryFields()
{
    // Each pair holds the price at index 0 and the thickness at index 1, both on the given line,
    // so the list below can take all prices before all thicknesses.
    const QVector<EntryField> p36 = priceFields(QStringLiteral("36''"), QStringLiteral("Edit2"), QStringLiteral("Edit11"), 4);
    const QVector<EntryField> p44 = priceFields(QStringLiteral("44''"), QStringLiteral("Edit3"), QStringLiteral("Edit12"), 5);
    const QVector<EntryField> p54 = priceFields(QStringLiteral("54''"), QStringLiteral("Edit4"), QStringLiteral("Edit14"), 6);
    const QVector<EntryField> p60 = priceFields(QStringLiteral("60''"), QStringLiteral("Edit5"), QStringLiteral("Edit15"), 7);
    // placedAt sets where a field stands, while this list's order is the Enter order. Edit8, the
    // customer number, has no column name and is filled by lookUpCustomer.
    return {
        EntryField{QStringLiteral("客户主管：     "), QStringLiteral("Edit1"), QStringLiteral("manager")}.placedAt(0, 0),
        EntryField{QStringLiteral("起始日期：     "), QStringLiteral("DateTimePicker2"), QStringLiteral("startdate"),
                   FieldKind::Date}.placedAt(0, 1),
        EntryField{QStringLiteral("颜          色："), QStringLiteral("ComboBox7"), QStringLiteral("color"), FieldKind::Choice}
            .listing(QStringLiteral("color"), QStringLiteral("color_name")).placedAt(1, 1),
        EntryField{QStringLiteral("规          格："), QStringLiteral("ComboBox3"), QStringLiteral("standard"),
                   FieldKind::Choice}
            .listing(QStringLiteral("standard"), QStringLiteral("standard")).placedAt(1, 2),
        EntryField{QStringLiteral("报价日期：     "), QStringLiteral("DateTimePicker1"), QStringLiteral("c_date"),
                   FieldKind::Date}.placedAt(0, 2),
        EntryField{QStringLiteral("品          名："), QStringLiteral("ComboBox1"), QStringLiteral("pname"), FieldKind::Choice}
            .listing(QStringLiteral("ptype"), QStringLiteral("ptype_name")).placedAt(1, 0),
        EntryField{QStringLiteral("单          位："), QStringLiteral("ComboBox2"), QStringLiteral("p_module"),
                   FieldKind::Choice}.offering(reference::Units).placedAt(2, 0),
        EntryField{QStringLiteral("报价币别：     "), QStringLiteral("ComboBox4"), QStringLiteral("piece"), FieldKind::Choice}
            .offering(reference::Currencies).placedAt(2, 1),
        p36[0], p44[0], p54[0], p60[0],
        p36[1], p44[1], p54[1], p60[1],
        EntryField{QStringLiteral("备          注："), QStringLiteral("Edit9"), QStringLiteral("memo")}.placedAt(2, 2),
        EntryField{QStringLiteral("客户名称："), CustomerName, QStringLiteral("c_name"), FieldKind::Choice}
            .listing(QStringLiteral("Customer"), QStringLiteral("name")).placedAt(4, 2),
        EntryField{QStringLiteral("客户编号："), QStringLiteral("Edit8"), QString()}.placedAt(5, 2),
        EntryField{QStringLiteral("客户电话："), QStringLiteral("Edit6"), QStringLiteral("c_tel")}.placedAt(6, 2),
        EntryField{QStringLiteral("客户传真："), QStringLiteral("Edit7"), QStringLiteral("c_fax")}.placedAt(7, 2),
    };
}

// The declaration ModuleWindow builds the window from: the table, fields, grid columns with their
// widths, search choices, date filter, messages and command buttons by object name.
reference::ModuleDeclaration windowDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = CustomerQuotationWindow::FormName;
    d.caption = QStringLiteral("客户报价单管理");
    d.table = QStringLiteral("cpriceform");
    d.entryCaption = QStringLiteral("报价信息：");
    d.fields = entryFields();
    // Every field that has a column name is shown here, each with a width.
    d.grid = {
        {QStringLiteral("c_name"), 10},   {QStringLiteral("c_tel"), 15},    {QStringLiteral("c_fax"), 15},
        {QStringLiteral("manager"), 10},  {QStringLiteral("startdate"), 10}, {QStringLiteral("color"), 10},
        {QStringLiteral("standard"), 15}, {QStringLiteral("c_date"), 10},    {QStringLiteral("pname"), 15},
        {QStringLiteral("p_module"), 8},  {QStringLiteral("piece"), 8},      {QStringLiteral("price_36"), 8},
        {QStringLiteral("thick_36"), 8},  {QStringLiteral("price_44"), 8},   {QStringLiteral("thick_44"), 8},
        {QStringLiteral("price_54"), 8},  {QStringLiteral("thick_54"), 8},   {QStringLiteral("price_60"), 8},
        {QStringLiteral("thick_60"), 8},  {QStringLiteral("memo"), 10},
    };
    d.searchChooser = QStringLiteral("ComboBox8");
    d.searchValues = QStringLiteral("ComboBox6");
    d.search = {
        {QStringLiteral("客户名称"), QStringLiteral("c_name")},
        {QStringLiteral("品名"), QStringLiteral("pname")},
    };
    // Quotations are filtered on c_date between the dates of the two pickers.
    d.dateRange = {QStringLiteral("c_date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.dateRange.fromLabel = QStringLiteral("报价日期   从：     ");
    d.messages.emptyKey = QStringLiteral("客户主管不能为空!");
    // Stored trimmed, a manager of blanks would be an empty one.
    d.emptyKeyTest = reference::Blanks::Trimmed;
    d.messages.refused = QStringLiteral("客户编号重复!");
    reference::CommandNames &c = d.commands;
    c.add = QStringLiteral("SpeedButton4");
    c.modify = QStringLiteral("SpeedButton5");
    c.remove = QStringLiteral("SpeedButton6");
    c.exit = QStringLiteral("SpeedButton7");
    d.opening = reference::TableOpening::OnFirstCommand;
    d.closedTableDelete = reference::ClosedTableDelete::Fails;
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    // Includes the three buttons that buildTabs adds to the search area, named by object name.
    d.hoverButtons = {c.add, c.modify, c.remove, c.exit, c.refresh, c.search, QStringLiteral("SpeedButton3"),
                      PrintButton, QStringLiteral("SpeedButton9")};
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    return d;
}

// Columns and widths of the print-list grid, used both by its model and by sizeColumns.
const QVector<db::GridColumn> PrintListColumns{
    {QStringLiteral("cname"), 11}, {QStringLiteral("bibie"), 8}, {QStringLiteral("pname"), 35},
    {QStringLiteral("unit"), 7},   {QStringLiteral("36"), 7},    {QStringLiteral("44"), 7},
    {QStringLiteral("54"), 7},     {QStringLiteral("60"), 7},    {QStringLiteral("date"), 11},
};

// Moves a button made by the window into another layout.
void moveInto(QBoxLayout *layout, QAbstractButton *button)
{
    // addButton puts the button into the layout of its area's widget, so it is taken out of that
    // layout before joining the column beside the tabs. The button's parent must have a layout.
    button->parentWidget()->layout()->removeWidget(button);
    layout->addWidget(button);
}

} // namespace

CustomerQuotationWindow::CustomerQuotationWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(), parent),
      m_printList(connection, QuotationPrintList::Table),
      m_printModel(new db::DataSetModel(m_printList, PrintListColumns, this)),
      m_printGrid(new QTableView),
      m_tabs(new QTabWidget)
{
    entryPanel()->addHeading(3, 2, QStringLiteral("对应客户："));
    // Starting values of the unit and currency choices.
    entryPanel()->setText(QStringLiteral("ComboBox2"), QStringLiteral("Y"));
    entryPanel()->setText(QStringLiteral("ComboBox4"), QStringLiteral("NTD"));
    // The lookup runs on changes made by the user, through runCommand like the grid and tab
    // handlers.
    entryPanel()->whenChangedByUser(CustomerName, [this] { reference::runCommand([this] { lookUpCustomer(); }); });

    // A double-click adds the quotation to the print list; a cell is typed into by a key.
    grid()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid()->setToolTip(QStringLiteral("双击某一笔数据即可加入到另一个页面中要打印的报价单表中"));
    connect(grid(), &QTableView::doubleClicked, this, [this] { reference::runCommand([this] { addToPrintList(); }); });

    // The grid's index is taken before buildTabs puts the grid into a tab, which moves it out of
    // this layout; the tabs area then takes its place with stretch 1. The window's layout is taken
    // to be a QBoxLayout.
    auto *box = static_cast<QBoxLayout *>(layout());
    const int at = box->indexOf(grid());
    box->insertWidget(at, buildTabs(), 1);
    // Grows the window to at least 1040×760 without shrinking it.
    resize(size().expandedTo(QSize(1040, 760)));
}

// The grid goes first: its model reads the print list that the members hold.
CustomerQuotationWindow::~CustomerQuotationWindow()
{
    delete m_printGrid;
}

QWidget *CustomerQuotationWindow::buildTabs()
{
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(grid(), QStringLiteral("报价单表"));
    m_printGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_printGrid->setModel(m_printModel);
    reference::GridTools::equip(m_printGrid);
    m_printGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_printGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are as high as a line of text plus 8 pixels.
    m_printGrid->verticalHeader()->setDefaultSectionSize(m_printGrid->fontMetrics().height() + 8);
    reference::sizeColumns(m_printGrid, PrintListColumns);
    m_tabs->addTab(m_printGrid, QStringLiteral("打印报价单"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int page) {
        reference::runCommand([this, page] { showPage(page); });
    });

    auto *area = new QWidget;
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tabs, 1);
    auto *buttons = new QVBoxLayout;
    moveInto(buttons, addButton(Area::Search, QStringLiteral("SpeedButton9"), QStringLiteral("清空报价单表"),
                                [this] { clearPrintList(); }));
    moveInto(buttons, addButton(Area::Search, QStringLiteral("SpeedButton3"), QStringLiteral("加入到打印报价单表中"),
                                [this] { addToPrintList(); }));
    moveInto(buttons, addButton(Area::Search, PrintButton, QStringLiteral("打印资料"), [this] { printSheet(); }));
    // The button starts disabled, as the quotation tab is current at first; showPage switches it.
    button(PrintButton)->setEnabled(false);
    buttons->addStretch();
    row->addLayout(buttons);
    return area;
}

void CustomerQuotationWindow::prepare()
{
    ModuleWindow::prepare();
    // The customer choice starts empty instead of on a name from the list.
    static_cast<QComboBox *>(entryPanel()->field(CustomerName))->setCurrentIndex(-1);
}

// The print list is read again whenever its page is shown, so that what
// other workstations added meanwhile appears.
void CustomerQuotationWindow::showPage(int page)
{
    button(PrintButton)->setEnabled(page == PrintListPage);
    if (page == PrintListPage)
        showPrintList();
}

void CustomerQuotationWindow::showPrintList()
{
    // The list is reopened before the model reloads, so the model reads the rows now in the table.
    m_printList.reopen();
    m_printModel->reload();
}

void CustomerQuotationWindow::lookUpCustomer()
{
    const PartnerContact contact =
        PartnerContact::lookUp(connection(), QStringLiteral("Customer"), entryPanel()->text(CustomerName));
    entryPanel()->setText(QStringLiteral("Edit8"), contact.id);
    entryPanel()->setText(QStringLiteral("Edit6"), contact.telephone);
    entryPanel()->setText(QStringLiteral("Edit7"), contact.fax);
}

void CustomerQuotationWindow::addToPrintList()
{
    // A cell still being edited in the grid is posted first, so the row copied below holds its
    // value.
    postGridEdit();
    // The question comes before the checks, so it is asked even when no row is selected.
    if (!DialogService::question(QStringLiteral(
            "确认加入你选择的那行数据到到打印报价单表中吗？,如果是第一次加入一定要记得的按上面的‘清空报价单表’按钮以清空原数据！")))
        return;
    const int row = currentRow();
    // A closed table or no current row means there is nothing to add.
    if (!table().isOpen() || row < 0 || row >= table().rowCount()) {
        DialogService::message(QStringLiteral("请先选择要加入的报价资料!"));
        return;
    }
    m_printList.open();
    // The list row is built from the quotation row and the current date and time.
    m_printList.append(QuotationPrintList::rowOf(table().row(row), QDateTime::currentDateTime()));
    DialogService::message(QStringLiteral("成功添加到打印报价单表中!"));
    showPrintList();
}

void CustomerQuotationWindow::clearPrintList()
{
    if (!DialogService::question(QStringLiteral("确认将清空打印报价单表中的数据吗？")))
        return;
    // The list is cleared through the connection, then read again so the grid shows it empty.
    QuotationPrintList::clear(connection());
    showPrintList();
}

void CustomerQuotationWindow::printSheet()
{
    // The list is read again before printing, so the sheet shows every row now in the table. The
    // sheet itself is built inside the function handed to showPrintout.
    showPrintList();
    showPrintout([this] {
        return new QuotationSheet(reference::DataSetSource(m_printList), reference::firmTexts(), this);
    });
}

} // namespace sales
