// Every key a nurse may press, over every window she reaches on the demo
// hospital: the main window's menus and toolbar, the patient list, every tab,
// button and function key of the chart, the delivery records through the
// patient index, the report dialogs and a preview, Receivable Update, the
// assessments, the returns and the discharge windows. Each input (line edit,
// date or time box, spin or combo box, grid and its editor, check box, text
// box) takes keys from one table; a crash or a hang fails the test and names
// the window, the input and the keys.
//
// The test runs its windows in child processes (the test executable again,
// with DR_KEY_SWEEP set): a crash ends only its child, and the next child
// goes on with the next window. Each way into a window starts the program
// afresh on its own copy of the demo hospital, and each step waits for the
// work its window left pending, so every run reaches the same windows.

#include "KeyStation.h"

#include "support/TestSupport.h"
#include "support/WaitsOfThisTest.h"
#include "support/chart/ChartFixtures.h"

#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "dr_records/frmPatientIndex.h"
#include "late_charges/frmRecievable.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBoxes.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"
#include "services/reports/frmReport.h"
#include "ward_requests/frmPharmacyRequest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace testsupport;
using namespace keystation;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kQuietLimitMs = 120000;   // a step this long without progress is a hang
#else
constexpr int kQuietLimitMs = 30000;
#endif

// --- the keys -------------------------------------------------------------------

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;   // typed text (several characters: one key each)
};

Stroke key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {k, m, {}}; }
Stroke typed(const QString &text) { return {Qt::Key_unknown, Qt::NoModifier, text}; }

QString describe(const Stroke &s)
{
    if (!s.text.isEmpty())
        return s.text.size() > 24 ? QStringLiteral("%1 characters").arg(s.text.size()) : QLatin1Char('"') + s.text + QLatin1Char('"');
    QString mods;
    if (s.modifiers & Qt::ControlModifier)
        mods += QStringLiteral("Ctrl+");
    if (s.modifiers & Qt::AltModifier)
        mods += QStringLiteral("Alt+");
    if (s.modifiers & Qt::ShiftModifier)
        mods += QStringLiteral("Shift+");
    return mods + QKeySequence(s.key).toString();
}

// What follows a digit in the whole table (the digit opens a date box's
// typed entry); the window's access keys are added per window.
QList<Stroke> afterADigit()
{
    QList<Stroke> keys;
    for (Qt::Key k : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y})
        keys << key(k, Qt::ControlModifier);
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_End, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_PageUp, Qt::Key_PageDown})
        keys << key(k);
    keys << key(Qt::Key_Tab) << key(Qt::Key_Backtab, Qt::ShiftModifier);
    for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f)
        keys << key(Qt::Key(f));
    return keys;
}

// Last, as they may close the window.
QList<Stroke> closingKeys() { return {key(Qt::Key_Escape), key(Qt::Key_Return)}; }

QList<Stroke> texts()
{
    return {typed(QStringLiteral("ABCDEFGHIJ0123456789").repeated(15)),
            typed(QStringLiteral("' \" % _ [ ] ; -- O'BRIEN")),
            typed(QStringLiteral("Ñiño ÉÜ Дарья 王芳 مريم"))};
}

// The access keys of a window: the letters after "&" in its captions.
QList<Qt::Key> accessKeys(QWidget *window)
{
    QSet<QChar> letters;
    const auto add = [&](const QString &caption) {
        for (int i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
             i = caption.indexOf(QLatin1Char('&'), i + 2)) {
            const QChar c = caption.at(i + 1).toUpper();
            if (c.isLetterOrNumber() && c.unicode() < 128)
                letters.insert(c);
        }
    };
    for (auto *b : window->findChildren<QAbstractButton *>())
        if (b->isVisible())
            add(b->text());
    for (auto *l : window->findChildren<QLabel *>())
        if (l->isVisible() && l->buddy())
            add(l->text());
    for (auto *g : window->findChildren<QGroupBox *>())
        if (g->isVisible())
            add(g->title());
    for (auto *t : window->findChildren<QTabWidget *>())
        for (int i = 0; t->isVisible() && i < t->count(); ++i)
            add(t->tabText(i));
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->menuWidget())
        for (QAction *a : main->menuBar()->actions())
            add(a->text());
    QList<QChar> sorted(letters.begin(), letters.end());
    std::sort(sorted.begin(), sorted.end());
    QList<Qt::Key> keys;
    for (QChar c : sorted)
        keys << Qt::Key(c.unicode());
    return keys;
}

// --- the child: one share of the windows ------------------------------------------

std::atomic<qint64> g_beat{0};
FILE *g_log = nullptr;

void say(const QString &line)
{
    std::fputs(("sweep: " + line + QLatin1Char('\n')).toUtf8().constData(), g_log);
    std::fflush(g_log);
    g_beat = QDateTime::currentMSecsSinceEpoch();
}

// A step of a way to a window: acts on the window the previous step opened
// (first the main window). `opens`: it opens the next window.
struct Step {
    Step(std::function<void(QWidget *)> act, bool opens = true, std::function<QWidget *()> window = {})
        : act(std::move(act)), opens(opens), window(std::move(window))
    {
    }
    std::function<void(QWidget *)> act;
    bool opens = true;
    std::function<QWidget *()> window;   // a step that opens nothing: the window it leads to, if another
};

struct Route {
    QString name;
    std::vector<Step> steps;
    bool quiet = false;   // tried on chance: opening nothing is no news
};

enum class InputKind { Line, Date, Spin, Combo, Grid, Text, Check };

const char *kindName(InputKind k)
{
    switch (k) {
    case InputKind::Line: return "line edit";
    case InputKind::Date: return "date box";
    case InputKind::Spin: return "spin box";
    case InputKind::Combo: return "combo box";
    case InputKind::Grid: return "grid";
    case InputKind::Text: return "text box";
    case InputKind::Check: return "check box";
    }
    return "";
}

std::optional<InputKind> inputKind(QWidget *w)
{
    if (w->objectName() == QLatin1String("typedDateEntry") || !w->isVisible() || !w->isEnabled()
        || w->focusPolicy() == Qt::NoFocus)
        return std::nullopt;
    if (qobject_cast<QDateTimeEdit *>(w))
        return InputKind::Date;
    if (qobject_cast<QAbstractSpinBox *>(w))
        return InputKind::Spin;
    if (qobject_cast<QComboBox *>(w))
        return InputKind::Combo;
    if (qobject_cast<QLineEdit *>(w)) {
        QWidget *p = w->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return std::nullopt;   // the box's own text
        return InputKind::Line;
    }
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return InputKind::Text;
    if (qobject_cast<QAbstractItemView *>(w))
        return qobject_cast<QComboBox *>(w->parentWidget()) ? std::nullopt : std::optional(InputKind::Grid);
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return InputKind::Check;
    return std::nullopt;
}

// A widget's place in its window, by object names (or class and rank).
QString pathOf(QWidget *w, QWidget *window)
{
    QStringList parts;
    for (QWidget *p = w; p && p != window; p = p->parentWidget()) {
        QString part = p->objectName();
        if (part.isEmpty() || part.startsWith(QLatin1String("qt_"))) {
            const QWidget *parent = p->parentWidget();
            int rank = 0;
            if (parent) {
                for (QObject *sibling : parent->children()) {
                    if (sibling == p)
                        break;
                    if (sibling->metaObject() == p->metaObject())
                        ++rank;
                }
            }
            part = QStringLiteral("%1#%2").arg(QLatin1String(p->metaObject()->className())).arg(rank);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

QWidget *atPath(QWidget *window, const QString &path)
{
    for (QWidget *w : window->findChildren<QWidget *>())
        if (pathOf(w, window) == path)
            return w;
    return nullptr;
}

QString kindOf(QWidget *window)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(window->metaObject()->className()), window->windowTitle());
}

class Sweep {
public:
    Sweep(mdiDRMenu &menu, QSet<QString> &strays) : m_menu(menu), m_strays(strays)
    {
        // Whatever a key opens on top of the window swept (a picker, a
        // dialog, a menu) is closed, so that nothing waits for a click.
        QObject::connect(&m_closer, &QTimer::timeout, [this] { closeStrays(); });
        m_closer.start(25);
    }

    void run(const Route &route)
    {
        m_route = &route;
        m_plan.clear();
        m_planned = false;
        m_next = 0;
        for (int opening = 0; opening < 80; ++opening) {
            backToMain();
            m_finished = false;
            m_stack = {&m_menu};
            step(0, &m_menu);
            if (!QTest::qWaitFor([this] { return m_finished; }, kQuietLimitMs)) {
                say(QStringLiteral("MISS %1: the window did not close").arg(route.name));
                break;
            }
            if (m_missed || (m_planned && m_next >= m_plan.size()))
                break;
        }
        backToMain();
    }

private:
    struct Item {
        QString path;
        InputKind kind;
        QList<Stroke> strokes;
    };

    // Runs step i on `on`; the last one sweeps the window it opened.
    void step(std::size_t i, QWidget *on)
    {
        m_missed = false;
        if (i == m_route->steps.size()) {
            sweep(on);
            closeRoute();
            m_finished = true;
            return;
        }
        const Step &s = m_route->steps[i];
        if (!s.opens) {
            s.act(on);
            settle();
            QWidget *next = s.window ? s.window() : on;
            if (!next) {
                say(QStringLiteral("MISS %1: step %2 found no window").arg(m_route->name).arg(i + 1));
                m_missed = true;
                closeRoute();
                m_finished = true;
                return;
            }
            if (next != on)
                m_stack << next;
            step(i + 1, next);
            return;
        }
        const QList<QWidget *> before = windowsNow();
        auto *watch = new QTimer(testsupport::waitsOfThisTest());
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        // A command that opens a modal window is still running when the
        // window shows; one that refused opened nothing once its return's
        // events are done (a few turns of the loop, however slow they come).
        auto returned = std::make_shared<QElapsedTimer>();
        auto turns = std::make_shared<int>(0);
        m_waiting = true;
        QObject::connect(watch, &QTimer::timeout, [this, watch, clock, returned, turns, before, i] {
            QWidget *opened = nullptr;
            for (QWidget *w : windowsNow())
                if (!before.contains(w))
                    opened = w;
            if (returned->isValid())
                ++*turns;
            if (!opened
                && (returned->isValid() ? returned->elapsed() < 300 || *turns < 5 || workPending() : clock->elapsed() < 20000))
                return;
            watch->stop();
            watch->deleteLater();
            m_waiting = false;
            if (!opened) {
                if (!m_route->quiet)
                    say(QStringLiteral("MISS %1: step %2 opened no window; said %3")
                        .arg(m_route->name)
                        .arg(i + 1)
                        .arg(m_said ? m_said() : QString()));
                m_missed = true;
                closeRoute();
                m_finished = true;
                return;
            }
            m_stack << opened;
            QPointer<QWidget> alive(opened);
            settle();
            if (!alive) {
                say(QStringLiteral("MISS %1: step %2's window closed at once").arg(m_route->name).arg(i + 1));
                m_missed = true;
                closeRoute();
                m_finished = true;
                return;
            }
            step(i + 1, opened);
        });
        watch->start(10);
        QPointer<QTimer> watching(watch);
        s.act(on);
        if (watching)
            returned->start();
    }

    // The windows open now: modal dialogs, top-level windows and MDI children.
    QList<QWidget *> windowsNow() const
    {
        QList<QWidget *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu *>(w) && w->windowType() != Qt::ToolTip)
                open << w;
        for (QMdiSubWindow *sub : m_menu.mdiArea->subWindowList())
            if (sub->isVisible() && sub->widget())
                open << sub->widget();
        if (QWidget *modal = QApplication::activeModalWidget(); modal && !open.contains(modal))
            open << modal;
        return open;
    }

    void closeWindow(QWidget *w)
    {
        if (!w || w == &m_menu)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isModal())
            dialog->done(QDialog::Rejected);
        else if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->close();
        else
            w->close();
        if (w->isVisible())
            w->hide();
    }

    // The way's modal windows, from the top: each one's caller goes on once
    // the steps return. The windows below them (a chart whose key opened
    // the dialog) wait for backToMain(), as a nurse cannot close them with
    // a modal window open on them either.
    void closeRoute()
    {
        for (int i = int(m_stack.size()) - 1; i > 0; --i)
            if (QWidget *w = m_stack[i]; w && w->isModal())
                closeWindow(w);
        m_stack = {&m_menu};
    }

    // A dialog a key opened: the first of its kind takes a few keys in each
    // input, then it is closed, as every later one is at once.
    void closeStrays()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_waiting || m_stack.contains(modal) || modal == m_stray)
            return;
        if (!m_stray && !m_strays.contains(kindOf(modal))) {
            m_strays.insert(kindOf(modal));
            m_stray = modal;
            say(QStringLiteral("WINDOW %1, then %2 | %3").arg(m_route->name, kindOf(modal), kindOf(modal)));
            QPointer<QWidget> alive(modal);
            QList<QPair<QString, QList<Stroke>>> items;
            for (QWidget *w : modal->findChildren<QWidget *>()) {
                if (const std::optional<InputKind> kind = inputKind(w)) {
                    const QString path = pathOf(w, modal);
                    say(QStringLiteral("INPUT %1, then %2 | %3 | %4")
                            .arg(m_route->name, kindOf(modal), path, QLatin1String(kindName(*kind))));
                    for (const Stroke &tail : {key(Qt::Key_A, Qt::ControlModifier), key(Qt::Key_Backtab, Qt::ShiftModifier),
                                               key(Qt::Key_F5)})
                        items.append({path, {typed(QStringLiteral("1")), tail}});
                    items.append({path, {texts().at(1)}});
                }
            }
            // The closer's timer does not fire again while this runs from it:
            // a dialog these keys open in turn (a save of the window below
            // that asks for an examination) is closed by a timer of its own.
            QTimer nested;
            QObject::connect(&nested, &QTimer::timeout, [this, alive] {
                QWidget *top = QApplication::activeModalWidget();
                if (top && top != alive && !m_stack.contains(top))
                    closeWindow(top);
            });
            nested.start(25);
            for (const auto &[path, strokes] : items) {
                if (!alive || !alive->isVisible())
                    break;
                if (QWidget *input = atPath(alive, path); input && input->isVisible() && input->isEnabled())
                    press(alive, input, path, strokes);
            }
            nested.stop();
            m_stray = nullptr;
            if (!alive)
                return;
        }
        closeWindow(modal);
    }

    // Sends the strokes from `input`, each to whatever has the focus then.
    void press(QWidget *window, QWidget *input, const QString &path, const QList<Stroke> &strokes)
    {
        QStringList keys;
        for (const Stroke &s : strokes)
            keys << describe(s);
        say(QStringLiteral("AT %1 | %2 | %3 | %4").arg(m_route->name, kindOf(window), path, keys.join(QStringLiteral(", "))));
        QPointer<QWidget> alive(window);
        QApplication::setActiveWindow(window->window());
        input->setFocus(Qt::OtherFocusReason);
        for (const Stroke &s : strokes) {
            QWidget *target = QApplication::focusWidget();
            if (!alive || !alive->isVisible() || !target)
                break;
            if (s.text.isEmpty()) {
                QTest::keyClick(target, s.key, s.modifiers);
                continue;
            }
            for (QChar c : s.text) {
                QWidget *to = QApplication::focusWidget();
                if (!to)
                    break;
                const Qt::Key k = c.isLetter() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode())
                                  : c.isDigit()                      ? Qt::Key(c.unicode())
                                                                     : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Press, to, k, QString(c), Qt::NoModifier);
                if (QApplication::focusWidget())
                    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), k, QString(c), Qt::NoModifier);
            }
        }
        settle();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void backToMain()
    {
        for (int round = 0; round < 5; ++round) {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget())
                closeWindow(modal);
            QApplication::processEvents();
        }
        for (QMdiSubWindow *sub : m_menu.mdiArea->subWindowList())
            if (sub->widget() && sub->widget()->objectName() != QLatin1String("frmSearch"))
                sub->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &m_menu && w->isVisible() && !qobject_cast<QMenu *>(w))
                w->close();
        QApplication::processEvents();
        // The windows closed are deleted before the next way opens them anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_menu.activateWindow();
        QApplication::setActiveWindow(&m_menu);
    }

    void plan(QWidget *window)
    {
        m_planned = true;
        QList<Stroke> tails = afterADigit();
        for (Qt::Key k : accessKeys(window))
            tails << key(k, Qt::AltModifier);
        tails << closingKeys();
        const QList<Stroke> few = {key(Qt::Key_A, Qt::ControlModifier), key(Qt::Key_V, Qt::ControlModifier),
                                   key(Qt::Key_Backtab, Qt::ShiftModifier), key(Qt::Key_F5)};
        QSet<InputKind> whole;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            const std::optional<InputKind> kind = inputKind(w);
            if (!kind || (window == &m_menu && m_menu.mdiArea->isAncestorOf(w)))
                continue;
            const QString path = pathOf(w, window);
            say(QStringLiteral("INPUT %1 | %2 | %3").arg(m_route->name, path, QLatin1String(kindName(*kind))));
            // The whole table to one input of each kind and to every date
            // box (a digit opens its typed entry), a few keys to the rest.
            const bool all = *kind == InputKind::Date || !whole.contains(*kind);
            whole.insert(*kind);
            for (const Stroke &tail : all ? tails : few)
                m_plan.push_back({path, *kind, {typed(QStringLiteral("1")), tail}});
            if (all)
                for (const Stroke &text : texts())
                    m_plan.push_back({path, *kind, {text}});
        }
        // The closing keys of each input come after every other key, so the
        // window is opened again as seldom as may be.
        std::stable_partition(m_plan.begin(), m_plan.end(), [](const Item &item) {
            const Stroke &last = item.strokes.last();
            return last.key != Qt::Key_Escape && last.key != Qt::Key_Return && !(last.modifiers & Qt::AltModifier);
        });
    }

    void sweep(QWidget *window)
    {
        QPointer<QWidget> alive(window);
        window->activateWindow();
        QApplication::setActiveWindow(window->window());
        settle();
        if (!alive)
            return;
        if (!m_planned) {
            say(QStringLiteral("WINDOW %1 | %2").arg(m_route->name, kindOf(window)));
            plan(window);
            checkUnownedLetters(window);
            if (alive)
                checkSharedLetters(window);
            if (alive)
                checkClosing(window);
            if (!alive)
                return;
        }
        while (m_next < m_plan.size()) {
            if (!alive || !alive->isVisible())
                return;   // a key closed it: opened again from the next item
            const Item &item = m_plan[m_next++];
            QWidget *input = atPath(window, item.path);
            if (!input || !input->isVisible() || !input->isEnabled())
                continue;
            if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window->window())
                closeStrays();
            press(window, input, item.path, item.strokes);
        }
    }

    // The text an input shows, for the inputs a letter could be typed into.
    static std::optional<QString> shownText(QWidget *input)
    {
        if (auto *line = qobject_cast<QLineEdit *>(input))
            return line->text();
        if (auto *text = qobject_cast<QTextEdit *>(input))
            return text->toPlainText();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
            return plain->toPlainText();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(input))
            return spin->text();
        if (auto *combo = qobject_cast<QComboBox *>(input))
            return combo->currentText();
        return std::nullopt;
    }

    // A letter no command of the window reaches with the focus where it is.
    static QChar unownedLetter(QWidget *window)
    {
        for (QChar letter : QStringLiteral("QJZKXWYUIOGHBMNT"))
            if (ui::accessKeyOwners(window->window(), letter).isEmpty())
                return letter;
        return {};
    }

    // Every text input takes Alt with a letter no command owns and shows
    // what it showed before.
    void checkUnownedLetters(QWidget *window)
    {
        QPointer<QWidget> alive(window);
        for (const QString &path : inputPaths(window)) {
            QWidget *input = alive ? atPath(window, path) : nullptr;
            if (!input || !input->isVisible() || !input->isEnabled())
                continue;
            const std::optional<QString> before = shownText(input);
            if (!before)
                continue;
            QApplication::setActiveWindow(window->window());
            input->setFocus(Qt::OtherFocusReason);
            const QChar letter = unownedLetter(window);
            if (letter.isNull() || !QApplication::focusWidget())
                continue;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter.unicode()), Qt::AltModifier);
            settle();
            if (!alive)
                return;
            if (QWidget *again = atPath(window, path); again && shownText(again) != before)
                say(QStringLiteral("TYPED %1 | %2 | %3 | Alt+%4 changed \"%5\" to \"%6\"")
                        .arg(m_route->name, kindOf(window), path, QString(letter), *before, shownText(again).value_or(QString())));
        }
    }

    // The access letters the window's commands share: each must go to the
    // command in front, and that one must take the key.
    void checkSharedLetters(QWidget *window)
    {
        QPointer<QWidget> alive(window);
        const QStringList inputs = inputPaths(window);
        const auto focusInside = [&] {
            QApplication::setActiveWindow(window->window());
            for (const QString &path : inputs)
                if (QWidget *input = atPath(window, path); input && input->isVisible() && input->isEnabled()) {
                    input->setFocus(Qt::OtherFocusReason);
                    return;
                }
            window->setFocus(Qt::OtherFocusReason);
        };
        focusInside();
        QStringList letters;
        for (QChar letter : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
            const QList<ui::AccessKeyOwner> owners = ui::accessKeyOwners(window->window(), letter);
            if (!owners.isEmpty())
                letters << (owners.size() > 1 ? QStringLiteral("%1(%2)").arg(letter).arg(owners.size()) : QString(letter));
        }
        say(QStringLiteral("KEYS %1 | %2 | %3").arg(m_route->name, kindOf(window), letters.join(QLatin1Char(' '))));
        for (const ui::AccessKeyShare &first : ui::sharedAccessKeys(window->window())) {
            if (!alive || !alive->isVisible())
                return;
            focusInside();
            // A key pressed before may have turned the page: the owners as they are now.
            ui::AccessKeyShare share = first;
            share.owners = ui::accessKeyOwners(window->window(), first.letter);
            if (share.owners.size() < 2)
                continue;
            share.frontWins = share.owners[0].layer > share.owners[1].layer;
            QStringList owners;
            for (const ui::AccessKeyOwner &owner : share.owners)
                owners << owner.describe();
            if (!share.frontWins && !givenTwiceByDesign(share)) {
                say(QStringLiteral("CLASH %1 | %2 | Alt+%3: %4").arg(m_route->name, kindOf(window), QString(share.letter),
                                                                     owners.join(QStringLiteral(", "))));
                continue;
            }
            const ui::AccessKeyOwner front = share.owners.first();
            bool took = false;
            QMetaObject::Connection pressed;
            if (auto *button = qobject_cast<QAbstractButton *>(front.widget))
                pressed = QObject::connect(button, &QAbstractButton::pressed, [&took] { took = true; });
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key(share.letter.unicode()), Qt::AltModifier);
            QObject::disconnect(pressed);
            if (front.widget) {
                if (auto *bar = qobject_cast<QTabBar *>(front.widget))
                    took = bar->currentIndex() == front.index;
                else if (qobject_cast<QLabel *>(front.widget) || qobject_cast<QGroupBox *>(front.widget))
                    took = QApplication::focusWidget() && front.widget->window() == QApplication::focusWidget()->window();
                else if (auto *bar = qobject_cast<QMenuBar *>(front.widget))
                    took = bar->activeAction() == bar->actions().value(front.index);
            }
            if (!took)
                say(QStringLiteral("LOST %1 | %2 | Alt+%3 did not reach %4 (of %5)")
                        .arg(m_route->name, kindOf(window), QString(share.letter), front.describe(), owners.join(QStringLiteral(", "))));
            settle();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }
    }

    // Text typed into the window's first input that takes it, then the
    // window left by its close box and by Escape, answering No to every
    // question: it asks (confirmDiscard) or stays, the text still there and
    // the database as it was.
    void checkClosing(QWidget *window)
    {
        if (window == &m_menu || !m_prompts)
            return;
        QPointer<QWidget> alive(window);
        const QString kind = kindOf(window);
        if (const QString why = closesWithNothingToLose(window); !why.isEmpty()) {
            say(QStringLiteral("CLOSE %1 | %2 | exempt: %3").arg(m_route->name, kind, why));
            return;
        }
        // Text boxes first: a note or remarks before a code box that searches.
        QStringList paths = inputPaths(window);
        std::stable_partition(paths.begin(), paths.end(), [&](const QString &path) {
            QWidget *w = atPath(window, path);
            return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
        });
        QString typedPath, typedText;
        for (const QString &path : paths) {
            QWidget *input = alive ? atPath(window, path) : nullptr;
            if (!input || !input->isVisible() || !input->isEnabled() || holdsNoEntry(input))
                continue;
            if (auto *line = qobject_cast<QLineEdit *>(input); !line || line->isReadOnly())
                if (auto *text = qobject_cast<QPlainTextEdit *>(input); !text || text->isReadOnly())
                    if (auto *rich = qobject_cast<QTextEdit *>(input); !rich || rich->isReadOnly())
                        continue;
            const std::optional<QString> before = shownText(input);
            QApplication::setActiveWindow(window->window());
            input->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != input)
                continue;
            QTest::keyClicks(input, QStringLiteral("12"));
            settle();
            if (!alive)
                return;
            QWidget *again = atPath(window, path);
            if (again && again->isVisible() && shownText(again) && shownText(again) != before) {
                typedPath = path;
                typedText = *shownText(again);
                break;
            }
        }
        if (typedPath.isEmpty()) {
            say(QStringLiteral("CLOSE %1 | %2 | nothing typed").arg(m_route->name, kind));
            return;
        }
        const QVariant writes = sqlconnection().query(QStringLiteral("SELECT total_changes()")).value(0);
        QStringList verdicts;
        const auto leave = [&](const QString &way, const std::function<void()> &act) {
            if (!alive || !alive->isVisible())
                return;
            m_prompts->clear();
            m_prompts->answers = QList<prompts::Answer>(8, prompts::Answer::No);
            act();
            settle();
            const bool asked = m_prompts->contains(QStringLiteral("There are entries in this window that were not saved. Discard them?"));
            m_prompts->answers.clear();
            QWidget *input = alive ? atPath(window, typedPath) : nullptr;
            const bool kept = alive && alive->isVisible() && input && shownText(input) == typedText;
            const bool wrote = sqlconnection().query(QStringLiteral("SELECT total_changes()")).value(0) != writes;
            if (!kept || wrote)
                say(QStringLiteral("DROPPED %1 | %2 | %3 | %4 %5")
                        .arg(m_route->name, kind, typedPath, way,
                             wrote ? QStringLiteral("wrote to the database")
                                   : QStringLiteral("dropped \"%1\"; said: %2").arg(typedText, m_prompts->texts().join(QStringLiteral(" | ")))));
            verdicts << QStringLiteral("%1 %2").arg(way, asked ? QStringLiteral("asks") : kept ? QStringLiteral("keeps") : QStringLiteral("drops"));
        };
        leave(QStringLiteral("close box"), [&] {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
                sub->close();
            else
                window->close();
        });
        leave(QStringLiteral("Escape"), [&] {
            QApplication::setActiveWindow(window->window());
            if (QWidget *input = atPath(window, typedPath))
                input->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        });
        say(QStringLiteral("CLOSE %1 | %2 | %3: %4").arg(m_route->name, kind, typedPath, verdicts.join(QStringLiteral(", "))));
    }

    // Boxes whose text is no work of the nurse's, passed over for the next
    // input of their window: a search box holds a query for the list
    // beside it.
    static bool holdsNoEntry(QWidget *input)
    {
        return input->objectName().startsWith(QLatin1String("txtSearch"));
    }

    // The windows whose boxes hold nothing a nurse would lose: they close
    // without a question. Each with the reason.
    static QString closesWithNothingToLose(QWidget *window)
    {
        static const std::map<QString, QString> exempt = {
            {QStringLiteral("frmReport"), QStringLiteral("a report's period: it asks what to print and writes nothing")},
            {QStringLiteral("QInputDialog"), QStringLiteral("\"User Settings\" asks the password again: nothing typed is kept")},
            {QStringLiteral("frmReportMonth"),
             QStringLiteral("a report's month and the logbook's starting case number: it asks what to print and writes nothing")},
        };
        const auto found = exempt.find(QLatin1String(window->metaObject()->className()));
        return found == exempt.end() ? QString() : found->second;
    }

    // Commands side by side that the window's design gives one letter: the
    // key goes to the one nearer the focus, the first of them when equally
    // near. Known, and left as designed; any other such pair fails.
    static bool givenTwiceByDesign(const ui::AccessKeyShare &share)
    {
        static const QList<QStringList> known = {
            {QStringLiteral("R&eports"), QStringLiteral("&Exit")},                   // the main window's menu bar
            {QStringLiteral("&Clinical Summary"), QStringLiteral("&Central Supply")},   // the chart's tab and button
        };
        QStringList tied;
        for (const ui::AccessKeyOwner &owner : share.owners)
            if (owner.layer == share.owners.first().layer)
                tied << owner.caption;
        return std::any_of(known.begin(), known.end(), [&tied](const QStringList &pair) {
            return tied.size() == pair.size() && std::all_of(pair.begin(), pair.end(), [&tied](const QString &c) { return tied.contains(c); });
        });
    }

    QStringList inputPaths(QWidget *window) const
    {
        QStringList paths;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (inputKind(w) && !(window == &m_menu && m_menu.mdiArea->isAncestorOf(w)))
                paths << pathOf(w, window);
        return paths;
    }

public:
    std::function<QString()> m_said;
    testsupport::FakePrompts *m_prompts = nullptr;

private:
    mdiDRMenu &m_menu;
    QTimer m_closer;
    const Route *m_route = nullptr;
    std::vector<Item> m_plan;
    bool m_planned = false;
    std::size_t m_next = 0;
    bool m_finished = false;
    bool m_missed = false;
    bool m_waiting = false;
    QList<QPointer<QWidget>> m_stack;
    QSet<QString> &m_strays;   // the dialogs' kinds already swept by this child
    QPointer<QWidget> m_stray;
};

Step chartOf(const QString &idNum, bool visit = false)
{
    return Step([idNum, visit](QWidget *) { openChart(idNum, visit); });
}

Step stay(std::function<void(QWidget *)> act, std::function<QWidget *()> window = {})
{
    return Step(std::move(act), false, std::move(window));
}

template <class W>
Step on(std::function<void(W &)> act)
{
    return Step([act](QWidget *w) {
        if (auto *window = qobject_cast<W *>(w))
            act(*window);
    });
}

std::vector<Route> routes(mdiDRMenu &menu)
{
    std::vector<Route> all;
    all.push_back({QStringLiteral("main window"), {}});
    // Every command of the menus and the toolbar that opens a window.
    // Not the commands that end the program, nor the patient list's, which is open.
    const QSet<QString> leaving = {QStringLiteral("mnuExit"), QStringLiteral("mnuExitApps"), QStringLiteral("Toolbar1_Exit"),
                                   QStringLiteral("Toolbar1_Open"), QStringLiteral("mnuOpen")};
    std::function<void(QMenu *)> walk = [&](QMenu *m) {
        for (QAction *a : m->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || a->objectName().isEmpty()
                || leaving.contains(a->objectName()) || a->objectName().startsWith(QLatin1String("Toolbar1_Exit")))
                continue;
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            const QString name = a->objectName();
            all.push_back({QStringLiteral("menu ") + name, {Step([&menu, name](QWidget *) {
                               if (auto *action = menu.findChild<QAction *>(name))
                                   action->trigger();
                           })}});
        }
    };
    for (QAction *a : menu.menuBar()->actions())
        if (a->menu() && a->isVisible() && a->objectName() != QLatin1String("mnuWindow"))
            walk(a->menu());
    for (QToolButton *b : menu.Toolbar1->findChildren<QToolButton *>()) {
        if (b->objectName().startsWith(QLatin1String("Toolbar1_Exit")))
            continue;
        if (b->menu())
            walk(b->menu());
        else if (b->objectName().startsWith(QLatin1String("Toolbar1_")) && !leaving.contains(b->objectName())) {
            const QString name = b->objectName();
            all.push_back({QStringLiteral("toolbar ") + name, {Step([&menu, name](QWidget *) {
                               if (auto *button = menu.findChild<QToolButton *>(name))
                                   button->click();
                           })}});
        }
    }
    all.push_back({QStringLiteral("patient list"), {stay([&menu](QWidget *) { menu.mnuOpen->trigger(); }, [] {
                       return static_cast<QWidget *>(ui::WindowRegistry::instance().find<frmSearch>());
                   })}});
    all.push_back({QStringLiteral("labor alert"), {Step([&menu](QWidget *) { menu.cmdLabor_Click(); })}});
    all.push_back({QStringLiteral("discharge alert"), {Step([&menu](QWidget *) { menu.cmdDischarge_Click(); })}});

    // The chart: each tab, each action button, each function key.
    for (int tab = 0; tab < 8; ++tab)
        all.push_back({QStringLiteral("chart tab %1").arg(tab),
                       {chartOf(Mother), stay([tab](QWidget *w) {
                            if (auto *chart = qobject_cast<frmFinal *>(w))
                                chart->setMainTab(tab);
                        })}});
    for (int result = 0; result < 9; ++result)
        all.push_back({QStringLiteral("chart result tab %1").arg(result),
                       {chartOf(Mother), stay([result](QWidget *w) {
                            if (auto *chart = qobject_cast<frmFinal *>(w)) {
                                chart->setMainTab(2);
                                chart->tabSSTab2->setCurrentIndex(result);
                            }
                        })}});
    const auto button = [](int index) {
        return on<frmFinal>([index](frmFinal &chart) { chart.cmdNextPatient_Click(index); });
    };
    for (int index : {1, 2, 3, 4, 5, 6, 7, 9})
        all.push_back({QStringLiteral("chart button %1").arg(index), {chartOf(index == 9 ? Visit : index == 7 ? CashMother : index == 6 ? SecondMother : Mother, index == 9), button(index)}});
    for (int menuButton : {1, 2})
        for (int request : {1, 3})
            all.push_back({QStringLiteral("chart button %1, request %2").arg(menuButton).arg(request),
                           {chartOf(Mother), button(menuButton),
                            on<frmPharmacyRequest>([request](frmPharmacyRequest &w) { w.cmdRequest[request]->click(); })}});
    for (Qt::Key k : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F10})
        all.push_back({QStringLiteral("chart key %1").arg(QKeySequence(k).toString()),
                       {chartOf(Mother), on<frmFinal>([k](frmFinal &chart) {
                            QWidget *focus = QApplication::focusWidget();
                            QTest::keyClick(focus && chart.isAncestorOf(focus) ? focus : &chart, k);
                        })}});

    // The delivery record and the operating chart through the patient index.
    for (const char *command : {"mnuDeliveryList", "mnuClinical"}) {
        const QString name = QLatin1String(command);
        all.push_back({QStringLiteral("%1 record").arg(name),
                       {Step([&menu, name](QWidget *) {
                            if (auto *action = menu.findChild<QAction *>(name))
                                action->trigger();
                        }),
                        on<frmPatientIndex>([](frmPatientIndex &index) {
                            index.txtHospNum->setText(IndexMother);
                            bool cancel = false;
                            index.txtHospNum_Validate(cancel);
                            if (index.grdAdmissionList->Rows() > 1) {
                                index.grdAdmissionList->setRow(1);
                                index.grdAdmissionList_DblClick();
                            }
                        })}});
    }
    // A report's preview, after its period.
    all.push_back({QStringLiteral("Monthly Report preview"),
                   {Step([&menu](QWidget *) { menu.mnuMonthly->trigger(); }),
                    on<frmReport>([](frmReport &period) {
                        period.dtpFrom->setDate(QDate::currentDate().addMonths(-1));
                        period.dtpTo->setDate(QDate::currentDate());
                        period.cmdOption_Click(0);
                    })}});
    // The order entries of the chart's Send Requests tab.
    for (const char *more : {"cmdLabMore", "cmdXrayMore", "cmdUltraMore"}) {
        const QString name = QLatin1String(more);
        all.push_back({QStringLiteral("chart %1").arg(name), {chartOf(Mother), Step([name](QWidget *w) {
                                                                 if (auto *b = w->findChild<QPushButton *>(name))
                                                                     b->click();
                                                             })}});
    }
    // The windows a window's own buttons open: its k-th command button,
    // whatever it does.
    const auto nthButton = [](int k) {
        return Step([k](QWidget *w) {
            int n = 0;
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (!b->isVisible() || !b->isEnabled() || b->isCheckable() || !(qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)))
                    continue;
                if (n++ == k) {
                    b->click();
                    return;
                }
            }
        });
    };
    const std::vector<std::pair<QString, std::vector<Step>>> parents = {
        {QStringLiteral("chart's"), {chartOf(Mother)}},
        {QStringLiteral("Post Charges"), {chartOf(Mother), button(5)}},
        {QStringLiteral("cash assessment"), {chartOf(CashMother), button(7)}},
        {QStringLiteral("Receivable Update"), {Step([&menu](QWidget *) { menu.mnuRUpdate->trigger(); })}},
    };
    for (const auto &[parent, steps] : parents) {
        for (int k = 0; k < 24; ++k) {
            Route r{QStringLiteral("%1 button %2").arg(parent).arg(k), steps, true};
            r.steps.push_back(nthButton(k));
            all.push_back(r);
        }
    }
    // Receivable Update's patient search.
    all.push_back({QStringLiteral("Receivable Update search"),
                   {Step([&menu](QWidget *) { menu.mnuRUpdate->trigger(); }),
                    on<frmRecievable>([](frmRecievable &w) { w.Command1[3]->click(); })}});
    return all;
}

class KeySweepChild {
public:
    int run(int first, int stride)
    {
        const QString demo = qEnvironmentVariable("DR_KEY_SWEEP_DEMO");
        QSet<QString> strays;
        std::size_t count = 0;   // known from the first start
        for (std::size_t i = std::size_t(first); count == 0 || i < count; i += std::size_t(stride)) {
            Station station(demo);
            if (!station.start(kQuietLimitMs)) {
                say(QStringLiteral("FAILED the start-up"));
                return 1;
            }
            const std::vector<Route> all = routes(*station.menu);
            if (count == 0) {
                count = all.size();
                say(QStringLiteral("ROUTES %1").arg(count));
            }
            if (i >= all.size())
                break;
            say(QStringLiteral("BEGIN %1 %2").arg(i).arg(all[i].name));
            Sweep sweep(*station.menu, strays);
            sweep.m_said = [&station] { return station.prompts.texts().join(QStringLiteral(" | ")); };
            sweep.m_prompts = &station.prompts;
            sweep.run(all[i]);
        }
        say(QStringLiteral("DONE"));
        return 0;
    }
};

// --- the parent: the children and what they reached ---------------------------------

struct Reached {
    QSet<QString> windows, inputs, dateBoxes;
    QStringList failures, misses;
    QSet<QString> letters;     // "<route> | <window> | <its access letters>"
    QSet<QString> keyFaults;   // a letter typed, two commands on one letter, a key the front missed
    QSet<QString> closing;     // "<route> | <window> | what its close box and Escape did"
};

struct Worker {
    int stride = 2;
    int next = 0;
    std::unique_ptr<QProcess> process;
    QString logFile, errFile;
};

void start(Worker &worker, const QString &demo, const QString &folder, int n)
{
    worker.logFile = QDir(folder).filePath(QStringLiteral("sweep-%1.log").arg(n));
    worker.errFile = QDir(folder).filePath(QStringLiteral("sweep-%1.err").arg(n));
    worker.process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DR_KEY_SWEEP"), QStringLiteral("%1:%2").arg(worker.next).arg(worker.stride));
    env.insert(QStringLiteral("DR_KEY_SWEEP_DEMO"), demo);
    env.insert(QStringLiteral("DR_KEY_SWEEP_LOG"), worker.logFile);
    worker.process->setProcessEnvironment(env);
    worker.process->setStandardOutputFile(QProcess::nullDevice());
    worker.process->setStandardErrorFile(worker.errFile);
    worker.process->start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=KeySweep.*")});
}

// Reads a finished child's log; false when it ended before its last window.
bool collect(Worker &worker, Reached &reached)
{
    QFile file(worker.logFile);
    file.open(QIODevice::ReadOnly);
    QString at, begin, hang;
    int lastBegin = -1;
    bool done = false;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!raw.startsWith(QLatin1String("sweep: ")))
            continue;
        const QString line = raw.mid(7);
        const auto rest = [&line](int n) { return line.mid(n); };
        if (line.startsWith(QLatin1String("WINDOW ")))
            reached.windows.insert(rest(7).section(QStringLiteral(" | "), 1));
        else if (line.startsWith(QLatin1String("INPUT "))) {
            reached.inputs.insert(rest(6));
            if (line.endsWith(QLatin1String("| date box")))
                reached.dateBoxes.insert(rest(6));
        } else if (line.startsWith(QLatin1String("MISS ")))
            reached.misses << rest(5);
        else if (line.startsWith(QLatin1String("KEYS ")))
            reached.letters.insert(rest(5));
        else if (line.startsWith(QLatin1String("CLOSE ")))
            reached.closing.insert(rest(6));
        else if (line.startsWith(QLatin1String("TYPED ")) || line.startsWith(QLatin1String("CLASH "))
                 || line.startsWith(QLatin1String("LOST ")) || line.startsWith(QLatin1String("DROPPED ")))
            reached.keyFaults.insert(line);
        else if (line.startsWith(QLatin1String("AT ")))
            at = rest(3);
        else if (line.startsWith(QLatin1String("HANG")))
            hang = line;
        else if (line.startsWith(QLatin1String("BEGIN "))) {
            lastBegin = line.section(QLatin1Char(' '), 1, 1).toInt();
            begin = line.section(QLatin1Char(' '), 2);
            at.clear();
        } else if (line == QLatin1String("DONE"))
            done = true;
    }
    if (done && worker.process->exitStatus() == QProcess::NormalExit && worker.process->exitCode() == 0)
        return true;
    QFile err(worker.errFile);
    err.open(QIODevice::ReadOnly);
    QStringList said;
    for (const QString &line : QString::fromUtf8(err.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("This plugin does not support")) && !line.contains(QLatin1String("not accepted by receiving")))
            said << line;
    const QString tail = said.join(QLatin1Char('\n')).right(1500);
    reached.failures << QStringLiteral("%1 in window \"%2\" at %3\n%4")
                            .arg(hang.isEmpty() ? QStringLiteral("the program ended") : QStringLiteral("the program hung"),
                                 begin, at.isEmpty() ? QStringLiteral("(opening it)") : at, tail);
    worker.next = lastBegin < 0 ? -1 : lastBegin + worker.stride;
    return false;
}

TEST(KeySweep, EveryInputOfEveryWindowTakesEveryKey)
{
    const QString share = qEnvironmentVariable("DR_KEY_SWEEP");
    if (!share.isEmpty()) {
        // A child: its share of the windows; the watchdog ends it when a
        // step makes no progress (a key that hangs the program).
        g_log = std::fopen(qEnvironmentVariable("DR_KEY_SWEEP_LOG").toLocal8Bit().constData(), "w");
        ASSERT_NE(g_log, nullptr);
        g_beat = QDateTime::currentMSecsSinceEpoch();
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                if (QDateTime::currentMSecsSinceEpoch() - g_beat > kQuietLimitMs) {
                    std::fputs("sweep: HANG\n", g_log);
                    std::fflush(g_log);
                    _exit(3);
                }
            }
        }).detach();
        const int code = KeySweepChild().run(share.section(QLatin1Char(':'), 0, 0).toInt(),
                                             share.section(QLatin1Char(':'), 1, 1).toInt());
        std::fclose(g_log);
        std::fflush(stdout);
        _exit(code);   // nothing of the child's exit may touch the parent's files
    }

    QTemporaryDir demo;
    QProcess make;
    make.start(programFile(QStringLiteral("DeliveryRoomDemoData")), {demo.path()});
    ASSERT_TRUE(make.waitForFinished(120000)) << "DeliveryRoomDemoData did not finish";
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    QTemporaryDir logs;

    Reached reached;
    QElapsedTimer clock;
    clock.start();
    std::vector<Worker> workers(2);
    int runs = 0;
    for (int n = 0; n < int(workers.size()); ++n) {
        workers[n].stride = int(workers.size());
        workers[n].next = n;
        start(workers[n], demo.path(), logs.path(), runs++);
    }
    bool busy = true;
    while (busy) {
        busy = false;
        for (Worker &worker : workers) {
            if (!worker.process)
                continue;
            busy = true;
            if (!worker.process->waitForFinished(100) && worker.process->state() != QProcess::NotRunning) {
                if (clock.elapsed() > 20 * 60 * 1000)
                    worker.process->kill();
                continue;
            }
            if (collect(worker, reached) || worker.next < 0) {
                worker.process.reset();
                continue;
            }
            start(worker, demo.path(), logs.path(), runs++);   // on with the next window
        }
    }

    std::printf("key sweep: %lld windows, %lld inputs, %lld date boxes; %d children, %.1f s\n",
                qlonglong(reached.windows.size()), qlonglong(reached.inputs.size()), qlonglong(reached.dateBoxes.size()),
                runs, clock.elapsed() / 1000.0);
    QStringList windows(reached.windows.begin(), reached.windows.end());
    windows.sort();
    for (const QString &window : windows)
        std::printf("  %s\n", window.toUtf8().constData());
    for (const QString &miss : reached.misses)
        std::printf("  not reached: %s\n", miss.toUtf8().constData());
    QStringList letters(reached.letters.begin(), reached.letters.end());
    letters.sort();
    for (const QString &window : letters)
        std::printf("  access keys: %s\n", window.toUtf8().constData());
    QStringList closing(reached.closing.begin(), reached.closing.end());
    closing.sort();
    for (const QString &window : closing)
        std::printf("  closing: %s\n", window.toUtf8().constData());
    for (const QString &failure : reached.failures)
        ADD_FAILURE() << failure.toStdString();
    QStringList keyFaults(reached.keyFaults.begin(), reached.keyFaults.end());
    keyFaults.sort();
    for (const QString &fault : keyFaults)
        ADD_FAILURE() << fault.toStdString();
    EXPECT_GE(reached.windows.size(), 42) << "windows reached";
    EXPECT_GE(reached.dateBoxes.size(), 24) << "date boxes reached";
}

} // namespace
