#include <QByteArray>
#include <QtGlobal>

// CTest may start the tests without DR_PROGRAM_FOLDER; they then read the
// report layouts from the program folder of this build.
namespace {
const bool programFolderSet = [] {
    if (qEnvironmentVariableIsEmpty("DR_PROGRAM_FOLDER"))
        qputenv("DR_PROGRAM_FOLDER", QByteArray(DR_BUILT_PROGRAM_FOLDER));
    return true;
}();
} // namespace
