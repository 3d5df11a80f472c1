/*
 * Puts a character's picture on the screen with a speech balloon, and makes it hop and talk on
 * request. load() decodes the file and has ensureWindow() build an AgentWindow, as a child of the
 * docking host or as a window of its own; show(), play() and speak() then work on that window and
 * return false before a successful load. The window sits in a QPointer because a host deletes its
 * children, so it can vanish between calls.
 */
#include "platform/agent/Agent.h"

#include "platform/agent/Voice.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>


// The character's window: balloon on top and picture below as a window of
// its own; balloon left of the picture when docked in the main window. A
// window of its own can be dragged with the mouse; a double-click is
// reported to the character.
class AgentWindow : public QWidget {
public:
    AgentWindow(QWidget *host, std::function<void()> onDoubleClick)
        : QWidget(host, host ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_onDoubleClick(std::move(onDoubleClick))
    {
        setObjectName(QStringLiteral("AgentWindow"));
        if (!host) {
            setAttribute(Qt::WA_TranslucentBackground);
            setAttribute(Qt::WA_ShowWithoutActivating);
        }
        QBoxLayout *layout = host ? static_cast<QBoxLayout *>(new QHBoxLayout(this))
                                  : static_cast<QBoxLayout *>(new QVBoxLayout(this));
        layout->setContentsMargins(host ? QMargins(0, 0, 0, 0) : QMargins(4, 4, 4, 4));
        layout->setSpacing(host ? 6 : 2);
        balloon = new QLabel(this);
        balloon->setObjectName(QStringLiteral("balloon"));
        balloon->setWordWrap(true);
        balloon->setAlignment(Qt::AlignCenter);
        balloon->setMaximumWidth(host ? 240 : 220);
        balloon->setStyleSheet(QStringLiteral(
            "QLabel#balloon { background: #fffff0; color: black; border: 1px solid #404040;"
            " border-radius: 8px; padding: 4px 6px; }"));
        balloon->hide();
        picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picture"));
        picture->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        const Qt::Alignment centred = host ? Qt::AlignVCenter : Qt::AlignHCenter;
        layout->addWidget(balloon, 0, centred);
        layout->addWidget(picture, 0, centred);
    }

    QLabel *balloon = nullptr;
    QLabel *picture = nullptr;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_onDoubleClick)
            m_onDoubleClick();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (isWindow() && event->button() == Qt::LeftButton)
            m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (isWindow() && (event->buttons() & Qt::LeftButton))
            move(event->globalPosition().toPoint() - m_dragOffset);
    }

private:
    std::function<void()> m_onDoubleClick;
    // Where in the frame the button went down. Pressed at (510, 420) with the frame at (500, 400)
    // it is (10, 20), so dragging to (600, 500) puts the frame at (590, 480). Docked, the layout
    // decides the position instead.
    QPoint m_dragOffset;
};

AgentCharacter::AgentCharacter(QObject *parent)
    : QObject(parent)
{
    m_balloonTimer = new QTimer(this);
    m_balloonTimer->setSingleShot(true);
    connect(m_balloonTimer, &QTimer::timeout, this, [this] {
        if (m_window) {
            m_window->balloon->hide();
            m_window->adjustSize();
        }
    });
}

AgentCharacter::~AgentCharacter()
{
    // A docked window may already be gone with its host; the QPointer is then null and the delete
    // does nothing.
    delete m_window.data();
}

bool AgentCharacter::load(const QString &characterId, const QString &file)
{
    if (characterId.isEmpty())
        return false;
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return false;
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);   // the extension says nothing
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // The old character goes only now, with the new picture decoded, so a failed load leaves it as
    // it was.
    if (isLoaded())
        unload(m_id);
    m_id = characterId;
    m_picture = QPixmap::fromImage(image);
    ensureWindow();
    return true;
}

bool AgentCharacter::unload(const QString &characterId)
{
    if (!isLoaded() || characterId != m_id)
        return false;
    // Comes before the delete, as the animation moves the window and stopAll() still works on its
    // balloon. Clearing m_placed below lets the next character start in the corner again.
    stopAll();
    delete m_window.data();
    m_id.clear();
    m_picture = QPixmap();
    m_balloonText.clear();
    m_lastAnimation.clear();
    m_placed = false;
    return true;
}

void AgentCharacter::dockInto(QWidget *host, int height)
{
    m_host = host;
    m_dockedHeight = height;
}

// Creates the window if there is none and refreshes its picture. A docked window dies with its
// host, which also empties m_host; the next call then makes a free-standing one.
void AgentCharacter::ensureWindow()
{
    if (!m_window) {
        m_window = new AgentWindow(m_host, [this] { emit doubleClicked(m_id); });
        m_window->setWindowTitle(m_id);
        // An explicit hide() keeps the layout from showing the new child by itself when the host
        // is already visible.
        if (m_host) {
            m_window->hide();   // until show()
            if (auto *box = qobject_cast<QBoxLayout *>(m_host->layout()))
                box->addWidget(m_window);
        }
    }
    // Docked, the picture fits the place it lives in.
    const int height = m_host ? m_dockedHeight : 0;
    // Only shrinks, keeping the proportions: at a docked height of 48, a 64 by 96 picture becomes
    // 32 by 48, while one 40 tall stays as it is.
    m_window->picture->setPixmap(height > 0 && m_picture.height() > height
                                     ? m_picture.scaledToHeight(height, Qt::SmoothTransformation)
                                     : m_picture);
    m_window->adjustSize();
}

QWidget *AgentCharacter::window() const
{
    return m_window.data();
}

void AgentCharacter::placeOnScreen()
{
    if (m_placed || !m_window || m_host)
        return;
    // Done once per loaded character, so a place the user dragged the window to survives hide()
    // and show().
    m_placed = true;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The size must be settled before it is used: with an available area ending at (1919, 1039), a
    // 200 by 150 window goes to (1679, 829).
    m_window->adjustSize();
    m_window->move(area.right() - m_window->width() - 40, area.bottom() - m_window->height() - 60);
}

bool AgentCharacter::show()
{
    if (!isLoaded())
        return false;
    ensureWindow();
    placeOnScreen();
    m_window->show();
    if (!m_host)
        m_window->raise();
    return true;
}

bool AgentCharacter::hide()
{
    if (!isLoaded())
        return false;
    if (m_window)
        m_window->hide();
    return true;
}

bool AgentCharacter::isVisible() const
{
    return m_window && !m_window->isHidden();
}

bool AgentCharacter::isBalloonVisible() const
{
    return m_window && !m_window->balloon->isHidden();
}

bool AgentCharacter::isPlaying() const
{
    // A stopped animation is deleted only later, by the event loop, so a live pointer alone does
    // not mean it is running.
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

bool AgentCharacter::play(const QString &animation)
{
    if (!isLoaded() || !m_window)
        return false;
    const QString name = animation.toLower();
    if (name != QLatin1String("announce") && name != QLatin1String("greet"))
        return false;
    // Stopping moves the window home at once, before pos() is read below. Read in mid-hop, say 10
    // pixels up, that height would become the new home and the window would creep upwards.
    if (m_animation)
        m_animation->stop();
    m_lastAnimation = name;

    // A hop: up and back down, twice for an announcement.
    const QPoint home = m_window->pos();
    auto *group = new QSequentialAnimationGroup(this);
    // A hop takes 150 ms up and 150 ms down, so an announcement lasts 600 ms and a greeting 300
    // ms.
    const int hops = name == QLatin1String("announce") ? 2 : 1;
    for (int i = 0; i < hops; ++i) {
        auto *up = new QPropertyAnimation(m_window.data(), "pos");
        up->setDuration(150);
        up->setStartValue(home);
        up->setEndValue(home - QPoint(0, 18));
        up->setEasingCurve(QEasingCurve::OutQuad);
        auto *down = new QPropertyAnimation(m_window.data(), "pos");
        down->setDuration(150);
        down->setStartValue(home - QPoint(0, 18));
        down->setEndValue(home);
        down->setEasingCurve(QEasingCurve::InQuad);
        group->addAnimation(up);
        group->addAnimation(down);
    }
    // Back home however it ends, stopped halfway or not.
    connect(group, &QAbstractAnimation::stateChanged, this, [this, home](QAbstractAnimation::State now) {
        if (now == QAbstractAnimation::Stopped && m_window)
            m_window->move(home);
    });
    m_animation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

// Restarts the balloon's countdown, so a new text gets its full time: 80 ms a character but at
// least 5 seconds, thus 8 seconds for 100 characters. A hidden window is not shown by this.
bool AgentCharacter::speak(const QString &text)
{
    if (!isLoaded())
        return false;
    ensureWindow();
    m_balloonText = text;
    // A short text on one line; a long one wraps within the balloon's width.
    QLabel *balloon = m_window->balloon;
    // The 20 covers the style's side padding and border (14 pixels) with some to spare: a
    // 100-pixel text gets 120, a 400-pixel one the maximum of 240 docked or 220 free-standing.
    balloon->setMinimumWidth(qMin(balloon->maximumWidth(), balloon->fontMetrics().horizontalAdvance(text) + 20));
    balloon->setText(text);
    m_window->balloon->show();
    m_window->adjustSize();
    // The balloon stays long enough to be read, then closes by itself.
    m_balloonTimer->start(qMax(5000, 80 * int(text.size())));
    if (canTalk())
        agent::voice().say(text);
    return true;
}

void AgentCharacter::stopAll()
{
    if (m_animation)
        m_animation->stop();   // deletes itself and puts the window back
    m_balloonTimer->stop();
    m_balloonText.clear();
    if (m_window) {
        m_window->balloon->hide();
        m_window->adjustSize();
    }
    agent::voice().stop();
}

bool AgentCharacter::canTalk() const
{
    return agent::voice().available();
}
