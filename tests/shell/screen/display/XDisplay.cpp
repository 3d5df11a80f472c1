/*
 * Gives the test process its own X server and window manager before main() runs, then sends keys
 * to it through xdotool. Building the one Display object starts Xvfb, learns its number over a
 * pipe, puts it in DISPLAY and starts openbox, or else records a reason that missing() returns.
 * Once the QApplication is connected, waitForWindowManager() polls until openbox has announced
 * itself. After that typeOnDisplay() runs one shell script at a time in a shared QProcess, and
 * typingDone() reads the state of that process.
 */
#include "XDisplay.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#ifdef DR_TEST_X11
#include <xcb/xcb.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace displaytest {

namespace {

bool onPath(const char *tool)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin" the first pass tests characters 0 to 7, start moves to 9, and the last
    // pass finds no colon and ends the loop. Empty entries are skipped.
    while (start <= folders.size()) {
        const size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && access((folder + '/' + tool).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// Whether this run only lists the tests (CTest's discovery): no display then.
bool listingTests()
{
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::string argument;
    // The kernel separates the arguments with NUL bytes, so getline splits on those rather than on
    // line ends.
    while (std::getline(cmdline, argument, '\0')) {
        if (argument.rfind("--gtest_list_tests", 0) == 0)
            return true;
    }
    return false;
}

// Starts `argv` as a child that ends with this process; its output goes
// nowhere unless `keepFd` is to stay open for it.
pid_t startChild(const std::vector<std::string> &argv, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The request to be signalled when the parent dies survives exec, so a test run that crashes
    // leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and static destructors copied from the parent, which are not
    // the child's to run.
    _exit(127);
}

class Display {
public:
    Display()
    {
        // Leaves the reason empty and starts no child.
        if (listingTests())
            return;
#ifndef DR_TEST_X11
        m_missing = QStringLiteral("built without the xcb headers: no X display to type on");
        return;
#endif
        for (const char *tool : {"Xvfb", "openbox", "xdotool"}) {
            if (!onPath(tool)) {
                m_missing = QStringLiteral("%1 is not installed (scripts/setup installs it): no X display with a "
                                           "window manager to type on")
                                .arg(QLatin1String(tool));
                return;
            }
        }
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            m_missing = QStringLiteral("no pipe to learn the display's number");
            return;
        }
        // Xvfb picks a free display number and writes it to the pipe once it takes connections.
        m_xvfb = startChild({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1366x768x24",
                             "-nolisten", "tcp"},
                            pipeFds[1]);
        // With the parent's copy of the write end closed, read() reports end of file if Xvfb dies,
        // instead of leaving the loop to wait out its timeout.
        close(pipeFds[1]);
        std::string number;
        pollfd readable{pipeFds[0], POLLIN, 0};
        char buffer[16];
        // The number may arrive in pieces, so reading goes on until the newline; "99\n" ends up as
        // DISPLAY ":99". The 20 seconds apply to each wait, not to the whole loop.
        while (number.find('\n') == std::string::npos && poll(&readable, 1, 20000) > 0) {
            const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, size_t(got));
        }
        close(pipeFds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
            number.pop_back();
        if (number.empty()) {
            m_missing = QStringLiteral("Xvfb did not start");
            stop();
            return;
        }
        const std::string display = ':' + number;
        // Both variables must be set before openbox is forked, as it inherits them, and before the
        // QApplication picks its platform.
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_wm = startChild({"openbox", "--sm-disable"});
    }
    ~Display() { stop(); }

    QString missing() const { return m_missing; }

private:
    void stop()
    {
        // The window manager goes first, while its server still runs; waitpid reaps each child.
        for (pid_t *child : {&m_wm, &m_xvfb}) {
            if (*child > 0) {
                kill(*child, SIGTERM);
                waitpid(*child, nullptr, 0);
                *child = 0;
            }
        }
    }

    pid_t m_xvfb = 0;
    pid_t m_wm = 0;
    QString m_missing;
};

Display &display()
{
    static Display instance;
    return instance;
}

// Started before main(): its QApplication connects to the display.
const bool started = (display(), true);

std::unique_ptr<QProcess> &typist()
{
    static std::unique_ptr<QProcess> process;
    return process;
}

} // namespace

QString missing()
{
    return display().missing();
}

bool waitForWindowManager(int ms)
{
#ifndef DR_TEST_X11
    Q_UNUSED(ms);
    return false;
#else
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 0 creates the atom if nobody has yet, so this works even before openbox is up.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t check = atom->atom;
    free(atom);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // A property that is not set still gets a reply, with length zero, so the length decides.
        const bool running = reply && xcb_get_property_value_length(reply) > 0;
        free(reply);
        if (running)
            return true;
        QThread::msleep(20);
    }
    return false;
#endif
}

bool typeOnDisplay(const QList<QStringList> &runs)
{
    auto &process = typist();
    // Replacing a QProcess that still runs would kill it and cut its typing short, so the earlier
    // script gets up to 20 seconds to end.
    if (process && process->state() != QProcess::NotRunning)
        process->waitForFinished(20000);
    // One shell runs them in turn: xdotool's "type" takes every word after it as text.
    QStringList script;
    for (const QStringList &run : runs) {
        QStringList words{QStringLiteral("xdotool")};
        // Single quotes keep spaces and newlines literal for the shell; a quote inside is closed,
        // escaped and reopened, so it's becomes 'it'\''s'.
        for (const QString &word : run)
            words << QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
        script << words.join(QLatin1Char(' '));
    }
    process = std::make_unique<QProcess>();
    process->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script.join(QStringLiteral("; "))});
    return process->waitForStarted(5000);
}

// True before anything was typed. The state changes as Qt handles the process's end, so callers
// wait with the event loop running; the window may still have keys to handle then.
bool typingDone()
{
    const auto &process = typist();
    return !process || process->state() == QProcess::NotRunning;
}

} // namespace displaytest
