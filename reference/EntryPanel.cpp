/*
 * Builds a form of labelled entry fields, described by EntryField, over a table, and moves texts
 * between the fields, the table's rows and a model. The constructor lays the fields out three to a
 * line, in group boxes or at fixed places, through createField. It also registers every field that
 * takes part in the Enter chain with the event filter. text and setText read and write each kind
 * of field by its control name. A QDataWidgetMapper using FieldDelegate copies a picked model row
 * into the fields through setText. On Enter, eventFilter runs the field's handler, and moveOn then
 * focuses the next chained field or calls the chain-end action.
 */
#include "reference/EntryPanel.h"

#include "db/ColumnValue.h"
#include "db/DataSetModel.h"
#include "db/DistinctValues.h"
#include "db/TextForms.h"

#include <QCalendarWidget>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDataWidgetMapper>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QValidator>

namespace reference {

namespace {

constexpr int FieldsPerLine = 3;

// Both Return and the keypad's Enter count.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Puts a column's text into its field as the field takes text: a date picker
// keeps its date when the text is none, a date kept as text moves its calendar.
class FieldDelegate : public QStyledItemDelegate {
public:
    FieldDelegate(EntryPanel *panel) : QStyledItemDelegate(panel), m_panel(panel) {}

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The widget is found by its object name, which createField sets to the control name, so
        // every mapped column passes through setText.
        m_panel->setText(editor->objectName(), index.data(Qt::EditRole).toString());
    }

private:
    EntryPanel *m_panel;
};

// Refuses a keystroke or a paste that would make the text longer than its
// column stores, so that what the clerk sees is what is stored.
class ColumnWidthValidator : public QValidator {
public:
    ColumnWidthValidator(const db::Column &column, QObject *parent) : QValidator(parent), m_column(column) {}

    State validate(QString &input, int &) const override
    {
        // Returning Invalid rather than Intermediate makes the line edit refuse the change
        // outright.
        return db::ColumnValue::fitsWidth(m_column, input) ? Acceptable : Invalid;
    }

private:
    db::Column m_column;
};

// The field with a text after it, as one widget.
QWidget *withSuffix(QWidget *field, const QString &suffix)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(new QLabel(suffix));
    return box;
}

} // namespace

QStringList sortedForList(QStringList texts)
{
    // Case-insensitive Chinese collation; stable_sort keeps texts that compare equal, such as
    // "abc" and "ABC", in their given order.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return texts;
}

EntryPanel::EntryPanel(const QVector<EntryField> &fields, const db::Table &table, QWidget *parent)
    : QFrame(parent), m_fields(fields), m_table(table), m_mapper(new QDataWidgetMapper(this))
{
    // With ManualSubmit, edits stay in the widgets until submit is called explicitly.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_mapper->setItemDelegate(new FieldDelegate(this));
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    auto *outer = new QGridLayout(this);
    QGridLayout *layout = fieldGrid(outer);
    int slot = 0;
    int line = 0;
    // While no group has been placed, fields go into the outer grid and groupRow is still -1.
    int groupRow = -1;
    for (int i = 0; i < m_fields.size(); ++i) {
        const EntryField &f = m_fields[i];
        if (!f.group.isEmpty()) {
            groupRow = layout == outer ? line + (slot > 0 ? 1 : 0) : groupRow + 1;
            auto *group = new QGroupBox(f.group);
            outer->addWidget(group, groupRow, 0, 1, FieldsPerLine * 2);
            layout = fieldGrid(new QGridLayout(group));
            slot = 0;
            line = 0;
        }
        QWidget *widget = createField(f);
        auto *label = new QLabel(f.label);
        label->setBuddy(widget);
        // A date kept as text sits in a box with its calendar, and the whole box is placed.
        QWidget *placed = f.kind == FieldKind::DateText ? widget->parentWidget() : widget;
        if (!f.suffix.isEmpty())
            placed = withSuffix(placed, f.suffix);
        // A field with a fixed line and slot does not advance the running slot and line counters.
        if (f.line >= 0) {
            layout->addWidget(label, f.line, f.slot * 2, Qt::AlignRight);
            layout->addWidget(placed, f.line, f.slot * 2 + 1);
        } else if (f.kind == FieldKind::Memo) {
            if (slot > 0)
                ++line;
            layout->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignTop);
            layout->addWidget(widget, line, 1, 1, FieldsPerLine * 2 - 1);
            ++line;
            slot = 0;
        } else {
            layout->addWidget(label, line, slot * 2, Qt::AlignRight);
            layout->addWidget(placed, line, slot * 2 + 1);
            if (++slot == FieldsPerLine) {
                slot = 0;
                ++line;
            }
        }
        // PassesBy fields are laid out but left out of m_chainIndex; nextInChain skips them too.
        if (f.enter == EnterChain::PassesBy)
            continue;
        m_chainIndex.insert(widget, i);
        widget->installEventFilter(this);
        // Enter pressed on a date text's calendar button, or typed into an editable list's line
        // edit, is caught with the same field index.
        if (QDateEdit *calendar = m_calendars.value(f.control)) {
            m_chainIndex.insert(calendar, i);
            calendar->installEventFilter(this);
        }
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit()) {
            m_chainIndex.insert(combo->lineEdit(), i);
            combo->lineEdit()->installEventFilter(this);
        }
    }
}

// A grid of labelled fields, three to a line, the fields taking the width.
QGridLayout *EntryPanel::fieldGrid(QGridLayout *grid)
{
    grid->setHorizontalSpacing(8);
    // Only the field columns 1, 3 and 5 stretch; the label columns 0, 2 and 4 keep the width of
    // their text.
    for (int c = 1; c < FieldsPerLine * 2; c += 2)
        grid->setColumnStretch(c, 1);
    return grid;
}

void EntryPanel::whenChangedByUser(const QString &control, const std::function<void()> &changed)
{
    // The control must name an editable list. textEdited reports only typing and activated only a
    // pick, so a setEditText from a row pick does not trigger changed.
    auto *list = qobject_cast<QComboBox *>(field(control));
    connect(list->lineEdit(), &QLineEdit::textEdited, this, changed);
    connect(list, &QComboBox::activated, this, changed);
}

void EntryPanel::addHeading(int line, int slot, const QString &text)
{
    auto *heading = new QLabel(text);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The heading spans a label column and a field column of the panel's outer grid, not the grid
    // of a group.
    static_cast<QGridLayout *>(layout())->addWidget(heading, line, slot * 2, 1, 2);
}

QWidget *EntryPanel::createField(const EntryField &field)
{
    QWidget *widget = nullptr;
    switch (field.kind) {
    case FieldKind::Line:
        widget = new QLineEdit;
        break;
    case FieldKind::Memo: {
        auto *memo = new QPlainTextEdit;
        memo->setTabChangesFocus(true);
        // Three text lines plus 12 pixels for the frame.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
        widget = memo;
        break;
    }
    case FieldKind::Choice: {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        // Typed text is never added as an entry; the completer offers the entries that contain the
        // typed text anywhere.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
        combo->completer()->setFilterMode(Qt::MatchContains);
        combo->addItems(field.fixedList);
        widget = combo;
        break;
    }
    case FieldKind::Date:
        widget = newDatePicker();
        break;
    case FieldKind::DateText:
        widget = newDateText(field);
        break;
    }
    widget->setObjectName(field.control);
    widget->setMinimumWidth(130);
    limitToColumnWidth(field, widget);
    m_widgets.insert(field.control, widget);
    return widget;
}

void EntryPanel::limitToColumnWidth(const EntryField &field, QWidget *widget)
{
    // A field whose column is missing from the table, or is not a text column, gets no length
    // limit. A memo is neither a line edit nor a list, so it is never limited.
    const int column = m_table.columnIndex(field.column);
    if (column < 0 || !m_table.columns[column].isText())
        return;
    auto *line = qobject_cast<QLineEdit *>(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        line = combo->lineEdit();
    if (line)
        line->setValidator(new ColumnWidthValidator(m_table.columns[column], line));
}

QLineEdit *EntryPanel::newDateText(const EntryField &field)
{
    // The calendar starts at today and the text empty; a date picked in the
    // calendar is written into the text.
    auto *box = new QWidget;
    auto *text = new QLineEdit(box);
    QDateEdit *calendar = newDatePicker();
    calendar->setParent(box);
    calendar->setObjectName(field.calendar);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text, 1);
    layout->addWidget(calendar);
    // Whenever the picker's date changes, the text is rewritten in short-date form.
    connect(calendar, &QDateEdit::dateChanged, text, [text](const QDate &date) { text->setText(db::shortDate(date)); });
    // Picking the date the calendar already shows changes no date, and fills the text all the same.
    connect(calendar->calendarWidget(), &QCalendarWidget::clicked, text,
            [text](const QDate &date) { text->setText(db::shortDate(date)); });
    m_widgets.insert(field.calendar, calendar);
    // Keyed by the text's control name, so setText and the constructor can find the calendar from
    // the text field.
    m_calendars.insert(field.control, calendar);
    return text;
}

QDateEdit *EntryPanel::newDatePicker()
{
    // Every picker starts at today's date.
    auto *picker = new QDateEdit(QDate::currentDate());
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLatin1String(db::ShortDateForm));
    return picker;
}

QString EntryPanel::text(const QString &control) const
{
    QWidget *w = m_widgets.value(control);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *picker = qobject_cast<QDateEdit *>(w))
        return db::shortDate(picker->date());
    return {};
}

QStringList EntryPanel::texts() const
{
    QStringList all;
    for (const EntryField &f : m_fields)
        all << text(f.control);
    return all;
}

void EntryPanel::setText(const QString &control, const QString &text)
{
    QWidget *w = m_widgets.value(control);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
        // Writing into a date text also moves its calendar. If the picker's date changes,
        // dateChanged rewrites the text in short-date form; an empty text leaves the calendar
        // where it was.
        if (QDateEdit *calendar = m_calendars.value(control))
            setText(calendar->objectName(), text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *picker = qobject_cast<QDateEdit *>(w)) {
        // A row whose date is empty or no date leaves the picker as it is.
        if (const auto date = db::parseShortDate(text))
            picker->setDate(*date);
    }
}

QString EntryPanel::value(const EntryField &field) const
{
    const QString t = text(field.control);
    // With Trimmed, "  abc " becomes "abc".
    return field.blanks == Blanks::Trimmed ? t.trimmed() : t;
}

// The row must have an entry for each of the table's columns. Columns without a field keep the
// value the row brought in.
QVector<QVariant> EntryPanel::valuesInto(QVector<QVariant> row) const
{
    for (const EntryField &f : m_fields) {
        const int column = m_table.columnIndex(f.column);
        if (column >= 0)
            row[column] = value(f);
    }
    return row;
}

void EntryPanel::pick(db::DataSetModel &model, int row)
{
    // The mappings depend on the model's sections, so they are rebuilt only when a different model
    // is picked from.
    if (m_mapper->model() != &model)
        mapTo(model);
    m_mapper->setCurrentIndex(row);
}

void EntryPanel::mapTo(db::DataSetModel &model)
{
    m_mapper->clearMapping();
    m_mapper->setModel(&model);
    for (const EntryField &f : m_fields) {
        const int section = model.sectionOf(f.column);
        // Only fields marked Copies whose column the model has are mapped; the other fields keep
        // their text on a pick.
        if (f.rowPick == RowPick::Copies && section >= 0)
            m_mapper->addMapping(m_widgets.value(f.control), section);
    }
}

void EntryPanel::fillLists(db::Connection &connection)
{
    for (const EntryField &f : m_fields) {
        if (f.listTable.isEmpty())
            continue;
        auto *combo = qobject_cast<QComboBox *>(m_widgets.value(f.control));
        // Every field with a list table must be a list. It is refilled with sorted distinct values
        // and shows the first entry, or none (-1) when the list is empty.
        combo->clear();
        combo->addItems(sortedForList(db::distinctValues(connection, f.listTable, f.listColumn)));
        combo->setCurrentIndex(combo->count() ? 0 : -1);
    }
}

bool EntryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event) && m_chainIndex.contains(watched)) {
        const int index = m_chainIndex.value(watched);
        const auto handler = m_enterHandlers.constFind(m_fields[index].control);
        // With no handler, Enter always moves on; a handler that returns false keeps the focus in
        // its field.
        if (handler == m_enterHandlers.cend() || (*handler)())
            moveOn(index);
        // A memo takes the line break as well (trimming removes it again),
        // unless that Enter ran a command of its own.
        const bool ranCommand = nextInChain(index) == m_fields.size() && m_chainEndRunsCommand;
        // Returning true consumes the key. Other fields always consume it; a memo consumes it only
        // when its Enter ended the chain with a command.
        return m_fields[index].kind != FieldKind::Memo || ranCommand;
    }
    return QFrame::eventFilter(watched, event);
}

int EntryPanel::nextInChain(int fieldIndex) const
{
    int next = fieldIndex + 1;
    // Worked example: if field 1 passes by, nextInChain(0) is 2; past the last chained field the
    // result equals the field count.
    while (next < m_fields.size() && m_fields[next].enter == EnterChain::PassesBy)
        ++next;
    return next;
}

void EntryPanel::moveOn(int fieldIndex)
{
    if (const int index = nextInChain(fieldIndex); index < m_fields.size()) {
        const EntryField &next = m_fields[index];
        // A date kept as text is entered through its calendar button.
        m_widgets.value(next.kind == FieldKind::DateText ? next.calendar : next.control)->setFocus();
    }
    else if (m_chainEnd)
        m_chainEnd();
}

} // namespace reference
