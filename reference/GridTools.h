#pragma once

#include "reference/GridExport.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVector>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace reference {

class LayoutMemory;

// What every grid of the program offers beyond what its window does with it:
// a click on a column's title sorts the rows by it (again: the other way
// round), done by the database for a grid over the database; its context menu
// copies the selected cells, exports the rows it shows to a spreadsheet file
// and restores the window's default layout; Ctrl+C copies the selected cells
// as tab-separated text; the count and sum of the selected numbers show in the
// status bar; the columns' widths and order are kept per operator for the
// next window of the kind.
class GridTools : public QObject {
    Q_OBJECT
public:
    // Equips the grid; the tools live as long as it.
    static GridTools *equip(QTableView *grid);
    // The tools of an equipped grid, nullptr for another one.
    static GridTools *of(const QTableView *grid);

    // The grid was given another model: follow its rows and columns.
    void followModel();
    void sortBy(int section);
    void copySelection();
    // Asks for the file and exports the rows the grid shows into it.
    void exportGrid(SheetFormat format);
    // Exports into the file, with a progress dialog that can cancel it;
    // false when cancelled. A typed grid row is stored first.
    bool exportTo(const QString &path, SheetFormat format);
    // Column widths and order, and the window's size and place, as the
    // program lays them out; nothing of the window kind stays remembered.
    void restoreDefaultLayout();
    // The sums of the selected numbers as the status bar shows them.
    QString sumsText() const { return m_sums; }
    // The model's columns in the order the grid shows them, hidden ones left out.
    QVector<int> shownSections() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GridTools(QTableView *grid);
    void addActions();
    QVector<ExportColumn> exportColumns() const;
    void showSortIndicator();
    void showSums();
    QString layoutKey() const;
    LayoutMemory memory() const;
    void followLayout();
    void keepLayout() const;
    QVector<int> widths() const;

    QTableView *m_grid;
    QPointer<QAbstractItemModel> m_model;
    QMetaObject::Connection m_aboutToReset;
    QMetaObject::Connection m_reset;
    QMetaObject::Connection m_selection;
    QString m_layoutKey;
    QHash<QString, QVector<int>> m_defaultWidths;
    QString m_sums;
};

// The size and place of a kind of window, kept per operator: a new window of
// the kind opens where and as large as the last one was left.
class WindowLayout : public QObject {
    Q_OBJECT
public:
    // frame: what moves and sizes the window (its frame in the main window);
    // its present geometry is the default.
    static void remember(QWidget *window, QWidget *frame);
    // The layout of the window the widget lies in, nullptr when none is kept.
    static WindowLayout *of(const QWidget *widget);
    void restoreDefault();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowLayout(QWidget *window, QWidget *frame);
    bool isResizable() const;

    QWidget *m_window;
    QWidget *m_frame;
    QRect m_default;
};

// The widget that names the window kind a widget lies in: the window itself,
// or the window inside a frame of the main window.
QWidget *kindWindow(const QWidget *widget);

} // namespace reference
