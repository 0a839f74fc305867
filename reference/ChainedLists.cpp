/*
 * Chains combo boxes so that each list's entries depend on the texts of the lists before it.
 * link() appends a list with its fill function. A user edit or activation of list i runs
 * choose(i), which refills list i+1 from the texts of lists 0 to i, empties every list after that,
 * and then runs the action whenChosen set for list i. fillFirst() starts a chain by filling list 0
 * and emptying the rest. linkDistinct() builds fills that query the distinct values of a column.
 */
#include "reference/ChainedLists.h"

#include "db/DistinctValues.h"
#include "reference/CommandGuard.h"
#include "reference/EntryPanel.h"

#include <QComboBox>
#include <QLineEdit>

namespace reference {

namespace {

// Clears both the current item and the edit text, so the combo shows nothing.
void showNothing(QComboBox *list)
{
    list->setCurrentIndex(-1);
    list->setEditText(QString());
}

// The distinct values of table.column among the rows whose chosenColumns
// equal the texts of the lists before, in chain order.
ChainedLists::Fill distinctFill(db::Connection &connection, const QString &table, const QString &column,
                                const QStringList &chosenColumns)
{
    // The connection is captured by reference and must outlive the chain. chainOrdersToCustomer,
    // for example, gets num values where c_id equals the customer text.
    return [&connection, table, column, chosenColumns](const QStringList &before) {
        db::RowFilter where;
        for (int i = 0; i < chosenColumns.size(); ++i)
            where = where && db::RowFilter::equals(chosenColumns[i], before.value(i));
        return sortedForList(db::distinctValues(connection, table, column, where));
    };
}

} // namespace

ChainedLists &ChainedLists::link(QComboBox *list, const Fill &fill, Shown shown)
{
    const int index = m_links.size();
    // The link's position is captured now and is what choose() later receives.
    m_links.append({list, fill, shown, {}});
    // Only the user's changes count: textEdited and textActivated are not
    // emitted for a text the program sets.
    auto run = [this, index] { runCommand([this, index] { choose(index); }); };
    connect(list->lineEdit(), &QLineEdit::textEdited, this, run);
    connect(list, &QComboBox::textActivated, this, run);
    return *this;
}

ChainedLists &ChainedLists::whenChosen(QComboBox *list, const Action &action)
{
    // Every link of this list gets the action. A list that is not linked is left alone.
    for (Link &l : m_links)
        if (l.list == list)
            l.chosen = action;
    return *this;
}

ChainedLists &ChainedLists::linkDistinct(db::Connection &connection, const QString &table,
                                         const QVector<std::pair<QComboBox *, QString>> &listColumns,
                                         Shown firstShown, Shown laterShown)
{
    QStringList columns;
    for (const auto &[list, column] : listColumns) {
        // columns still holds only the earlier lists' columns. The first list therefore gets an
        // empty filter and firstShown, and each later list filters on all columns before it.
        link(list, distinctFill(connection, table, column, columns), columns.isEmpty() ? firstShown : laterShown);
        columns << column;
    }
    return *this;
}

void ChainedLists::fillFirst()
{
    refill(0);
    for (int i = 1; i < m_links.size(); ++i)
        empty(i);
}

void ChainedLists::choose(int index)
{
    // The last list has no successor to refill.
    if (index + 1 < m_links.size())
        refill(index + 1);
    for (int i = index + 2; i < m_links.size(); ++i)
        empty(i);
    // The action gets the texts of lists 0 to index, read after the later lists have been
    // refilled.
    if (m_links[index].chosen)
        m_links[index].chosen(textsUpTo(index + 1));
}

void ChainedLists::refill(int index)
{
    const Link &l = m_links[index];
    // A link without a fill keeps the entries it has.
    if (!l.fill)
        return;
    const QStringList entries = l.fill(textsUpTo(index));
    l.list->clear();
    l.list->addItems(entries);
    // Any other Shown value leaves the list as addItems leaves a cleared combo, on its first
    // entry.
    if (l.shown == Shown::Nothing)
        showNothing(l.list);
}

void ChainedLists::empty(int index)
{
    m_links[index].list->clear();
    showNothing(m_links[index].list);
}

QStringList ChainedLists::textsUpTo(int index) const
{
    QStringList texts;
    for (int i = 0; i < index; ++i)
        texts << m_links[i].list->currentText();
    return texts;
}

} // namespace reference
