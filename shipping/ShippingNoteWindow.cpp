/*
 * Builds the shipping-note window: a ModuleWindow over the chuhuo table, plus a second data set of
 * customer-supplied materials (chuhuodailiao) shown on a second tab. Adding a line asks whether it
 * has such materials; on yes the line is marked in b2 and adding stays off until the user enters
 * the material and presses 代料确定, which appends it and turns adding back on. A double-click on a
 * note line filters the materials to that line and shows them; refresh removes the filter. Pending
 * edits in the material grid are posted before that set is closed, filtered or changed.
 */
#include "shipping/ShippingNoteWindow.h"

#include "db/Schema.h"
#include "reference/GridTools.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/EntryPanel.h"
#include "reference/GridRowPosting.h"
#include "reference/HoverHighlight.h"
#include "shipping/DeliveryNotePrintout.h"
#include "shipping/ShippingNotes.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

namespace shipping {

using reference::Area;
using reference::DialogService;
using reference::EntryField;
using reference::FieldKind;
using reference::SearchTest;

namespace {

const QString AddButton = QStringLiteral("SpeedButton4");
const QString MaterialQuestion = QStringLiteral("你刚输入的这种品名有代料吗？");

// The ten choices "1支" to "10支" offered for the scale field.
QStringList scales()
{
    QStringList list;
    for (int i = 1; i <= 10; ++i)
        list << QStringLiteral("%1支").arg(i);
    return list;
}

reference::ModuleDeclaration windowDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = ShippingNoteWindow::FormName;
    d.caption = QStringLiteral("出货单管理");
    d.table = QStringLiteral("chuhuo");
    d.entryCaption = QStringLiteral("出货单信息：");
    d.searchCaption = QStringLiteral("查找设定");
    d.commandRowName = QStringLiteral("Panel1");
    d.searchGroupName = QStringLiteral("GroupBox3");
    // Eleven entry fields; b1 and b2 are not among them and are set in code.
    d.fields = {
        {QStringLiteral("凭证号码："), QStringLiteral("Edit4"), QStringLiteral("Accessid")},
        EntryField{QStringLiteral("客户名称："), QStringLiteral("ComboBox5"), QStringLiteral("cname"), FieldKind::Choice}
            .listing(QStringLiteral("customer"), QStringLiteral("name")),
        EntryField{QStringLiteral("订单号码："), QStringLiteral("ComboBox4"), QStringLiteral("ordno"), FieldKind::Choice}
            .listing(QStringLiteral("indent"), QStringLiteral("num")),
        EntryField{QStringLiteral("品        名："), QStringLiteral("ComboBox1"), QStringLiteral("pname"), FieldKind::Choice}
            .listing(QStringLiteral("indent"), QStringLiteral("pname")),
        {QStringLiteral("码        数："), QStringLiteral("Edit2"), QStringLiteral("number")},
        EntryField{QStringLiteral("支　　数："), QStringLiteral("ComboBox3"), QStringLiteral("scale"), FieldKind::Choice}
            .offering(scales()),
        {QStringLiteral("重        量："), QStringLiteral("Edit3"), QStringLiteral("weight")},
        EntryField{QStringLiteral("代料名称："), QStringLiteral("ComboBox2"), QStringLiteral("dnane"), FieldKind::Choice}
            .listing(QStringLiteral("indent"), QStringLiteral("c_order")),
        {QStringLiteral("单        价："), QStringLiteral("Edit1"), QStringLiteral("price")},
        {QStringLiteral("金　　额："), QStringLiteral("Edit5"), QStringLiteral("memo")},
        {QStringLiteral("出货日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("date"), FieldKind::Date},
    };
    // Thirteen columns: those of the entry fields plus the state columns b1 and b2.
    d.grid = {
        {QStringLiteral("Accessid"), 10}, {QStringLiteral("cname"), 10}, {QStringLiteral("ordno"), 10},
        {QStringLiteral("date"), 10},     {QStringLiteral("pname"), 14}, {QStringLiteral("scale"), 6},
        {QStringLiteral("number"), 8},    {QStringLiteral("weight"), 8}, {QStringLiteral("dnane"), 10},
        {QStringLiteral("price"), 8},     {QStringLiteral("memo"), 9},   {QStringLiteral("b1"), 8},
        {QStringLiteral("b2"), 5},
    };
    d.searchChooser = QStringLiteral("ComboBox9");
    d.searchValues = QStringLiteral("ComboBox6");
    d.search = {
        {QStringLiteral("客户名称"), QStringLiteral("cname")},
        {QStringLiteral("订单号码"), QStringLiteral("ordno")},
        {QStringLiteral("出货日期"), QStringLiteral("date"), SearchTest::RangeOnly},
    };
    d.dateRange = {QStringLiteral("date"), QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")};
    d.messages.addQuestion = QStringLiteral("确定加入到下面的村料品名规格表中吗？");
    d.commands.add = AddButton;
    d.commands.modify = QStringLiteral("SpeedButton5");
    d.commands.remove = QStringLiteral("SpeedButton6");
    d.commands.refresh = QStringLiteral("SpeedButton2");
    d.commands.exit = QStringLiteral("SpeedButton7");
    d.commands.search = QStringLiteral("SpeedButton1");
    // 代料确定 turns maroon instead.
    for (int b = 1; b <= 10; ++b)
        if (b != 8)
            d.hoverButtons << QStringLiteral("SpeedButton%1").arg(b);
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search, Area::Grid};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    return d;
}

QVector<db::GridColumn> materialColumns()
{
    // prename holds the note line's pname; together with cname and ordno it is how showMaterialsOf
    // ties materials to a note line.
    return {
        {QStringLiteral("Accessid"), 10}, {QStringLiteral("cname"), 10}, {QStringLiteral("ordno"), 10},
        {QStringLiteral("date"), 10},     {QStringLiteral("prename"), 12}, {QStringLiteral("pname"), 12},
        {QStringLiteral("scale"), 6},     {QStringLiteral("number"), 8}, {QStringLiteral("weight"), 8},
        {QStringLiteral("dname"), 10},    {QStringLiteral("price"), 8},  {QStringLiteral("money"), 9},
        {QStringLiteral("b1"), 6},
    };
}

// The state cell is green while the line waits for its statement and red once billed.
class BillingStateColours : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString state = index.data().toString().trimmed();
        // Any other text keeps the default look: the early return skips the white text too.
        if (state == NotBilled)
            option->backgroundBrush = QColor(0, 128, 0);
        else if (state == Billed)
            option->backgroundBrush = QColor(255, 0, 0);
        else
            return;
        option->palette.setColor(QPalette::Text, Qt::white);
    }
};

QWidget *pageOf(QWidget *grid, const QString &name)
{
    // The page owns the grid through its layout, with no margins, so the grid fills the tab.
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return page;
}

} // namespace

ShippingNoteWindow::ShippingNoteWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(), parent),
      m_materials(std::make_unique<db::TableDataSet>(connection, QStringLiteral("chuhuodailiao"))),
      m_materialModel(new db::DataSetModel(*m_materials, materialColumns(), this)),
      m_materialGrid(new QTableView),
      m_tabs(new QTabWidget),
      m_materialCommands(new QFrame)
{
    // Enter in the price field Edit1 fills the amount field Edit5 from the quantity in Edit2 and
    // the price.
    entryPanel()->setEnterHandler(QStringLiteral("Edit1"), [this] { return computeAmount(); });
    QAbstractButton *materialButton = addButton(Area::Commands, QStringLiteral("SpeedButton8"),
                                                QStringLiteral("代料确定"), [this] { addCustomerMaterial(); });
    // Highlighted in its own maroon, which is why SpeedButton8 is left out of hoverButtons.
    hoverHighlight()->addButton(materialButton, QColor(128, 0, 0));
    // 代料确定 stands beside 确定.
    auto *commands = qobject_cast<QBoxLayout *>(materialButton->parentWidget()->layout());
    commands->removeWidget(materialButton);
    commands->insertWidget(commands->indexOf(button(AddButton)) + 1, materialButton);
    addButton(Area::Search, QStringLiteral("SpeedButton3"), QStringLiteral("打印"), [this] { print(); });
    buildMaterialGrid();
    buildPages();

    // A double-click shows the line's materials instead of editing the cell.
    grid()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(grid(), &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        reference::runCommand([this, index] { showMaterialsOf(index.row()); });
    });
    // The colours go only on the b1 column, found by name in the grid model.
    grid()->setItemDelegateForColumn(model().sectionOf(QStringLiteral("b1")), new BillingStateColours(grid()));
    // Opened unfiltered, so the second tab starts with every material line.
    m_materials->open();
    m_materialModel->reload();
    // Thirteen grid columns and the eleven entry fields.
    resize(size().expandedTo(QSize(1100, 700)));
}

// The grids go first: they read the data sets as they are destroyed.
ShippingNoteWindow::~ShippingNoteWindow()
{
    // Deleting the tab widget takes both pages and their grids with it, ahead of m_materials and
    // the base class's data set.
    delete m_tabs;
}

void ShippingNoteWindow::buildMaterialGrid()
{
    m_materialGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_materialGrid->setModel(m_materialModel);
    reference::GridTools::equip(m_materialGrid);
    m_materialGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_materialGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_materialGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    // Rows are one font line plus 8 pixels high, under a narrow fixed row header.
    m_materialGrid->verticalHeader()->setDefaultSectionSize(m_materialGrid->fontMetrics().height() + 8);
    m_materialGrid->verticalHeader()->setFixedWidth(18);
    reference::sizeColumns(m_materialGrid, materialColumns());
    // Every later change to the materials set calls postPending on this first, so edits typed into
    // the grid are written before the rows move.
    m_materialPosting = new reference::GridRowPosting(m_materialGrid);
}

// The grid moves onto the first tab; the second holds the materials, with
// their 删除 and 修改 beside the tabs while it is shown.
void ShippingNoteWindow::buildPages()
{
    // Needs the window's layout to be a QBoxLayout; the notes grid is taken out of it and put on
    // the first tab.
    auto *layout = qobject_cast<QBoxLayout *>(this->layout());
    layout->removeWidget(grid());
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(pageOf(grid(), QStringLiteral("TabSheet1")), QStringLiteral("材料品名规格表"));
    m_tabs->addTab(pageOf(m_materialGrid, QStringLiteral("TabSheet2")), QStringLiteral("相应代料表"));

    m_materialCommands->setObjectName(QStringLiteral("Panel2"));
    auto *row = new QHBoxLayout(m_materialCommands);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    // The buttons join the window's commands (error handler, highlight), then
    // move onto the panel.
    auto materialCommand = [&](const QString &name, const QString &caption, void (ShippingNoteWindow::*command)()) {
        QAbstractButton *b = addButton(Area::Commands, name, caption, [this, command] { (this->*command)(); });
        b->parentWidget()->layout()->removeWidget(b);
        row->addWidget(b);
    };
    materialCommand(QStringLiteral("SpeedButton9"), QStringLiteral("删除"), &ShippingNoteWindow::deleteCustomerMaterial);
    materialCommand(QStringLiteral("SpeedButton10"), QStringLiteral("修改"), &ShippingNoteWindow::storeCustomerMaterial);
    // The 删除 and 修改 buttons sit beside the tab headers and are hidden unless the second tab (index
    // 1) is current.
    m_tabs->setCornerWidget(m_materialCommands, Qt::TopRightCorner);
    layout->addWidget(m_tabs, 1);
    connect(m_tabs, &QTabWidget::currentChanged, this, &ShippingNoteWindow::showMaterialCommands);
    // Called once by hand, because the connection was made after the tabs were added.
    showMaterialCommands(0);
}

void ShippingNoteWindow::showMaterialCommands(int page)
{
    m_materialCommands->setVisible(page == 1);
}

void ShippingNoteWindow::closeEvent(QCloseEvent *event)
{
    // Pending material edits are posted first; the base closeEvent runs only if the event is still
    // accepted afterwards.
    reference::closeAfterPosting(event, [this] { m_materialPosting->postPending(); });
    if (event->isAccepted())
        ModuleWindow::closeEvent(event);
}

QString ShippingNoteWindow::noteValue(int row, const QString &column)
{
    // Trimmed, so padded stored values compare equal to entered ones.
    return table().value(row, column).toString().trimmed();
}

// The row holds the texts of the line as entered.
bool ShippingNoteWindow::holdsEntered(int row, const QVector<QVariant> &entered)
{
    const db::Table &notes = table().table();
    // Compares the five identifying columns by trimmed text; entered is indexed by the chuhuo
    // column positions.
    for (const QString column : {QStringLiteral("Accessid"), QStringLiteral("cname"), QStringLiteral("ordno"),
                                 QStringLiteral("date"), QStringLiteral("pname")})
        if (noteValue(row, column) != entered.value(notes.columnIndex(column)).toString().trimmed())
            return false;
    // A line just added carries WithoutMaterials in b2, as enteredRow set it while adding.
    return noteValue(row, QStringLiteral("b2")) == WithoutMaterials;
}

void ShippingNoteWindow::prepare()
{
    ModuleWindow::prepare();
    // Focus starts on the first field, 凭证号码.
    entryPanel()->field(QStringLiteral("Edit4"))->setFocus();
}

bool ShippingNoteWindow::computeAmount()
{
    bool computed = false;
    // computed becomes true only if the lambda runs to its end; when the amount cannot be worked
    // out it stays false.
    reference::runCommand([&] {
        entryPanel()->setText(QStringLiteral("Edit5"), shippedAmount(entryPanel()->text(QStringLiteral("Edit2")),
                                                                     entryPanel()->text(QStringLiteral("Edit1"))));
        computed = true;
    });
    return computed;
}

void ShippingNoteWindow::addRow()
{
    // While a line waits for its materials the add button is off, and any route into addRow does
    // nothing.
    if (!button(AddButton)->isEnabled())
        return;
    m_addingLine = true;
    // The guard clears the flag on every exit, an exception from the base addRow included.
    const auto done = qScopeGuard([this] { m_addingLine = false; });
    ModuleWindow::addRow();
}

QVector<QVariant> ShippingNoteWindow::enteredRow(const QVector<QVariant> &row) const
{
    QVector<QVariant> values = ModuleWindow::enteredRow(row);
    const db::Table &notes = db::Schema::table(declaration().table);
    // Every entered line starts as not billed; b2 is set to WithoutMaterials only while adding,
    // otherwise the base's value stays.
    values[notes.columnIndex(QStringLiteral("b1"))] = NotBilled;
    if (m_addingLine)
        values[notes.columnIndex(QStringLiteral("b2"))] = WithoutMaterials;
    return values;
}

// A line the search hides is looked for at the end of the whole table, where
// the line just appended stands.
void ShippingNoteWindow::rowAdded(int row)
{
    // On no the base rowAdded runs as usual; on yes it is not called and the line is marked
    // instead.
    if (!DialogService::question(MaterialQuestion)) {
        ModuleWindow::rowAdded(row);
        return;
    }
    // A negative row means the new line is not in the searched view.
    if (row < 0) {
        // Taken from the entry panel before refresh, to check afterwards that the last row really
        // is the new line.
        const QVector<QVariant> entered = enteredRow(QVector<QVariant>(table().table().columns.size()));
        refresh();
        row = table().rowCount() - 1;
        if (row < 0 || !holdsEntered(row, entered)) {
            DialogService::message(QStringLiteral("找不到刚加入的出货单行，请刷新后选中该行，用“修改”标记其代料。"));
            return;
        }
    }
    // Marking the line just added completes the Add: it needs no right to change.
    const int at = table().write(row, {{QStringLiteral("b2"), WithMaterials}}, db::Need::Use);
    model().reload();
    setCurrentRow(at);
    // Adding stays off until 代料确定 stores the material.
    button(AddButton)->setEnabled(false);
    DialogService::message(QStringLiteral("请重新输入相应的代料品名及、码数、及单价然后一定按‘代料确定’按钮来加入到相应的品名所属的代料部分!"));
}

void ShippingNoteWindow::addCustomerMaterial()
{
    const int row = currentRow();
    // Needs a current note line in range that is marked WithMaterials in b2.
    if (row < 0 || row >= table().rowCount()) {
        DialogService::message(QStringLiteral("请先在材料品名规格表中选中有代料的出货单行，再按“代料确定”！"));
        return;
    }
    if (noteValue(row, QStringLiteral("b2")) != WithMaterials) {
        DialogService::message(QStringLiteral("选中的出货单行没有代料标记，不能加入代料！请选中有代料的出货单行。"));
        return;
    }
    // Pending grid edits go in before the materials set is reopened and appended to.
    m_materialPosting->postPending();
    // The material is typed into the same entry fields, so their values are read into a
    // chuhuo-shaped row and turned into a material line that carries the note line's pname.
    const QVector<QVariant> entered = entryPanel()->valuesInto(QVector<QVariant>(table().table().columns.size()));
    m_materials->open();
    const int at = m_materials->append(customerMaterialLine(entered, noteValue(row, QStringLiteral("pname"))));
    m_materialModel->reload();
    m_materialPosting->setCurrentRow(at);
    DialogService::message(QStringLiteral("加入到相应代料资料表成功!"));
    // The marked line now has its material, so adding is allowed again.
    button(AddButton)->setEnabled(true);
}

void ShippingNoteWindow::deleteCustomerMaterial()
{
    m_materialPosting->postPending();
    if (!DialogService::question(QStringLiteral("确认删除你选择的代料表中的数据吗？")))
        return;
    if (!m_materials->isOpen() || m_materials->rowCount() == 0) {
        DialogService::message(declaration().messages.nothingToDelete);
        return;
    }
    const QModelIndex current = m_materialGrid->currentIndex();
    // With no current cell the first row is taken.
    const int row = current.isValid() ? current.row() : 0;
    try {
        m_materials->remove(m_materials->loaded(row));
    } catch (const db::StaleRowError &stale) {
        DialogService::message(stale.message());
        m_materials->reopen();
        m_materialModel->reload();
        return;
    }
    m_materialModel->reload();
    // Keeps the cursor at the same position or the new last row: deleting row 2 of 3 leaves 2 rows
    // and selects row 1; deleting the only row gives -1.
    m_materialPosting->setCurrentRow(qMin(row, m_materials->rowCount() - 1));
    DialogService::message(declaration().messages.deleted);
}

void ShippingNoteWindow::storeCustomerMaterial()
{
    // Edits are made in the material grid itself, so posting them is the whole store.
    m_materialPosting->postPending();
    DialogService::message(declaration().messages.modified);
}

void ShippingNoteWindow::showMaterialsOf(int row)
{
    // An index outside the note rows is ignored.
    if (row < 0 || row >= table().rowCount())
        return;
    m_materialPosting->postPending();
    m_materials->close();
    // For a line with cname A, ordno 7 and pname B, only materials with cname A, ordno 7 and
    // prename B are shown.
    m_materials->setFilter(db::RowFilter::equals(QStringLiteral("cname"), noteValue(row, QStringLiteral("cname")))
                           && db::RowFilter::equals(QStringLiteral("ordno"), noteValue(row, QStringLiteral("ordno")))
                           && db::RowFilter::equals(QStringLiteral("prename"), noteValue(row, QStringLiteral("pname"))));
    m_materials->setFiltered(true);
    m_materials->open();
    m_materialModel->reload();
    m_materialPosting->setCurrentRow(0);
    // Switches to the materials tab.
    m_tabs->setCurrentIndex(1);
}

void ShippingNoteWindow::refresh()
{
    ModuleWindow::refresh();
    // The notes refresh first; the materials then lose any line filter and reload in full.
    m_materialPosting->postPending();
    m_materials->close();
    m_materials->setFiltered(false);
    m_materials->open();
    m_materialModel->reload();
    m_materialPosting->setCurrentRow(0);
}

void ShippingNoteWindow::search()
{
    ModuleWindow::search();
    // Back to the notes tab, where the search result shows.
    m_tabs->setCurrentIndex(0);
}

void ShippingNoteWindow::print()
{
    // The printout reads the notes data set as it stands, with any search in force.
    showPrintout([this] { return new DeliveryNotePrintout(table(), this); });
}

} // namespace shipping
