#pragma once

#include <QString>

namespace db {

// Who works on the workstation and in which window. The shell fills it at
// sign-in and whenever the user turns to another window; the change log
// writes it into every log row and the operator rights are checked against it.
struct Session {
    QString account;        // the signed-in operator
    QString workstation;    // the host name of the computer
    QString form;           // the form name of the window in use, e.g. "TOrderF"
    QString caption;        // that window's caption
};

} // namespace db
