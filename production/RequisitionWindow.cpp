/*
 * Builds the requisition window. An entry panel over the linliaodantemp columns sits above a
 * compose sheet titled like the slip. Enter on the last field, or the sheet's Add, copies the
 * panel's texts into a new sheet line. Print hands the sheet's lines to RequisitionSlips::print,
 * which fills the scratch table and takes the number, and then previews RequisitionSlip over the
 * lines it returned. The customer and processing-order lists are chained through table indent and
 * are filled once, on the first show. The two quantity edits accept only digits, through a
 * validator and a key filter.
 */
#include "production/RequisitionWindow.h"

#include "db/Schema.h"
#include "production/RequisitionSlip.h"
#include "production/RequisitionSlips.h"
#include "reference/ChainedLists.h"
#include "reference/CommandGuard.h"
#include "reference/ComposeSheet.h"
#include "reference/DialogService.h"
#include "reference/EntryPanel.h"
#include "reference/FormName.h"
#include "reference/HoverHighlight.h"
#include "reference/ModuleWindow.h"
#include "reference/WindowClosing.h"
#include "report/PrintPreview.h"
#include "report/TableSource.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace production {

using reference::ComposeCommand;
using reference::EntryField;
using reference::FieldKind;

namespace {

// Named because chainOrdersToCustomer() looks both combos up by these names. They declare no
// listing of their own, since ChainedLists fills them.
const QString Customer = QStringLiteral("ComboBox5");
const QString ProcessingOrder = QStringLiteral("ComboBox10");

// In the order Enter walks through them, which is the order of the grid's columns.
QVector<EntryField> entryFields()
{
    // The order must match RequisitionSlips::fields(). The nth text of the panel's texts() becomes
    // the nth cell of a grid line, and so the nth scratch column.
    return {
        EntryField{QStringLiteral("领料部门："), QStringLiteral("ComboBox8"), QStringLiteral("secname"), FieldKind::Choice}
            .listing(QStringLiteral("section"), QStringLiteral("section_name")),
        EntryField{QStringLiteral("物料类别："), QStringLiteral("ComboBox11"), QStringLiteral("liaolei"), FieldKind::Choice}
            .offering({QStringLiteral("幅料"), QStringLiteral("有色材料")}),
        {QStringLiteral("领料日期："), QStringLiteral("DateTimePicker2"), QStringLiteral("date"), FieldKind::Date},
        {QStringLiteral("客户名称："), Customer, QStringLiteral("cname"), FieldKind::Choice},
        {QStringLiteral("加工单号："), ProcessingOrder, QStringLiteral("corder"), FieldKind::Choice},
        EntryField{QStringLiteral("品        名："), QStringLiteral("ComboBox1"), QStringLiteral("pname"), FieldKind::Choice}
            .listing(QStringLiteral("ptype"), QStringLiteral("ptype_name")),
        EntryField{QStringLiteral("规        格："), QStringLiteral("ComboBox3"), QStringLiteral("scale"), FieldKind::Choice}
            .listing(QStringLiteral("standard"), QStringLiteral("standard")),
        EntryField{QStringLiteral("颜        色："), QStringLiteral("ComboBox7"), QStringLiteral("color"), FieldKind::Choice}
            .listing(QStringLiteral("color"), QStringLiteral("color_name")),
        EntryField{QStringLiteral("幅        宽："), QStringLiteral("ComboBox4"), QStringLiteral("width"), FieldKind::Choice}
            .listing(QStringLiteral("width"), QStringLiteral("width_standard")),
        EntryField{QStringLiteral("单        位："), QStringLiteral("ComboBox2"), QStringLiteral("unit"), FieldKind::Choice}
            .offering(reference::Units),
        {QStringLiteral("请领数量："), QStringLiteral("Edit2"), QStringLiteral("qingnumber")},
        {QStringLiteral("实发数量："), QStringLiteral("Edit3"), QStringLiteral("shinumber")},
        {QStringLiteral("机        长："), QStringLiteral("Edit4"), QStringLiteral("manager")},
        {QStringLiteral("备        注："), QStringLiteral("Edit6"), QStringLiteral("memo")},
    };
}

// Each sheet command paired with the name of the button that runs it.
const QVector<reference::ComposeButton> Buttons{
    {ComposeCommand::Clear, QStringLiteral("SpeedButton1")},
    {ComposeCommand::Add, QStringLiteral("SpeedButton4")},
    {ComposeCommand::Remove, QStringLiteral("SpeedButton6")},
    {ComposeCommand::Print, QStringLiteral("SpeedButton3")},
    {ComposeCommand::Exit, QStringLiteral("SpeedButton7")},
};

} // namespace

RequisitionWindow::RequisitionWindow(db::Connection &connection, QWidget *parent)
    : QWidget(parent),
      m_connection(connection),
      m_entry(new reference::EntryPanel(entryFields(), db::Schema::table(QStringLiteral("linliaodantemp")))),
      m_sheet(new reference::ComposeSheet(RequisitionSlips::titles(), Buttons))
{
    setObjectName(reference::instanceName(FormName));
    setWindowTitle(QStringLiteral("开领料单"));
    // The button panel below is this window's Panel1.
    m_entry->setObjectName(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    QWidget *group = reference::framedPanel(m_entry, QStringLiteral("领料单信息："), QStringLiteral("GroupBox1"));
    layout->addWidget(group);
    layout->addWidget(m_sheet, 1);

    // The sheet pulls each new line from the panel's texts, and hands print and exit back to this
    // window. The panel and the sheet share nothing but these closures.
    m_sheet->setEnteredLine([this] { return m_entry->texts(); });
    m_sheet->setPrint([this](const QVector<QStringList> &lines) { printRequisition(lines); });
    m_sheet->setExit([this] { reference::closeModuleWindow(this); });
    // Enter on the last field adds the entered line, run through runCommand like the other
    // deferred actions here.
    m_entry->setChainEnd([this] { reference::runCommand([this] { m_sheet->addEnteredLine(); }); }, true);
    // The chain must exist before the first show, because fillLists() calls m_customers.
    chainOrdersToCustomer();
    acceptDigitsOnly(QStringLiteral("Edit2"));
    acceptDigitsOnly(QStringLiteral("Edit3"));

    auto *hover = new reference::HoverHighlight(this);
    m_sheet->joinHighlight(*hover);
    hover->addResetArea(group);
    hover->addResetArea(m_entry);
    // The window never opens larger than 1260 × 740, whatever size the layout asks for.
    resize(sizeHint().boundedTo(QSize(1260, 740)));
}

void RequisitionWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The lists are filled on the first show only, not in the constructor and not again on a later
    // show.
    if (!m_prepared) {
        m_prepared = true;
        reference::runCommand([this] { fillLists(); });
    }
}

// The processing orders are those of the customer shown, first that of the
// first customer; any order number may be typed.
void RequisitionWindow::fillLists()
{
    m_entry->fillLists(m_connection);
    // fillFirst() fills the customer list and empties the order list. choose(0) then fills the
    // orders for the customer now shown, as if the user had picked that customer.
    m_customers->fillFirst();
    m_customers->choose(0);
}

void RequisitionWindow::chainOrdersToCustomer()
{
    auto combo = [this](const QString &control) { return qobject_cast<QComboBox *>(m_entry->field(control)); };
    m_customers = new reference::ChainedLists(this);
    // Chains customer (indent.c_id) to order number (indent.num). The order list offers the
    // distinct num values of the rows whose c_id equals the customer text. FirstEntry is not
    // Shown::Nothing, so neither list is blanked after a refill.
    m_customers->linkDistinct(m_connection, QStringLiteral("indent"),
                              {{combo(Customer), QStringLiteral("c_id")}, {combo(ProcessingOrder), QStringLiteral("num")}},
                              reference::ChainedLists::Shown::FirstEntry, reference::ChainedLists::Shown::FirstEntry);
}

void RequisitionWindow::printRequisition(const QVector<QStringList> &lines)
{
    // If print() throws, no preview is made. The preview reads the rows print() returned, not a
    // fresh read of the scratch table.
    const PrintedRequisition printed = RequisitionSlips::print(m_connection, lines);
    auto *preview = new report::PrintPreview(RequisitionSlip::definition(printed.number),
                                             report::TableSource(RequisitionSlips::fields(), printed.lines), this);
    preview->setObjectName(reference::instanceName(RequisitionSlip::FormName));
    preview->showMaximized();
}

// The quantities are whole numbers: a key that types anything but a digit is
// refused with a message, and a pasted text that is not digits is not taken.
void RequisitionWindow::acceptDigitsOnly(const QString &control)
{
    auto *field = qobject_cast<QLineEdit *>(m_entry->field(control));
    // The pattern [0-9]* also matches empty text, so the field may be cleared. A paste such as
    // "12a" is refused.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    // Key presses pass through eventFilter, so a non-digit key brings a message instead of being
    // dropped silently.
    field->installEventFilter(this);
}

bool RequisitionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only keys that would type a printable character are tested. Backspace, the arrows and
        // Enter carry empty or control text and pass through.
        const bool types = !text.isEmpty() && text.at(0).isPrint();
        // Only the first character is compared: 'a' or '-' is refused, while '7' passes.
        if (types && (text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('9'))) {
            reference::DialogService::message(QStringLiteral("请输入数字！"));
            // Focus returns to the edit the key was typed into once the message has been shown.
            static_cast<QWidget *>(watched)->setFocus();
            // Returning true swallows the key, so it never reaches the edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace production
