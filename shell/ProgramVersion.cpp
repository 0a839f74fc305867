/*
 * Returns the release that the build defines as YFD_PROGRAM_VERSION.
 */
#include "shell/ProgramVersion.h"

namespace shell {

QString programVersion()
{
    return QStringLiteral(YFD_PROGRAM_VERSION);
}

} // namespace shell
