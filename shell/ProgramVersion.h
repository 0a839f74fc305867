#pragma once

#include <QString>

namespace shell {

// The program's release, the project version of the build ("1.0.0").
QString programVersion();

} // namespace shell
