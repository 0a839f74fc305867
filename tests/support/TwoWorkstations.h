#pragma once

#include "db/Connection.h"

#include <QString>
#include <exception>
#include <functional>
#include <thread>

// Two workstations doing the same work at the same moment, each on a thread
// and a connection of its own. Returns what stopped either of them, empty
// when both finished.
inline QString onTwoWorkstationsAtOnce(const db::DatabaseUrl &url, const std::function<void(db::Connection &)> &work)
{
    QString errors[2];
    auto workstation = [&](QString &error) {
        try {
            db::Connection connection(url);
            connection.open();
            work(connection);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    };
    std::thread first(workstation, std::ref(errors[0]));
    std::thread second(workstation, std::ref(errors[1]));
    first.join();
    second.join();
    return errors[0] + errors[1];
}
