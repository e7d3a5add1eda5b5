#pragma once

#include <QString>

// "Version " followed by the four parts of the program's version, for the
// about dialog.
QString VersionText();
