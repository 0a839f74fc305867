/*
 * Builds a query window from a QueryDeclaration: a row of conditions (option groups, value lists
 * and date pickers), command buttons, and a grid that is a statement result, one of several
 * filtered tables, or computed texts. Each condition control is kept by name in m_lists, m_pickers
 * or m_options. searchValues copies their current state into a SearchValues that the value lists,
 * statements, row tests, computations and printout read. Changing a list or choosing an option
 * refills the lists declared to follow it, then calls conditionChanged. Search, Refresh, Print,
 * switching tables and closing first post any row typed into a table grid. Subclasses hook in
 * through beforeSearch, afterSearch, conditionChanged, rowPicked and setCommand.
 */
#include "reference/QueryWindow.h"

#include "db/OperatorRights.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/TableDataSet.h"
#include "db/TextForms.h"
#include "reference/EntryPanel.h"
#include "reference/GridRowPosting.h"
#include "reference/GridTools.h"
#include "reference/HoverHighlight.h"
#include "reference/ModuleWindow.h"
#include "report/TableSource.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/WindowClosing.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reference {

using reference::runCommand;

namespace {

// A label and its field, laid out as one widget.
QWidget *labelled(const QString &label, QWidget *field)
{
    // The field takes stretch 1, so widening the pair widens the field and not the label; zero
    // margins keep the pair aligned with unlabelled widgets.
    auto *pair = new QWidget;
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label));
    row->addWidget(field, 1);
    return pair;
}

} // namespace

// One table a Table grid can show: its data set and the model over it. data is declared first, so
// it exists before the model that is built over it; the model's QObject parent is the owner.
struct QueryWindow::Table {
    Table(db::Connection &connection, const QString &name, const QVector<db::GridColumn> &columns, QObject *owner)
        : data(connection, name), model(new db::DataSetModel(data, columns, owner))
    {
    }
    db::TableDataSet data;
    db::DataSetModel *model;
};

QueryWindow::QueryWindow(db::Connection &connection, const QueryDeclaration &declaration, QWidget *parent)
    : QWidget(parent), m_connection(connection), m_declaration(declaration), m_hover(new HoverHighlight(this))
{
    setObjectName(declaration.windowClass.mid(1));
    setWindowTitle(declaration.caption);
    // The conditions row is built before the commands so that BesideConditions can append the
    // command panel to it after a stretch. buildCommands runs before buildGrid because buildGrid
    // reads m_mayChange to choose the edit triggers.
    auto *conditions = new QHBoxLayout;
    buildConditions(conditions);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(conditions);
    QWidget *commands = buildCommands();
    if (m_declaration.placement == CommandPlacement::BesideConditions) {
        conditions->addStretch();
        conditions->addWidget(commands);
    } else {
        layout->addWidget(commands);
    }
    buildGrid();
    layout->addWidget(m_grid, 1);
    // Under OncePerSearch, Print starts disabled until the first search enables it.
    if (m_printButton && m_declaration.printing == PrintAvailability::OncePerSearch)
        m_printButton->setEnabled(false);
    // The window takes the declared size, or larger where its contents need more.
    resize(sizeHint().expandedTo(m_declaration.size));
}

// The grid goes first: closing the window repaints it, and its models read
// the data sets that the members below hold.
QueryWindow::~QueryWindow()
{
    delete m_grid;
}

void QueryWindow::buildConditions(QBoxLayout *row)
{
    // Option groups go straight into the row as they come, while lists and pickers collect in
    // others, which is added after the loop. So every option group ends up left of every list,
    // whatever the declaration order.
    auto *others = new QHBoxLayout;
    for (const Condition &c : m_declaration.conditions) {
        switch (c.kind) {
        case Condition::Kind::Options: row->addWidget(buildOptions(c)); break;
        case Condition::Kind::List: others->addWidget(buildList(c), 1); break;
        case Condition::Kind::Date: others->addWidget(buildPicker(c)); break;
        }
    }
    // Without a caption the lists sit bare in the row; with one they are framed in a named group
    // box that stretches and resets the hover highlight.
    if (m_declaration.conditionsCaption.isEmpty()) {
        others->setContentsMargins(0, 0, 0, 0);
        row->addLayout(others);
        return;
    }
    auto *group = new QGroupBox(m_declaration.conditionsCaption);
    group->setObjectName(m_declaration.conditionsName);
    group->setLayout(others);
    m_hover->addResetArea(group);
    row->addWidget(group, 1);
}

QGroupBox *QueryWindow::buildOptions(const Condition &condition)
{
    auto *group = new QGroupBox(condition.label);
    group->setObjectName(condition.control);
    auto *row = new QHBoxLayout(group);
    // Buttons are appended to m_options in declaration order, so a button's index in that vector
    // is the option index that chooseOption and searchValues use.
    for (int i = 0; i < condition.options.size(); ++i) {
        auto *choice = new QRadioButton(condition.options[i].caption);
        choice->setObjectName(condition.options[i].control);
        m_options[condition.control] << choice;
        connect(choice, &QRadioButton::clicked, this, [this, condition, i] {
            runCommand([&] { chooseOption(condition, i); });
            // Runs after runCommand whether or not chooseOption got through. Example: option 0
            // applied, the user clicks 1, the typed grid row is refused inside showTable, so
            // m_appliedOptions still holds 0 and 0 is checked again.
            markChosenOption(condition);
        });
        row->addWidget(choice);
    }
    m_hover->addResetArea(group);
    return group;
}

QWidget *QueryWindow::buildList(const Condition &condition)
{
    auto *combo = new QComboBox;
    combo->setObjectName(condition.control);
    // Editable with NoInsert: typed text stands in the field but is never added as an item, so
    // refills alone decide the list's items.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo->setMinimumWidth(160);
    combo->addItems(condition.fixedList);
    combo->setCurrentIndex(-1);
    m_lists.insert(condition.control, combo);
    // Typing, or picking from the list, the value that already stands in the field too.
    const QString control = condition.control;
    auto changed = [this, control] {
        runCommand([&] {
            refillListsAfter(control);
            conditionChanged(control);
        });
    };
    // Picking a different item emits both signals, so refills and conditionChanged run twice for
    // that pick.
    connect(combo, &QComboBox::currentTextChanged, this, changed);
    connect(combo, &QComboBox::activated, this, changed);
    return labelled(condition.label, combo);
}

QWidget *QueryWindow::buildPicker(const Condition &condition)
{
    // Starts at today's date and displays it in db::ShortDateForm.
    auto *picker = new QDateEdit(QDate::currentDate());
    picker->setObjectName(condition.control);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLatin1String(db::ShortDateForm));
    m_pickers.insert(condition.control, picker);
    return labelled(condition.label, picker);
}

QWidget *QueryWindow::buildCommands()
{
    // Without the right to change what is stored, the commands that change
    // it stay disabled and the table grids take no typing; the data layer
    // refuses such a change by any other way as well.
    const db::Session &session = m_connection.session();
    // The right to change is looked up for the session's account and this window class; commands
    // that change stored rows are enabled only with it.
    m_mayChange = db::OperatorRights(m_connection).of(session.account, m_declaration.windowClass).change;
    auto *panel = new QFrame;
    panel->setObjectName(m_declaration.commandRowName);
    auto *row = new QHBoxLayout(panel);
    for (const QueryCommand &command : m_declaration.commands) {
        auto *b = new QPushButton(command.caption);
        b->setObjectName(command.control);
        // Buttons whose control name starts with "SpeedButton" are drawn flat.
        b->setFlat(command.control.startsWith(QLatin1String("SpeedButton")));
        b->setMinimumWidth(72);
        b->setEnabled(m_mayChange || !command.changesStored);
        m_hover->addButton(b);
        row->addWidget(b);
        switch (command.role) {
        case CommandRole::Search: connect(b, &QPushButton::clicked, this, [this] { runCommand([this] { search(); }); }); break;
        case CommandRole::Refresh: connect(b, &QPushButton::clicked, this, [this] { runCommand([this] { refresh(); }); }); break;
        case CommandRole::Print:
            m_printButton = b;
            connect(b, &QPushButton::clicked, this, [this] { runCommand([this] { print(); }); });
            break;
        // Exit calls closeWindow directly, not through runCommand.
        case CommandRole::Exit: connect(b, &QPushButton::clicked, this, [this] { closeWindow(); }); break;
        case CommandRole::Own:
            connect(b, &QPushButton::clicked, this, [this, name = command.control] {
                // The command is looked up at click time, so setCommand may be called after
                // construction; a control with no command set does nothing.
                if (const auto own = m_ownCommands.value(name))
                    runCommand(own);
            });
            break;
        }
    }
    // Beside the conditions the panel has no frame, no stretch and no hover reset area; in its own
    // row the stretch keeps the buttons packed to the left.
    if (m_declaration.placement == CommandPlacement::BesideConditions) {
        row->setContentsMargins(0, 0, 0, 0);
        return panel;
    }
    panel->setFrameShape(QFrame::StyledPanel);
    row->addStretch();
    m_hover->addResetArea(panel);
    return panel;
}

void QueryWindow::buildGrid()
{
    const QueryGrid &g = m_declaration.grid;
    if (g.kind == QueryGrid::Kind::Texts) {
        // A Texts grid is a QTableWidget, so showComputedRows can write cells directly; the column
        // count comes from the declared columns.
        auto *texts = new QTableWidget(0, int(g.columns.size()));
        // The titles stay empty until the first search writes them.
        texts->setHorizontalHeaderLabels(QStringList(texts->columnCount(), QString()));
        m_grid = texts;
    } else {
        m_grid = new QTableView;
        m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    m_grid->setObjectName(g.control);
    // Row height is the font's line height plus 8 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_hover->addResetArea(m_grid->viewport());
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { runCommand([this, index] { rowPicked(index.row()); }); });
    switch (g.kind) {
    case QueryGrid::Kind::Texts:
        sizeColumns(m_grid, g.columns);
        break;
    case QueryGrid::Kind::Query:
        m_queryModel = new db::QueryModel(m_connection, this);
        // Read failures of the statement's model are reported through the error dialog.
        connect(m_queryModel, &db::QueryModel::readFailed, this, &reference::DialogService::error);
        m_grid->setModel(m_queryModel);
        break;
    case QueryGrid::Kind::Table:
        if (m_mayChange)
            m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
        else
            m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A Table grid gets no model here: it stays empty until showTable runs, which happens when
        // an option of the chooser group is chosen.
        m_rowPosting = new GridRowPosting(m_grid);
        buildTables();
        break;
    }
    GridTools::equip(m_grid);
}

void QueryWindow::buildTables()
{
    // One entry per declared name, keyed by that name; a repeated name replaces the earlier entry.
    // The data sets are opened only by showTable, search or refresh.
    for (const QString &name : m_declaration.grid.tables)
        m_tables[name] = std::make_unique<Table>(m_connection, name, m_declaration.grid.columns, this);
}

QTableWidget *QueryWindow::textGrid() const
{
    // nullptr unless the grid is of kind Texts.
    return qobject_cast<QTableWidget *>(m_grid);
}

QAbstractButton *QueryWindow::button(const QString &name) const
{
    // Searches all descendants by object name and returns the first match, or nullptr.
    return findChild<QAbstractButton *>(name);
}

db::TableDataSet &QueryWindow::dataSet(const QString &table) const
{
    // std::map::at throws std::out_of_range for a name that is not among the declared tables.
    return m_tables.at(table)->data;
}

db::DataSetModel *QueryWindow::shownModel() const
{
    const auto found = m_tables.find(m_shownTable);
    // nullptr before any table has been shown, and always for Query and Texts grids.
    return found == m_tables.end() ? nullptr : found->second->model;
}

void QueryWindow::setCommand(const QString &control, const std::function<void()> &command)
{
    // A second call for the same control replaces the first command.
    m_ownCommands.insert(control, command);
}

SearchValues QueryWindow::searchValues() const
{
    SearchValues values;
    for (auto it = m_lists.begin(); it != m_lists.end(); ++it)
        values.setText(it.key(), it.value()->currentText());
    for (auto it = m_pickers.begin(); it != m_pickers.end(); ++it)
        values.setDate(it.key(), it.value()->date());
    // A group with no checked button sets no choice, so SearchValues::choice reports -1 for it.
    for (auto it = m_options.begin(); it != m_options.end(); ++it)
        for (int i = 0; i < it.value().size(); ++i)
            if (it.value()[i]->isChecked())
                values.setChoice(it.key(), i);
    return values;
}

// A choice that could not be made (the typed grid row was refused) leaves the
// one made before marked.
void QueryWindow::markChosenOption(const Condition &group)
{
    // While no option of the group has ever been applied, nothing is re-marked.
    const int applied = m_appliedOptions.value(group.control, -1);
    if (applied >= 0)
        m_options[group.control][applied]->setChecked(true);
}

void QueryWindow::chooseOption(const Condition &group, int option)
{
    const QueryGrid &g = m_declaration.grid;
    // The table switch comes before the option is recorded, so if showTable throws while posting,
    // m_appliedOptions keeps the earlier choice.
    if (g.kind == QueryGrid::Kind::Table && g.chooserGroup == group.control)
        showTable(g.tables.value(option));
    m_appliedOptions.insert(group.control, option);
    refillListsAfter(group.control);
    conditionChanged(group.control);
}

void QueryWindow::refillListsAfter(const QString &control)
{
    // Only lists that name this control directly are refilled; fill blocks the list's signals, so
    // one refill never sets off another.
    for (const Condition &c : m_declaration.conditions)
        if (c.kind == Condition::Kind::List && c.filledAfter == control)
            fill(c);
}

void QueryWindow::fill(const Condition &list)
{
    QComboBox *combo = m_lists.value(list.control);
    // The source reads searchValues at fill time, so it sees the control that has just changed.
    const QStringList texts = sortedForList(list.values(m_connection, searchValues()));
    // Blocking the combo keeps clear and addItems from emitting currentTextChanged, which would
    // refill the lists after this one and call conditionChanged.
    const QSignalBlocker noRefills(combo);
    combo->clear();
    combo->addItems(texts);
    // The first value stands in the field, or nothing when the source returned no texts.
    combo->setCurrentIndex(combo->count() ? 0 : -1);
}

void QueryWindow::showTable(const QString &table)
{
    // A row typed into the previously shown table is stored before the grid switches away from it.
    postGridRow();
    Table &shown = *m_tables.at(table);
    shown.data.open();
    m_shownTable = table;
    m_grid->setModel(shown.model);
    m_rowPosting->followModel();
    GridTools::of(m_grid)->followModel();
    // The columns are sized again for the new model.
    sizeColumns(m_grid, m_declaration.grid.columns);
    shown.model->reload();
    setCurrentRow(0);
}

bool QueryWindow::requiredChoicesMade()
{
    const SearchValues values = searchValues();
    // Checks conditions in declaration order and stops at the first required group with no choice,
    // so at most one message is shown.
    for (const Condition &c : m_declaration.conditions) {
        if (!c.requiredMessage.isEmpty() && values.choice(c.control) < 0) {
            reference::DialogService::message(c.requiredMessage);
            return false;
        }
    }
    return true;
}

void QueryWindow::search()
{
    if (!requiredChoicesMade() || !beforeSearch())
        return;
    // Print is enabled only once the required choices and beforeSearch have let the search go
    // ahead.
    if (m_printButton && m_declaration.printing == PrintAvailability::OncePerSearch)
        m_printButton->setEnabled(true);
    // The typed row is posted before the values are read and the grid reloaded, so the edit is not
    // lost.
    postGridRow();
    const SearchValues values = searchValues();
    const QueryGrid &g = m_declaration.grid;
    switch (g.kind) {
    case QueryGrid::Kind::Query: {
        db::Query query(m_connection);
        g.statement(query, values);
        m_queryModel->open(query);
        break;
    }
    case QueryGrid::Kind::Table: {
        db::DataSetModel *model = shownModel();
        // With no table shown yet, the search ends here and afterSearch is not called.
        if (!model)
            return;
        db::TableDataSet &data = model->dataSet();
        // The data set is closed before its row test is set and reopened after, so the new test is
        // applied on open.
        data.close();
        data.setFilter(g.rowTest(values));
        data.setFiltered(true);
        data.open();
        model->reload();
        setCurrentRow(0);
        break;
    }
    case QueryGrid::Kind::Texts:
        showComputedRows(g.compute(m_connection, values));
        break;
    }
    afterSearch();
}

void QueryWindow::showComputedRows(const QVector<QStringList> &rows)
{
    QTableWidget *texts = textGrid();
    // The titles are written on each search; before the first one they are empty.
    texts->setHorizontalHeaderLabels(m_declaration.grid.titles);
    // The row count is set first. Example: 4 rows shown before, 2 computed now, so rows 2 and 3
    // go; 6 computed now, so rows 4 and 5 have no items and get new ones.
    texts->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            if (QTableWidgetItem *item = texts->item(r, c))
                item->setText(rows[r][c]);
            else
                texts->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        }
    }
}

void QueryWindow::refresh()
{
    postGridRow();
    // Every table is reopened, not only the one shown. The row test stays set but is switched off,
    // so the next search replaces it. Query and Texts grids have no tables, so for them only the
    // post runs.
    for (auto &[name, table] : m_tables) {
        table->data.close();
        table->data.setFiltered(false);
        table->data.open();
        table->model->reload();
    }
    if (shownModel())
        setCurrentRow(0);
}

report::TableSource QueryWindow::shownRows() const
{
    const QueryGrid &g = m_declaration.grid;
    // A Table grid reports the data set's column names and the model's row values. With no table
    // shown, the source has no fields and no rows.
    if (g.kind == QueryGrid::Kind::Table) {
        db::DataSetModel *model = shownModel();
        QStringList fields;
        if (!model)
            return report::TableSource(fields);
        for (const db::Column &c : model->dataSet().table().columns)
            fields << c.name;
        report::TableSource rows(fields);
        for (int r = 0; r < model->rowCount(); ++r)
            rows.append(model->rowValues(r).toList());
        return rows;
    }
    QAbstractItemModel *model = m_grid->model();
    // Rows the model has not fetched yet are fetched first, so the printout covers every result
    // row and not only those loaded so far.
    while (model->canFetchMore({}))
        model->fetchMore({});
    QStringList fields;
    for (int c = 0; c < model->columnCount(); ++c)
        fields << (g.kind == QueryGrid::Kind::Texts ? g.columns.value(c).column
                                                    : model->headerData(c, Qt::Horizontal).toString());
    report::TableSource rows(fields);
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < model->columnCount(); ++c)
            values << model->index(r, c).data().toString();
        rows.append(values);
    }
    return rows;
}

void QueryWindow::print()
{
    postGridRow();
    QDialog *printout = m_declaration.printout(m_connection, searchValues(), shownRows(), this);
    // The button is disabled only after the build returns, so a build that throws leaves Print
    // usable.
    if (m_printButton && m_declaration.printing == PrintAvailability::OncePerSearch)
        m_printButton->setEnabled(false);
    // The preview deletes itself when it is closed.
    printout->setAttribute(Qt::WA_DeleteOnClose);
    printout->showMaximized();
}

void QueryWindow::closeWindow()
{
    reference::closeModuleWindow(this);
}

// The default hooks let every search run and do nothing around it.
bool QueryWindow::beforeSearch()
{
    return true;
}

void QueryWindow::afterSearch()
{
}

void QueryWindow::conditionChanged(const QString &)
{
}

void QueryWindow::rowPicked(int)
{
}

void QueryWindow::postGridRow()
{
    // Only Table grids have a GridRowPosting; for the other kinds posting does nothing.
    if (m_rowPosting)
        m_rowPosting->postPending();
}

int QueryWindow::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void QueryWindow::setCurrentRow(int row)
{
    // Only Table grids move the current row; for the other kinds this does nothing.
    if (m_rowPosting)
        m_rowPosting->setCurrentRow(row);
}

void QueryWindow::closeEvent(QCloseEvent *event)
{
    // The typed row is posted before the window closes; if posting fails, closeAfterPosting keeps
    // the window open.
    closeAfterPosting(event, [this] { postGridRow(); });
}

} // namespace reference
