#pragma once

#include <QWidget>

class QChart;
class QChartView;

namespace reference {

// A chart in a window of its own, with commands that save it as a PNG
// picture or as a PDF page. The window is destroyed when it closes.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the chart; the file name (without its ending) is what the save
    // commands suggest.
    ChartWindow(QChart *chart, const QString &fileName, QWidget *parent);

    QChart *chart() const;

    // Raise an AppError naming the file when it cannot be written.
    void savePicture(const QString &path) const;
    void savePdf(const QString &path) const;

private:
    void askAndSave(const QString &caption, const QString &ending, const QString &filter,
                    void (ChartWindow::*save)(const QString &) const);

    QChartView *m_view;
    QString m_fileName;
};

} // namespace reference
