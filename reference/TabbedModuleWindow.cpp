/*
 * Lays out one shared entry panel above a tab widget whose pages are added after construction.
 * Module pages are kept so that closing the window asks each of them to close; plain pages only
 * get a tab. On the first show, prepare fills the panel's lists under runCommand.
 */
#include "reference/TabbedModuleWindow.h"

#include "reference/FormName.h"
#include "db/Schema.h"
#include "reference/EntryPanel.h"
#include "reference/ModuleWindow.h"
#include "reference/CommandGuard.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reference {

TabbedModuleWindow::TabbedModuleWindow(db::Connection &connection, const QString &windowClass,
                                       const QString &caption, const QVector<EntryField> &fields,
                                       const QString &fieldTable, QWidget *parent)
    : QWidget(parent),
      m_connection(connection),
      m_entry(new EntryPanel(fields, db::Schema::table(fieldTable))),
      m_tabs(new QTabWidget)
{
    setObjectName(instanceName(windowClass));
    setWindowTitle(caption);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_entry);
    // Pages that enter different things each hold an entry panel of their own.
    m_entry->setVisible(!fields.isEmpty());
    layout->addWidget(m_tabs, 1);
    // At least 900 by 640, or larger if the contents ask for more.
    resize(sizeHint().expandedTo(QSize(900, 640)));
}

void TabbedModuleWindow::addPage(ModuleWindow *page, const QString &caption)
{
    m_pages.append(page);
    addPlainPage(page, caption);
}

void TabbedModuleWindow::addPlainPage(QWidget *page, const QString &caption)
{
    // The number comes from the tab count before adding, plain pages included, so the first page
    // becomes TabSheet1 and the third TabSheet3.
    page->setObjectName(QStringLiteral("TabSheet%1").arg(m_tabs->count() + 1));
    m_tabs->addTab(page, caption);
    // Grows the window to fit the new page but never shrinks it.
    resize(sizeHint().expandedTo(size()));
}

void TabbedModuleWindow::setEntryCaption(const QString &caption)
{
    // The constructor installs a QVBoxLayout, so the cast holds; the framed panel takes the
    // panel's old place above the tabs.
    auto *box = static_cast<QBoxLayout *>(layout());
    const int at = box->indexOf(m_entry);
    box->removeWidget(m_entry);
    box->insertWidget(at, framedPanel(m_entry, caption, QStringLiteral("GroupBox1")));
}

void TabbedModuleWindow::prepare()
{
    m_entry->fillLists(m_connection);
}

void TabbedModuleWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is set before running, so prepare runs only once even when it fails.
    if (!m_prepared) {
        m_prepared = true;
        runCommand([this] { prepare(); });
    }
}

void TabbedModuleWindow::closeEvent(QCloseEvent *event)
{
    // Each page stores what was typed into its grid first; a page that cannot
    // keeps the window open.
    for (ModuleWindow *page : m_pages) {
        // Plain pages are not asked.
        if (!page->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace reference
