/*
 * Builds a module window from a ModuleDeclaration: an entry panel (its own, or one shared with a
 * tabbed owner), a command row, a search row with an optional date range, and a grid over a
 * data-set model of the declared table. Add, Modify and Delete first post a pending grid edit and
 * ask their question, then change the table and reload the grid at the affected row. m_picked
 * holds the row last picked into the fields; Modify refuses when the fields show another row, and
 * a stale-row error reopens the table and picks the row again. The operator's search choice is
 * remembered per window kind and restored on the first show.
 */
#include "reference/ModuleWindow.h"

#include "reference/FormName.h"
#include "db/AppError.h"
#include "db/DistinctValues.h"
#include "db/OperatorRights.h"
#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "reference/GridRowPosting.h"
#include "reference/GridTools.h"
#include "reference/HoverHighlight.h"
#include "reference/LayoutMemory.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/TabbedModuleWindow.h"
#include "reference/WindowClosing.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reference {

namespace {

// The chooser shows this placeholder while its current index is -1, that is, while no choice is
// made.
const QString SearchPrompt = QStringLiteral("请选择方式:         ");
const QString ShowsAnotherRow = QStringLiteral("输入栏显示的不是表格的当前记录，请先点选要修改的记录。");

// A named, styled frame; framedPanel removes this frame when it wraps the panel in a titled group
// box, so only one frame shows.
QFrame *panel(const QString &name)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

// With an empty caption the panel itself is returned. Otherwise a group box of that name holds the
// panel with zero margins, and addResetPanel later finds that box as the panel's parent.
QWidget *framedPanel(QFrame *panel, const QString &caption, const QString &name)
{
    if (caption.isEmpty())
        return panel;
    auto *group = new QGroupBox(caption);
    group->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return group;
}

// A standalone window: it owns its entry panel, and Exit closes the window itself.
ModuleWindow::ModuleWindow(db::Connection &connection, const ModuleDeclaration &declaration, QWidget *parent)
    : ModuleWindow(connection, declaration, nullptr, nullptr, parent)
{
}

// A page of a tabbed window that uses the owner's entry panel; Exit closes the owner.
ModuleWindow::ModuleWindow(db::Connection &connection, const ModuleDeclaration &declaration,
                           TabbedModuleWindow &owner)
    : ModuleWindow(connection, declaration, owner.entryPanel(), &owner, nullptr)
{
}

// A page with an entry panel of its own whose Exit still closes the owner.
ModuleWindow::ModuleWindow(db::Connection &connection, const ModuleDeclaration &declaration,
                           TabbedModuleWindow &owner, OwnEntryPanel)
    : ModuleWindow(connection, declaration, nullptr, &owner, nullptr)
{
}

// m_ownsEntry is true only when no shared panel is passed. Only an owned panel is laid out here,
// given a chain end and filled with its lists. m_model and m_entry both read m_table, so they rely
// on m_table being constructed before them.
ModuleWindow::ModuleWindow(db::Connection &connection, const ModuleDeclaration &declaration,
                           EntryPanel *sharedEntry, QWidget *owner, QWidget *parent)
    : QWidget(parent),
      m_connection(connection),
      m_declaration(declaration),
      m_table(connection, declaration.table),
      m_model(new db::DataSetModel(m_table, declaration.grid, this)),
      m_entry(sharedEntry ? sharedEntry : new EntryPanel(declaration.fields, m_table.table())),
      m_commandRow(panel(declaration.commandRowName)),
      m_searchRow(panel(QStringLiteral("Panel3"))),
      m_commandLayout(new QHBoxLayout(m_commandRow)),
      m_searchLayout(new QHBoxLayout(m_searchRow)),
      m_grid(new QTableView),
      m_hover(new HoverHighlight(this)),
      m_closedByExit(owner ? owner : this),
      m_ownsEntry(!sharedEntry)
{
    setObjectName(instanceName(declaration.windowClass));
    setWindowTitle(declaration.caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // A shared entry panel is not added to this layout.
    if (m_ownsEntry)
        layout->addWidget(framedPanel(m_entry, declaration.entryCaption, QStringLiteral("GroupBox1")));
    layout->addWidget(m_commandRow);
    layout->addWidget(framedPanel(m_searchRow, declaration.searchCaption, declaration.searchGroupName));
    // With stretch factor 1, the grid takes all the height the panels leave over.
    layout->addWidget(m_grid, 1);

    // The panels are already in the layout, so their buttons are children of this window, and the
    // findChild lookups in applyRights and button() can reach them.
    buildCommandRow();
    buildSearchRow();
    buildGrid();
    buildHoverHighlight();
    applyRights();
    // Enter in the last field either runs Add through runCommand or only moves the focus to the
    // Add button. The second argument tells the panel which of the two it does.
    if (m_ownsEntry)
        m_entry->setChainEnd([this] {
            if (m_declaration.lastFieldEnter == LastFieldEnter::Adds)
                runCommand([this] { addRow(); });
            else
                button(m_declaration.commands.add)->setFocus();
        }, m_declaration.lastFieldEnter == LastFieldEnter::Adds);

    // With OnFirstCommand the table stays closed and the grid stays empty until Refresh, Search or
    // Add opens it.
    if (m_declaration.opening == TableOpening::AtStart) {
        m_table.open();
        showTable(0);
    }
    // The size hint is raised to a minimum. For example, a hint of 700×400 gives a fixed 700×480,
    // or a sizable window of 760×520.
    if (m_declaration.sizing == WindowSizing::Fixed)
        setFixedSize(sizeHint().expandedTo(QSize(640, 480)));
    else
        resize(sizeHint().expandedTo(QSize(760, 520)));
}

QAbstractButton *ModuleWindow::button(const QString &name) const
{
    // Searches all descendants by object name, and returns nullptr when there is no such button.
    return findChild<QAbstractButton *>(name);
}

QAbstractButton *ModuleWindow::addButton(Area area, const QString &name, const QString &caption,
                                         const std::function<void()> &command)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    // Only buttons whose names start with SpeedButton are flat.
    b->setFlat(name.startsWith(QLatin1String("SpeedButton")));
    b->setMinimumWidth(72);
    // Enter on a focused button runs it, as Space does: the Enter chain ends on 确定.
    b->setAutoDefault(true);
    // Every click goes through runCommand, as the grid's clicks and the chooser's changes do.
    connect(b, &QPushButton::clicked, this, [command] { runCommand(command); });
    // Only names listed in hoverButtons join the highlight, with its default colour of red.
    if (m_declaration.hoverButtons.contains(name))
        m_hover->addButton(b);
    QHBoxLayout *row = area == Area::Search ? m_searchLayout : m_commandLayout;
    // The row's stretch stays its last item, so each button goes just before it. The buttons line
    // up from the left in the order they are added, for example 确定, 修改, 删除, (刷新), 退出.
    row->insertWidget(row->count() - 1, b);
    return b;
}

void ModuleWindow::buildCommandRow()
{
    m_commandLayout->addStretch();
    const CommandNames &names = m_declaration.commands;
    // A window without a command leaves its name empty.
    if (!names.add.isEmpty())
        addButton(Area::Commands, names.add, QStringLiteral("确定"), [this] { addRow(); });
    addButton(Area::Commands, names.modify, QStringLiteral("修改"), [this] { modifyRow(); });
    addButton(Area::Commands, names.remove, QStringLiteral("删除"), [this] { deleteRow(); });
    if (m_declaration.refreshButton == RefreshButton::AmongCommands)
        addRefreshButton(Area::Commands);
    addButton(Area::Commands, names.exit, QStringLiteral("退出"), [this] { closeWindow(); });
}

// Without the right to change what is stored, Modify and Delete stay
// disabled; the data layer refuses such a change by any other way as well.
void ModuleWindow::applyRights()
{
    const db::Session &session = m_connection.session();
    // A right to change granted for this window class to the session's account leaves every button
    // enabled.
    if (db::OperatorRights(m_connection).of(session.account, m_declaration.windowClass).change)
        return;
    for (const QString &name : {m_declaration.commands.modify, m_declaration.commands.remove})
        if (QAbstractButton *b = button(name))
            b->setEnabled(false);
}

void ModuleWindow::buildSearchRow()
{
    m_searchLayout->addStretch();
    // Without search choices, no chooser and no value list are built; the code elsewhere checks
    // m_chooser and m_values before using them.
    if (!m_declaration.search.isEmpty()) {
        m_chooser = new QComboBox;
        m_chooser->setObjectName(m_declaration.searchChooser);
        m_chooser->setPlaceholderText(SearchPrompt);
        m_chooser->setMinimumWidth(150);
        for (const SearchChoice &choice : m_declaration.search)
            m_chooser->addItem(choice.caption);
        // Index -1 shows the placeholder. Nothing is chosen and the value list stays empty until
        // the operator picks a choice.
        m_chooser->setCurrentIndex(-1);
        connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int index) {
            // The caption is stored before the choice is applied, so even a choice whose list
            // fails to fill is remembered for the next window of the kind.
            searchColumnMemory().setValue(searchColumnKey(), m_chooser->itemText(index));
            runCommand([this, index] { chooseSearchColumn(index); });
        });
        m_values = new QComboBox;
        m_values->setObjectName(m_declaration.searchValues);
        m_values->setEditable(true);
        // Typed text is never added to the list, and matching values show in a popup as the
        // operator types.
        m_values->setInsertPolicy(QComboBox::NoInsert);
        m_values->completer()->setCompletionMode(QCompleter::PopupCompletion);
        m_values->setMinimumWidth(180);
        // The chooser and the value list go at the very front of the row, ahead of the date range
        // and the buttons.
        m_searchLayout->insertWidget(0, m_chooser);
        m_searchLayout->insertWidget(1, m_values);
    }
    buildDateRange();
    if (m_declaration.refreshButton == RefreshButton::InSearchRow)
        addRefreshButton(Area::Search);
    addButton(Area::Search, m_declaration.commands.search, QStringLiteral("查询"), [this] { search(); });
}

void ModuleWindow::addSearchField(const QString &label, QWidget *field)
{
    int at = 0;
    // The insertion point is the first button or spacer, so a field added later lands after the
    // chooser, the values and the date range, and before 刷新 and 查询.
    while (at < m_searchLayout->count() && !qobject_cast<QAbstractButton *>(m_searchLayout->itemAt(at)->widget())
           && !m_searchLayout->itemAt(at)->spacerItem())
        ++at;
    auto *caption = new QLabel(label);
    // As the buddy, the field takes the focus when the label's mnemonic is used.
    caption->setBuddy(field);
    m_searchLayout->insertWidget(at, caption);
    m_searchLayout->insertWidget(at + 1, field);
}

void ModuleWindow::addRefreshButton(Area area)
{
    if (m_declaration.commands.refresh.isEmpty())
        return;
    addButton(area, m_declaration.commands.refresh, QStringLiteral("刷新"), [this] { refresh(); });
}

void ModuleWindow::buildDateRange()
{
    const DateRangeSearch &range = m_declaration.dateRange;
    if (range.column.isEmpty())
        return;
    auto picker = [](const QString &name) {
        // Both pickers start at today's date and show the short-date form that the data layer
        // uses.
        auto *p = new QDateEdit(QDate::currentDate());
        p->setObjectName(name);
        p->setCalendarPopup(true);
        p->setDisplayFormat(QLatin1String(db::ShortDateForm));
        return p;
    };
    m_rangeFrom = picker(range.from);
    m_rangeTo = picker(range.to);
    m_rangeToLabel = new QLabel(QStringLiteral("到："));
    // The range follows the value list, or opens the row when there is no value list. Its order is
    // "从：", the from picker, "到：", then the to picker.
    const int at = m_values ? m_searchLayout->indexOf(m_values) + 1 : 0;
    m_rangeFromLabel = new QLabel(range.fromLabel);
    m_searchLayout->insertWidget(at, m_rangeFromLabel);
    m_searchLayout->insertWidget(at + 1, m_rangeFrom);
    m_searchLayout->insertWidget(at + 2, m_rangeToLabel);
    m_searchLayout->insertWidget(at + 3, m_rangeTo);
    // With Nothing, everything shows. With Range, "到：" and both pickers hide, and "从：" stays
    // visible. With RangeAndValues, "从：" and the value list hide as well.
    showDateRange(range.hidden == HiddenUntilChosen::Nothing);
    if (range.hidden == HiddenUntilChosen::RangeAndValues && m_values)
        m_values->hide();
}

void ModuleWindow::showDateRange(bool shown)
{
    if (!m_rangeFrom)
        return;
    m_rangeFrom->setVisible(shown);
    m_rangeTo->setVisible(shown);
    m_rangeToLabel->setVisible(shown);
    // "从：" is toggled only for RangeAndValues, so under Range it shows from the start, even with
    // its picker hidden.
    if (m_declaration.dateRange.hidden == HiddenUntilChosen::RangeAndValues)
        m_rangeFromLabel->setVisible(shown);
}

// Column c of the declaration sizes grid column c: its width in characters times the width of '0',
// plus 12 px. For example, a width of 10 with a '0' of 7 px gives 82 px.
void sizeColumns(QTableView *grid, const QVector<db::GridColumn> &columns)
{
    // A character of a display width is as wide as a digit; the average
    // character of a Chinese font is a full-width one and twice as wide.
    const int charWidth = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnWidth(c, columns[c].width * charWidth + 12);
}

void ModuleWindow::buildGrid()
{
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single-row selection, with editing started by a double click, the edit key or any typed key;
    // the row posting then stores what is typed.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // Rows are the font's height plus 8 px, and the row header is a fixed 18 px strip.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->verticalHeader()->setFixedWidth(18);
    sizeColumns(m_grid, m_declaration.grid);
    // This window filters the grid's keys for Down on the last row, Escape and Ctrl+Delete.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { runCommand([this, index] { pickRow(index.row()); }); });
    // A row stored from the grid updates m_picked, so this window's own edits are not taken for
    // another workstation's change.
    connect(m_model, &db::DataSetModel::rowStored, this, [this](int row) { keepStored(row); });
    m_rowPosting = new GridRowPosting(m_grid);
    GridTools::equip(m_grid);
}

// The buttons join the highlight as they are added, a window's own ones too.
void ModuleWindow::buildHoverHighlight()
{
    for (Area area : m_declaration.hoverResetAreas) {
        switch (area) {
        case Area::Entry: addResetPanel(m_entry); break;
        case Area::Commands: addResetPanel(m_commandRow); break;
        case Area::Search: addResetPanel(m_searchRow); break;
        // Mouse moves over the cells reach the viewport, not the view, so the viewport is the area
        // watched.
        case Area::Grid: m_hover->addResetArea(m_grid->viewport()); break;
        }
    }
}

// A panel framed in a titled group box resets over its title strip too.
void ModuleWindow::addResetPanel(QWidget *panel)
{
    m_hover->addResetArea(panel);
    // The parent is a group box only when framedPanel wrapped the panel in one.
    if (auto *group = qobject_cast<QGroupBox *>(panel->parentWidget()))
        m_hover->addResetArea(group);
}

void ModuleWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_prepared limits this to the first show. Prepare fills the lists, then the remembered
    // search choice is set; setting it fires the chooser's signal, which fills the value list. By
    // then the widget lies in the window it is shown in, which kindWindow names.
    if (!m_prepared) {
        m_prepared = true;
        runCommand([this] { prepare(); });
        chooseRememberedSearchColumn();
    }
}

LayoutMemory ModuleWindow::searchColumnMemory() const
{
    // The window kind is the object name of the window this widget lies in, so every page of a
    // tabbed window shares one memory and keeps its choice under its own key.
    return LayoutMemory(kindWindow(this)->objectName());
}

// A page of a tabbed window has a search column of its own.
QString ModuleWindow::searchColumnKey() const
{
    return QStringLiteral("searchColumn.") + objectName();
}

// The search column the operator chose last in a window of this kind.
void ModuleWindow::chooseRememberedSearchColumn()
{
    if (!m_chooser)
        return;
    // A remembered caption that is not among the choices leaves the chooser unchosen.
    const int index = m_chooser->findText(searchColumnMemory().value(searchColumnKey()).toString());
    if (index >= 0)
        m_chooser->setCurrentIndex(index);
}

void ModuleWindow::prepare()
{
    // Only an owned entry panel is filled here.
    if (m_ownsEntry)
        m_entry->fillLists(m_connection);
}

void closeAfterPosting(QCloseEvent *event, const std::function<void()> &post)
{
    // posted becomes true only if post returns normally; otherwise the close event is ignored and
    // the window stays open.
    bool posted = false;
    runCommand([&] {
        post();
        posted = true;
    });
    if (posted)
        event->accept();
    else
        event->ignore();
}

void ModuleWindow::closeEvent(QCloseEvent *event)
{
    closeAfterPosting(event, [this] { postGridEdit(); });
}

void ModuleWindow::closeWindow()
{
    // m_closedByExit is the owner for a page of a tabbed window, and this window otherwise.
    closeModuleWindow(m_closedByExit);
}

bool ModuleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = currentRow();
        // Down on the last row of an open table, with no row pending, appends a blank row and
        // moves to it. For example, with 5 rows and the current row at 4, the grid moves to the
        // new row 5.
        if (key->key() == Qt::Key_Down && m_table.isOpen() && row == m_model->rowCount() - 1
            && m_model->pendingRow() < 0) {
            setCurrentRow(m_model->appendBlankRow());
            return true;
        }
        // Escape drops the pending row and keeps the current row inside the rows left. For
        // example, from row 5 of 6, after the cancel, qMin(5, 4) gives 4.
        if (key->key() == Qt::Key_Escape && m_model->pendingRow() >= 0) {
            m_model->cancel();
            setCurrentRow(qMin(row, m_model->rowCount() - 1));
            return true;
        }
        // Only Ctrl alone counts; Ctrl+Shift+Delete passes on to the grid.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            runCommand([this] { deleteGridRow(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int ModuleWindow::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ModuleWindow::setCurrentRow(int row)
{
    // A row outside 0 to rowCount-1, such as the -1 of an empty table, clears the current index.
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->setCurrentIndex({});
        return;
    }
    // The current column is kept, or column 0 when there is none.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void ModuleWindow::showTable(int row)
{
    // The model reads the table anew, then the row is made current; -1 leaves no current row.
    m_model->reload();
    setCurrentRow(row);
}

// Ctrl+Delete in the grid deletes the current row after the Delete command's
// question: a key pressed by mistake must not lose a row. The data set deletes
// exactly that row even where another row holds the same values.
void ModuleWindow::deleteGridRow()
{
    const int row = currentRow();
    if (row < 0 || !DialogService::question(m_declaration.messages.deleteQuestion) || !m_model->remove(row))
        return;
    // The grid stays at the same index, or at the new last row; when no rows are left, qMin gives
    // -1 and the selection is cleared.
    setCurrentRow(qMin(row, m_model->rowCount() - 1));
}

void ModuleWindow::showPrintout(const std::function<QDialog *()> &build)
{
    // The pending grid edit is stored before the printout is built, so the printout reads what the
    // grid shows.
    postGridEdit();
    build()->showMaximized();
}

void ModuleWindow::postGridEdit()
{
    m_rowPosting->postPending();
}

// The key as typed: unless the declaration says otherwise, a key of blanks
// passes the empty-key test and is stored as an empty key.
QString ModuleWindow::keyText() const
{
    // The key is the text of the first declared field.
    const QString key = m_entry->text(m_declaration.fields.first().control);
    return m_declaration.emptyKeyTest == Blanks::Trimmed ? key.trimmed() : key;
}

QVector<QVariant> ModuleWindow::enteredRow(const QVector<QVariant> &row) const
{
    return m_entry->valuesInto(row);
}

void ModuleWindow::addRow()
{
    postGridEdit();
    const ModuleMessages &m = m_declaration.messages;
    // The question comes before the empty-key test, so an empty key is reported only after the
    // operator confirms.
    if (!DialogService::question(m.addQuestion))
        return;
    if (!m.emptyKey.isEmpty() && keyText().isEmpty()) {
        DialogService::message(m.emptyKey);
        return;
    }
    int row = -1;
    try {
        m_table.open();
        // Opening first lets Add work while the table is still unread. The new row is built from
        // an empty value for every column of the table, filled by the entry fields, and append
        // returns its index in the grid.
        row = m_table.append(enteredRow(QVector<QVariant>(m_table.table().columns.size())));
    } catch (const AppError &e) {
        // The grid is reloaded before the error is shown or rethrown, so it does not keep a
        // half-appended state. Only a duplicate key with a refused text is reported here; every
        // other error goes on to the caller.
        showTable(currentRow());
        if (m.refused.isEmpty() || !e.isDuplicateKey())
            throw;
        DialogService::message(m.refused);
        return;
    }
    showTable(row);
    DialogService::message(m.added);
    rowAdded(row);
}

void ModuleWindow::rowAdded(int)
{
    // The focus returns to the first field so that the next row can be typed.
    m_entry->field(m_declaration.fields.first().control)->setFocus();
}

// The picked row is checked against what the window read when it was picked;
// another current row against what the grid shows of it.
db::LoadedRow ModuleWindow::loadedRow(int row) const
{
    const db::LoadedRow shown = m_table.loaded(row);
    // The rows are matched by id, not by index.
    return shown.id == m_picked.id ? m_picked : shown;
}

// The fields show the row last picked; after the current row moved by the
// keyboard, a search or a refresh, they no longer show the current one.
bool ModuleWindow::showsAnotherRow(int row) const
{
    return m_picked.isValid() && row >= 0 && m_table.loaded(row).id != m_picked.id;
}

// What this window itself stored in the picked row is no change of another
// workstation's.
void ModuleWindow::keepStored(int row)
{
    // Only the picked row is refreshed; rows of other ids are left alone.
    if (row >= 0 && m_picked.isValid() && m_table.loaded(row).id == m_picked.id)
        m_picked = m_table.loaded(row);
}

// After a refused change: the grid as the table now holds it, and the row, if
// it is still there, picked again into the fields, so that the change can be
// made anew on the current values.
void ModuleWindow::showStoredNow(const db::LoadedRow &loaded, int row)
{
    // m_picked is cleared first, so a row that has gone leaves nothing picked; pickRow sets it
    // again when the row is still found.
    m_picked = {};
    m_table.reopen();
    const int now = m_table.indexOf(loaded);
    // When the row is gone, the grid stays at the same index or at the last row.
    showTable(now >= 0 ? now : qMin(row, m_table.rowCount() - 1));
    if (now >= 0)
        pickRow(now);
}

void ModuleWindow::modifyRow()
{
    postGridEdit();
    if (!DialogService::question(m_declaration.messages.modifyQuestion))
        return;
    const int row = currentRow();
    // The change is refused before it reaches the table, because the fields would overwrite the
    // current row with another row's values.
    if (showsAnotherRow(row)) {
        DialogService::message(ShowsAnotherRow);
        return;
    }
    const db::LoadedRow loaded = loadedRow(row);
    int moved = -1;
    try {
        // The update starts from the row's stored values with the fields' values on top. It
        // returns the row's new index, which may have moved, or -1 when the grid no longer holds
        // it.
        moved = m_table.update(loaded, enteredRow(m_table.values(loaded)));
    } catch (const db::StaleRowError &stale) {
        DialogService::message(stale.message());
        showStoredNow(loaded, row);
        return;
    }
    // m_picked follows the updated row, so the next Modify compares against the values just
    // stored.
    m_picked = moved >= 0 ? m_table.loaded(moved) : db::LoadedRow{};
    showTable(moved);
    DialogService::message(m_declaration.messages.modified);
}

void ModuleWindow::deleteRow()
{
    postGridEdit();
    const ModuleMessages &m = m_declaration.messages;
    if (!DialogService::question(m.deleteQuestion))
        return;
    // An unread table counts as empty only under NothingToDelete; under Fails the removal goes
    // ahead and its error reports the missing row.
    const bool closed =
        !m_table.isOpen() && m_declaration.closedTableDelete == ClosedTableDelete::NothingToDelete;
    if (closed || m_table.rowCount() == 0) {
        DialogService::message(m.nothingToDelete);
        return;
    }
    const int row = currentRow();
    const db::LoadedRow loaded = loadedRow(row);
    try {
        // As with Modify, the removal is checked against the loaded row, so a row changed
        // elsewhere raises StaleRowError instead of being deleted.
        m_table.remove(loaded);
    } catch (const db::StaleRowError &stale) {
        DialogService::message(stale.message());
        showStoredNow(loaded, row);
        return;
    }
    m_picked = {};
    showTable(qMin(row, m_table.rowCount() - 1));
    DialogService::message(m.deleted);
}

void ModuleWindow::refresh()
{
    postGridEdit();
    // The filter is switched off while the table is closed, so the reopened table holds every row
    // again, from the first one.
    m_table.close();
    m_table.setFiltered(false);
    m_table.open();
    showTable(0);
}

void ModuleWindow::search()
{
    postGridEdit();
    m_table.close();
    // The search builds its filter from the current choice and the date range, then reopens the
    // table at its first row.
    m_table.setFilter(searchFilter());
    m_table.setFiltered(true);
    m_table.open();
    showTable(0);
}

int ModuleWindow::searchChoice() const
{
    const int index = m_chooser ? m_chooser->currentIndex() : -1;
    // A current index beyond the declared choices counts as no choice.
    return index < m_declaration.search.size() ? index : -1;
}

QString ModuleWindow::searchValue() const
{
    return m_values ? m_values->currentText() : QString();
}

db::RowFilter ModuleWindow::searchFilter() const
{
    const int index = searchChoice();
    if (index < 0)
        return {};
    const SearchChoice &choice = m_declaration.search[index];
    // Without a date range, or for a ValueOnly choice, only the column's value is tested;
    // RangeOnly tests only the range. Otherwise both are joined, so a choice on column X with
    // value "A" keeps the rows where X equals "A" and the range column's date lies between the two
    // pickers.
    if (!m_rangeFrom || choice.test == SearchTest::ValueOnly)
        return db::RowFilter::equals(choice.column, m_values->currentText());
    const db::RowFilter inRange =
        db::RowFilter::dateBetween(m_declaration.dateRange.column, m_rangeFrom->date(), m_rangeTo->date());
    if (choice.test == SearchTest::RangeOnly)
        return inRange;
    return db::RowFilter::equals(choice.column, m_values->currentText()) && inRange;
}

void ModuleWindow::chooseSearchColumn(int index)
{
    if (index < 0 || index >= m_declaration.search.size())
        return;
    const SearchChoice &choice = m_declaration.search[index];
    // The value list and the range show for the tests that use them. A RangeOnly choice hides the
    // list and leaves it unfilled.
    showDateRange(choice.test != SearchTest::ValueOnly);
    m_values->setVisible(choice.test != SearchTest::RangeOnly);
    if (choice.test != SearchTest::RangeOnly)
        fillValueList(choice);
}

void ModuleWindow::fillValueList(const SearchChoice &choice)
{
    QStringList values = db::distinctValues(m_connection, m_declaration.table, choice.column);
    // Trimming can make duplicates, so they are removed afterwards; for example, "A" and "A "
    // leave one "A".
    if (m_declaration.valueListBlanks == Blanks::Trimmed) {
        for (QString &v : values)
            v = v.trimmed();
        values.removeDuplicates();
    }
    m_values->clear();
    m_values->addItems(sortedForList(values));
    // The first value is preselected, and an empty list leaves nothing selected.
    m_values->setCurrentIndex(m_values->count() ? 0 : -1);
}

void ModuleWindow::pickRow(int row)
{
    // A row index past the table's rows, such as a blank row appended in the grid, leaves nothing
    // picked, so Modify then checks against what the grid shows.
    m_picked = row < m_table.rowCount() ? m_table.loaded(row) : db::LoadedRow{};
    m_entry->pick(*m_model, row);
    rowPicked(row);
}

// Does nothing here; pickRow calls it after the fields show the row.
void ModuleWindow::rowPicked(int)
{
}

} // namespace reference
