/*
 * Puts a chart in a top-level window with a view and three buttons: two save the chart, one closes
 * the window. Both save buttons go through askAndSave. It suggests a name in the user's documents
 * folder, built from the stored file name plus an ending, and asks for a path. A cancelled dialog
 * gives an empty path and does nothing; otherwise the chosen save method runs inside runCommand.
 * savePicture grabs the view as it stands on screen into a PNG, and savePdf renders the same view
 * onto a landscape A4 page; each raises the AppError built by unwritable when the file cannot be
 * written.
 */
#include "reference/ChartWindow.h"

#include "db/AppError.h"
#include "reference/CommandGuard.h"
#include "report/SaveFileDialog.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace reference {

namespace {

QPushButton *commandButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The path is shown with the platform's native separators, so on Windows "C:/a.png" reads
// "C:\a.png".
AppError unwritable(const QString &path)
{
    return AppError(QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(path)));
}

} // namespace

ChartWindow::ChartWindow(QChart *chart, const QString &fileName, QWidget *parent)
    : QWidget(parent, Qt::Window), m_view(new QChartView(chart, this)), m_fileName(fileName)
{
    // Closing the window, by its own button or otherwise, deletes it together with its child view.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(chart->title());
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *picture = commandButton(QStringLiteral("savePictureButton"), QStringLiteral("保存为图片"), this);
    auto *pdf = commandButton(QStringLiteral("savePdfButton"), QStringLiteral("保存为 PDF"), this);
    auto *close = commandButton(QStringLiteral("closeButton"), QStringLiteral("关闭"), this);
    connect(picture, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("保存为图片"), QStringLiteral(".png"), QStringLiteral("PNG 图片 (*.png)"),
                   &ChartWindow::savePicture);
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        askAndSave(QStringLiteral("保存为 PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF 文件 (*.pdf)"),
                   &ChartWindow::savePdf);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(picture);
    commands->addWidget(pdf);
    commands->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the view all extra height, while the button row keeps its natural height.
    layout->addWidget(m_view, 1);
    layout->addLayout(commands);
    resize(960, 600);
}

QChart *ChartWindow::chart() const
{
    return m_view->chart();
}

void ChartWindow::savePicture(const QString &path) const
{
    // grab captures the view at its current on-screen size; save returns false when the file
    // cannot be written.
    if (!m_view->grab().save(path, "PNG"))
        throw unwritable(path);
}

// The chart fills a landscape A4 page, drawn as it stands on screen.
void ChartWindow::savePdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setTitle(chart()->title());
    QPainter painter;
    // begin fails when the writer cannot open the PDF file.
    if (!painter.begin(&writer))
        throw unwritable(path);
    // The whole visible view is fitted into the page viewport with its proportions kept: a 960 by
    // 560 view is wider than landscape A4, so it fills the page width and leaves room below.
    m_view->render(&painter, QRectF(painter.viewport()), m_view->viewport()->rect(), Qt::KeepAspectRatio);
    // end finishes the page; false means the file was not written completely.
    if (!painter.end())
        throw unwritable(path);
}

void ChartWindow::askAndSave(const QString &caption, const QString &ending, const QString &filter,
                             void (ChartWindow::*save)(const QString &) const)
{
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(m_fileName + ending);
    const QString path = report::SaveFileDialog::ask(this, caption, suggested, filter);
    if (path.isEmpty())
        return;
    // The pointer to member lets this one helper serve both savePicture and savePdf.
    runCommand([&] { (this->*save)(path); });
}

} // namespace reference
