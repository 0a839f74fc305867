/*
 * Sets up the window over stuffreport, where each row is one inspected customer delivery, and adds
 * a search by customer and entry day and a print command. windowDeclaration() describes the
 * fourteen entry fields, the grid of the same columns and the command buttons for ModuleWindow;
 * the constructor then adds the two search controls and the print button. prepare() fills the
 * customer search list from the names already stored before the base prepares the rest.
 * searchFilter() turns the two search controls into the row filter that the base applies.
 */
#include "production/CustomerMaterialInspectionWindow.h"

#include "db/DistinctValues.h"
#include "db/TextForms.h"
#include "production/CustomerMaterialInspectionReport.h"
#include "reference/DataSetSource.h"
#include "reference/EntryPanel.h"

#include <QComboBox>
#include <QDateEdit>

namespace production {

using reference::Area;
using reference::EntryField;
using reference::FieldKind;

namespace {

const QString Table = QStringLiteral("stuffreport");

reference::ModuleDeclaration windowDeclaration()
{
    reference::ModuleDeclaration d;
    d.windowClass = CustomerMaterialInspectionWindow::FormName;
    d.caption = QStringLiteral("客户材料检验报告表");
    d.table = Table;
    d.entryCaption = QStringLiteral("材料检验情况：");
    // Each field gives its caption, control name, column and kind. Only the customer choice is
    // given a list, the customer table's name column; 规格 is a choice with no list declared here.
    d.fields = {
        EntryField{QStringLiteral("客户名称："), QStringLiteral("ComboBox1"), QStringLiteral("cname"), FieldKind::Choice}
            .listing(QStringLiteral("customer"), QStringLiteral("name")),
        {QStringLiteral("布类名称："), QStringLiteral("Edit1"), QStringLiteral("bname")},
        {QStringLiteral("规        格："), QStringLiteral("ComboBox3"), QStringLiteral("scale"), FieldKind::Choice},
        {QStringLiteral("进料日期："), QStringLiteral("DateTimePicker1"), QStringLiteral("jindate"), FieldKind::Date},
        {QStringLiteral("进料码数："), QStringLiteral("Edit6"), QStringLiteral("manumber")},
        {QStringLiteral("件        数："), QStringLiteral("Edit7"), QStringLiteral("jiannumber")},
        {QStringLiteral("检验码数："), QStringLiteral("Edit8"), QStringLiteral("yannumber")},
        {QStringLiteral("来料不足："), QStringLiteral("Edit3"), QStringLiteral("buzhu")},
        {QStringLiteral("原料不良："), QStringLiteral("Edit4"), QStringLiteral("bulian")},
        {QStringLiteral("加工损耗："), QStringLiteral("Edit5"), QStringLiteral("sunhao")},
        {QStringLiteral("损耗合计："), QStringLiteral("Edit2"), QStringLiteral("sunhaosum")},
        {QStringLiteral("实际码数："), QStringLiteral("Edit11"), QStringLiteral("shimanumber")},
        {QStringLiteral("录入日期："), QStringLiteral("DateTimePicker2"), QStringLiteral("date"), FieldKind::Date},
        {QStringLiteral("备        注："), QStringLiteral("Edit9"), QStringLiteral("memo")},
    };
    d.grid = {
        {QStringLiteral("cname"), 10},      {QStringLiteral("bname"), 12},     {QStringLiteral("scale"), 10},
        {QStringLiteral("jindate"), 10},    {QStringLiteral("manumber"), 8},   {QStringLiteral("jiannumber"), 6},
        {QStringLiteral("yannumber"), 8},   {QStringLiteral("buzhu"), 10},     {QStringLiteral("bulian"), 10},
        {QStringLiteral("sunhao"), 8},      {QStringLiteral("sunhaosum"), 8},  {QStringLiteral("shimanumber"), 8},
        {QStringLiteral("date"), 10},       {QStringLiteral("memo"), 20},
    };
    d.commands = reference::CommandNames::speedButtons();
    // SpeedButton1 to SpeedButton8 highlight on hover; SpeedButton8 is the print button that the
    // constructor adds to the search area.
    for (int b = 1; b <= 8; ++b)
        d.hoverButtons << QStringLiteral("SpeedButton%1").arg(b);
    d.hoverResetAreas = {Area::Entry, Area::Commands, Area::Search};
    d.refreshButton = reference::RefreshButton::AmongCommands;
    d.lastFieldEnter = reference::LastFieldEnter::Adds;
    return d;
}

} // namespace

// The entry-date search starts on today, so the first search shows the reports entered today.
CustomerMaterialInspectionWindow::CustomerMaterialInspectionWindow(db::Connection &connection, QWidget *parent)
    : ModuleWindow(connection, windowDeclaration(), parent),
      m_customer(new QComboBox),
      m_entered(new QDateEdit(QDate::currentDate()))
{
    m_customer->setObjectName(QStringLiteral("ComboBox2"));
    // Editable with NoInsert: a typed name is not added to the list, but currentText() still
    // returns it, so searchFilter() also filters by a typed name.
    m_customer->setEditable(true);
    m_customer->setInsertPolicy(QComboBox::NoInsert);
    m_customer->setMinimumWidth(160);
    m_entered->setObjectName(QStringLiteral("DateTimePicker3"));
    m_entered->setCalendarPopup(true);
    m_entered->setDisplayFormat(QLatin1String(db::ShortDateForm));
    addSearchField(QStringLiteral("客户："), m_customer);
    addSearchField(QStringLiteral("录入日期："), m_entered);
    addButton(Area::Search, QStringLiteral("SpeedButton8"), QStringLiteral("打印"), [this] { print(); });
    // Fourteen grid columns: room for most of them and a screenful of reports.
    resize(size().expandedTo(QSize(1040, 640)));
}

// The search list first, then the entry lists.
void CustomerMaterialInspectionWindow::prepare()
{
    m_customer->clear();
    m_customer->addItems(reference::sortedForList(db::distinctValues(connection(), Table, QStringLiteral("cname"))));
    // An empty list leaves no current item, so currentText() is empty and searchFilter() falls
    // back to the entry day alone.
    m_customer->setCurrentIndex(m_customer->count() ? 0 : -1);
    ModuleWindow::prepare();
}

db::RowFilter CustomerMaterialInspectionWindow::searchFilter() const
{
    const QDate day = m_entered->date();
    // The same day is both the start and the end of the range: only the reports entered on that
    // one day.
    const db::RowFilter enteredThatDay = db::RowFilter::dateBetween(QStringLiteral("date"), day, day);
    const QString customer = m_customer->currentText();
    if (customer.isEmpty())
        return enteredThatDay;
    return db::RowFilter::equals(QStringLiteral("cname"), customer) && enteredThatDay;
}

void CustomerMaterialInspectionWindow::print()
{
    // The factory builds the report only when showPrintout calls it. The report reads the window's
    // table data set and has this window as its parent.
    showPrintout([this] { return new CustomerMaterialInspectionReport(reference::DataSetSource(table()), this); });
}

} // namespace production
