#pragma once

#include <QString>

// The folder the program runs from: report layouts ("Reports"), database
// scripts ("db"), the background picture and the character file live here.
// The environment variable DR_PROGRAM_FOLDER overrides it (tests).
QString programFolder();
QString programFile(const QString &relativePath);
