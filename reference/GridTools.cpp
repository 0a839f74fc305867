/*
 * Gives a table view copying, export to a spreadsheet file, sorting on a title click, a status-bar
 * count and sum of the selection, and column layouts remembered across sessions; WindowLayout does
 * the same for a window's geometry. A GridTools object is a child of its grid, found again by its
 * object name, and follows the grid's model: each model swap rewires the reset and selection
 * connections. A reset keeps the layout of the columns going away and, after the window has sized
 * the new ones, applies the kept layout for them. Layouts are stored in the LayoutMemory of the
 * grid's kind window, under a key built from widget names and column titles.
 */
#include "reference/GridTools.h"

#include "db/DataSetModel.h"
#include "db/GridSource.h"
#include "reference/CommandGuard.h"
#include "reference/DialogService.h"
#include "reference/GridSelection.h"
#include "reference/LayoutMemory.h"
#include "report/SaveFileDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace reference {

namespace {

// The object name that finds the sums label again, so a main window's status bar gets one such
// panel.
const QString SumsPanel = QStringLiteral("SelectionSums");

struct FormatTexts {
    QString caption;
    QString filter;
    QString suffix;
};

FormatTexts textsOf(SheetFormat format)
{
    if (format == SheetFormat::Csv)
        return {QStringLiteral("导出为 CSV"), QStringLiteral("CSV 文件 (*.csv)"), QStringLiteral(".csv")};
    return {QStringLiteral("导出到 Excel"), QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral(".xlsx")};
}

QString withSuffix(const QString &path, const QString &suffix)
{
    // The suffix is added unless the path already ends in it in any case: "a.XLSX" stays, "a"
    // becomes "a.xlsx".
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

// The status bar of the main window the grid lies in shows the sums in a
// panel of their own, after its fixed panels; a window of its own has none.
void showInStatusBar(const QWidget *grid, const QString &text)
{
    auto *main = qobject_cast<QMainWindow *>(grid->window());
    if (!main)
        return;
    auto *panel = main->statusBar()->findChild<QLabel *>(SumsPanel);
    // A panel is created only for a non-empty text; clearing a bar that has no panel leaves it
    // untouched.
    if (!panel) {
        if (text.isEmpty())
            return;
        panel = new QLabel;
        panel->setObjectName(SumsPanel);
        main->statusBar()->addPermanentWidget(panel);
    }
    panel->setText(text);
    // An empty text hides the panel so no blank cell stays in the bar.
    panel->setVisible(!text.isEmpty());
}

// LayoutMemory is given lists of variants, so widths and orders are converted before storing.
QVariantList variants(const QVector<int> &numbers)
{
    QVariantList list;
    for (int n : numbers)
        list << n;
    return list;
}

} // namespace

QWidget *kindWindow(const QWidget *widget)
{
    auto *w = const_cast<QWidget *>(widget);
    // Climbs until a window, a widget without a parent, or a widget placed directly in an MDI
    // subwindow; the subwindow itself is never returned, only the widget inside it.
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

GridTools::GridTools(QTableView *grid) : QObject(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("gridTools"));
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    // A click on a title sorts; it no longer selects the column.
    disconnect(header, &QHeaderView::sectionPressed, m_grid, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, m_grid, nullptr);
    // A sort goes through runCommand like the export commands.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { runCommand([this, section] { sortBy(section); }); });
    addActions();
    // The filter handles Show, Hide and the copy key of the grid.
    m_grid->installEventFilter(this);
    followModel();
}

GridTools *GridTools::equip(QTableView *grid)
{
    // A grid already equipped returns its tools, so equipping twice adds no second set of actions.
    if (GridTools *tools = of(grid))
        return tools;
    return new GridTools(grid);
}

GridTools *GridTools::of(const QTableView *grid)
{
    return grid->findChild<GridTools *>(QStringLiteral("gridTools"), Qt::FindDirectChildrenOnly);
}

void GridTools::addActions()
{
    auto *copy = new QAction(QStringLiteral("复制"), m_grid);
    copy->setObjectName(QStringLiteral("copyCells"));
    copy->setShortcut(QKeySequence::Copy);
    // The copy shortcut works only while the grid has the focus.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    auto *xlsx = new QAction(QStringLiteral("导出到 Excel…"), m_grid);
    xlsx->setObjectName(QStringLiteral("exportXlsx"));
    connect(xlsx, &QAction::triggered, this, [this] { runCommand([this] { exportGrid(SheetFormat::Xlsx); }); });
    auto *csv = new QAction(QStringLiteral("导出为 CSV…"), m_grid);
    csv->setObjectName(QStringLiteral("exportCsv"));
    connect(csv, &QAction::triggered, this, [this] { runCommand([this] { exportGrid(SheetFormat::Csv); }); });
    auto *layout = new QAction(QStringLiteral("恢复默认布局"), m_grid);
    layout->setObjectName(QStringLiteral("defaultLayout"));
    connect(layout, &QAction::triggered, this, [this] { restoreDefaultLayout(); });
    auto separator = [this] {
        auto *line = new QAction(m_grid);
        line->setSeparator(true);
        return line;
    };
    m_grid->addActions({copy, separator(), xlsx, csv, separator(), layout});
    // The actions added above form the grid's context menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void GridTools::followModel()
{
    // The same model as before needs nothing; a grid with no model falls through, so the old
    // connections are still dropped.
    if (m_model == m_grid->model() && m_model)
        return;
    // Connections to the previous model and selection model are dropped before the new ones are
    // made, so an old model no longer drives this grid.
    disconnect(m_aboutToReset);
    disconnect(m_reset);
    disconnect(m_selection);
    m_model = m_grid->model();
    if (!m_model)
        return;
    // The layout is kept while the header still shows the columns it belongs
    // to, and the next one followed once the window has sized its columns
    // after filling the grid. A grid being destroyed resets its model after
    // its header is gone: the header carries the connection, so nothing is
    // kept from a grid half taken down.
    m_aboutToReset = connect(m_model, &QAbstractItemModel::modelAboutToBeReset, m_grid->horizontalHeader(),
                             [this] { keepLayout(); });
    m_reset = connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        showSortIndicator();
        QTimer::singleShot(0, this, [this] { followLayout(); });
    });
    // Setting a model on a view gives it a new selection model, which is why this connection is
    // remade with each model.
    m_selection = connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                          [this] { showSums(); });
    showSortIndicator();
    // A hidden grid follows its layout when its Show event arrives instead.
    if (m_grid->isVisible())
        followLayout();
}

void GridTools::sortBy(int section)
{
    // The grid's model may have been replaced without a signal reaching these tools, so the
    // connections are refreshed first.
    followModel();
    db::GridSource *source = db::gridSourceOf(m_grid->model());
    if (!source)
        return;
    // A second click on the column sorted ascending sorts it descending; any other click, a third
    // one included, sorts ascending.
    const bool reverse = source->sortedSection() == section && source->sortedOrder() == Qt::AscendingOrder;
    dynamic_cast<QAbstractItemModel *>(source)->sort(section, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
    showSortIndicator();
}

void GridTools::showSortIndicator()
{
    const db::GridSource *source = db::gridSourceOf(m_grid->model());
    // -1 hides the indicator for a grid with no source or no sorted column.
    const int section = source ? source->sortedSection() : -1;
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSortIndicatorShown(section >= 0);
    if (section >= 0)
        header->setSortIndicator(section, source->sortedOrder());
}

QVector<int> GridTools::shownSections() const
{
    QVector<int> sections;
    const QHeaderView *header = m_grid->horizontalHeader();
    // Goes by visual position, so the logical sections come out in the order shown, hidden ones
    // skipped.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            sections << logical;
    }
    return sections;
}

void GridTools::copySelection()
{
    followModel();
    if (!m_grid->model() || !m_grid->selectionModel())
        return;
    QApplication::clipboard()->setText(
        selectedCellsText(*m_grid->model(), m_grid->selectionModel()->selectedIndexes(), shownSections()));
}

void GridTools::showSums()
{
    // The text is kept in m_sums as well as shown.
    m_sums = numberSumsText(numberSums(m_grid->selectionModel()->selectedIndexes()));
    showInStatusBar(m_grid, m_sums);
}

// Widths in characters as wide as a digit, as the grid's own widths are given.
QVector<ExportColumn> GridTools::exportColumns() const
{
    // Example: a column 84 pixels wide in a font whose digit is 7 pixels is exported 12 characters
    // wide.
    const double digit = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QVector<ExportColumn> columns;
    for (int section : shownSections())
        columns.append({section, m_grid->model()->headerData(section, Qt::Horizontal).toString(),
                        m_grid->columnWidth(section) / digit});
    return columns;
}

void GridTools::exportGrid(SheetFormat format)
{
    const FormatTexts texts = textsOf(format);
    // The suggested name is the kind window's title in the home folder, e.g. a window titled
    // "Stock" suggests Stock.xlsx there.
    const QString suggested = QDir::home().filePath(kindWindow(m_grid)->windowTitle().trimmed() + texts.suffix);
    const QString path = report::SaveFileDialog::ask(m_grid->window(), texts.caption, suggested, texts.filter);
    if (path.isEmpty())
        return;
    const QString file = withSuffix(path, texts.suffix);
    if (exportTo(file, format))
        DialogService::message(QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(file)));
}

bool GridTools::exportTo(const QString &path, SheetFormat format)
{
    followModel();
    // A DataSetModel is posted before its rows are read again for the export.
    if (auto *typed = qobject_cast<db::DataSetModel *>(m_grid->model()))
        typed->post();
    const GridExport exporter(*m_grid->model(), exportColumns());
    const qint64 expected = exporter.expectedRows();
    QProgressDialog progress(QStringLiteral("正在导出表格的记录…"), QStringLiteral("取消"), 0,
                             int(qBound(qint64(0), expected, qint64(INT_MAX))), m_grid->window());
    progress.setWindowTitle(ProgramTitle);
    // No window closes while its grid's rows are being read.
    progress.setWindowModality(Qt::ApplicationModal);
    // The dialog appears only for an export running longer than half a second.
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    return exporter.write(path, format, [&](qint64 written) {
        if (expected > 0)
            progress.setValue(int(qMin(written, expected)));
        // Lets the dialog paint and its cancel button be clicked; a cancel makes the callback
        // return false, which stops the write.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

// A grid's layout belongs to its place in the window and to the columns it
// shows: a grid that shows one table or another keeps one layout for each.
QString GridTools::layoutKey() const
{
    QStringList path;
    const QWidget *window = kindWindow(m_grid);
    // Collects the object names from the grid up to its kind window, skipping unnamed widgets and
    // names starting with "qt_".
    for (const QWidget *w = m_grid; w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(w->objectName());
    QStringList titles;
    if (const QAbstractItemModel *model = m_grid->model())
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
    // The first 12 hex digits of the SHA-1 of the titles joined by tabs, so the key reads like
    // grids/page.list/ followed by those digits.
    const QByteArray columns = QCryptographicHash::hash(titles.join(QLatin1Char('\t')).toUtf8(),
                                                        QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("grids/%1/%2").arg(path.join(QLatin1Char('.')), QString::fromLatin1(columns));
}

LayoutMemory GridTools::memory() const
{
    return LayoutMemory(kindWindow(m_grid)->objectName());
}

QVector<int> GridTools::widths() const
{
    QVector<int> sizes;
    for (int c = 0; c < m_grid->horizontalHeader()->count(); ++c)
        sizes << m_grid->columnWidth(c);
    return sizes;
}

void GridTools::followLayout()
{
    const QString key = layoutKey();
    // An unchanged key means this layout is already applied; applying it again would undo the
    // user's changes.
    if (key == m_layoutKey)
        return;
    m_layoutKey = key;
    // Default widths are taken the first time a key is seen, before kept widths are applied, for
    // restoreDefaultLayout to return to.
    if (!m_defaultWidths.contains(key))
        m_defaultWidths.insert(key, widths());
    QHeaderView *header = m_grid->horizontalHeader();
    const LayoutMemory kept = memory();
    const QVariantList sizes = kept.value(key + QStringLiteral("/widths")).toList();
    // Kept values are used only when their count matches the header's; a table with other columns
    // keeps the widths it has.
    if (sizes.size() == header->count())
        for (int c = 0; c < sizes.size(); ++c)
            header->resizeSection(c, sizes[c].toInt());
    const QVariantList order = kept.value(key + QStringLiteral("/order")).toList();
    if (order.size() == header->count())
        for (int v = 0; v < order.size(); ++v)
            header->moveSection(header->visualIndex(order[v].toInt()), v);
}

void GridTools::keepLayout() const
{
    // Nothing is kept before a layout has been followed, since there is no key yet.
    if (m_layoutKey.isEmpty())
        return;
    QVector<int> order;
    const QHeaderView *header = m_grid->horizontalHeader();
    for (int v = 0; v < header->count(); ++v)
        order << header->logicalIndex(v);
    LayoutMemory kept = memory();
    kept.setValue(m_layoutKey + QStringLiteral("/widths"), variants(widths()));
    kept.setValue(m_layoutKey + QStringLiteral("/order"), variants(order));
}

void GridTools::restoreDefaultLayout()
{
    memory().forget();
    QHeaderView *header = m_grid->horizontalHeader();
    // Each logical section goes back to the visual position of the same number.
    for (int v = 0; v < header->count(); ++v)
        header->moveSection(header->visualIndex(v), v);
    const QVector<int> defaults = m_defaultWidths.value(m_layoutKey);
    // Without defaults for the current key, or with a different column count, the widths stay as
    // they are.
    if (defaults.size() == header->count())
        for (int c = 0; c < defaults.size(); ++c)
            header->resizeSection(c, defaults[c]);
    // The window holding the grid gets its default geometry back as well, if it remembers one.
    if (WindowLayout *window = WindowLayout::of(m_grid))
        window->restoreDefault();
}

bool GridTools::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid) {
        switch (event->type()) {
        case QEvent::Show:
            followModel();
            followLayout();
            break;
        case QEvent::Hide:
            keepLayout();
            // A hidden grid's sums leave the status bar.
            showInStatusBar(m_grid, QString());
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
                copySelection();
                // The key is consumed here, so the copy shortcut does not also run for it.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// m_default is taken from the frame before any kept geometry is applied, and is what
// restoreDefault returns to.
WindowLayout::WindowLayout(QWidget *window, QWidget *frame)
    : QObject(window), m_window(window), m_frame(frame), m_default(frame->geometry())
{
    setObjectName(QStringLiteral("windowLayout"));
    const QRect kept = LayoutMemory(window->objectName()).value(QStringLiteral("geometry")).toRect();
    // With no kept geometry stored, the rectangle is invalid and the frame stays where it was put.
    if (kept.isValid()) {
        if (isResizable())
            m_frame->setGeometry(kept);
        else
            m_frame->move(kept.topLeft());
    }
    m_frame->installEventFilter(this);
}

void WindowLayout::remember(QWidget *window, QWidget *frame)
{
    // The window owns the new object as its QObject parent, so it is deleted with the window.
    new WindowLayout(window, frame);
}

WindowLayout *WindowLayout::of(const QWidget *widget)
{
    // Looked up among the direct children of the kind window, where the constructor places it.
    return kindWindow(widget)->findChild<WindowLayout *>(QStringLiteral("windowLayout"), Qt::FindDirectChildrenOnly);
}

// A window of fixed size keeps its size; only its place is remembered.
bool WindowLayout::isResizable() const
{
    // Equal minimum and maximum sizes mark a window of fixed size.
    return m_window->minimumSize() != m_window->maximumSize();
}

void WindowLayout::restoreDefault()
{
    LayoutMemory(m_window->objectName()).forget();
    if (isResizable())
        m_frame->setGeometry(m_default);
    else
        m_frame->move(m_default.topLeft());
}

bool WindowLayout::eventFilter(QObject *watched, QEvent *event)
{
    // The geometry is stored on each hide of the frame, so a later construction restores the
    // latest one.
    if (watched == m_frame && event->type() == QEvent::Hide)
        LayoutMemory(m_window->objectName()).setValue(QStringLiteral("geometry"), m_frame->geometry());
    return QObject::eventFilter(watched, event);
}

} // namespace reference
