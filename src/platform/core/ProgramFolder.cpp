/*
 * Finds the program's folder, looked up anew on each call, and resolves relative paths in it;
 * absolute ones pass unchanged.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder()
{
    const QString overridden = qEnvironmentVariable("DR_PROGRAM_FOLDER");
    if (!overridden.isEmpty())
        return overridden;
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString &relativePath)
{
    return QDir(programFolder()).filePath(relativePath);
}
