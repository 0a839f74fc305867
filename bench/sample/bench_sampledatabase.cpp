// Making the sample database: the time from nothing to the filled SQLite
// file, as `yingfengda --sample-database` takes it.
//
// Usage: bench_sampledatabase [runs]

#include "sample/SampleFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = app.arguments().size() > 1 ? std::max(1, app.arguments()[1].toInt()) : 3;
    QTemporaryDir folder;
    for (int run = 0; run < runs; ++run) {
        const QString path = folder.filePath(QStringLiteral("sample%1.db").arg(run));
        QElapsedTimer timer;
        timer.start();
        sample::SampleFactory::create(path, QDate::currentDate());
        std::printf("sample database %d: %.2f s, %.1f MB\n", run + 1, timer.nsecsElapsed() / 1e9,
                    QFileInfo(path).size() / 1e6);
    }
    return 0;
}
