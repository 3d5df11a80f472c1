#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QLabel;
class QTimer;
class QAbstractAnimation;
class AgentWindow;

// The announcing character: the character's picture with a speech balloon.
// Docked into a place of the main window (dockInto, beside the toolbar's
// alert buttons) it lives there, the balloon beside the picture, and never
// covers a window's controls; undocked it is a small frameless window at
// the screen's bottom-right. The character file is a picture (any format
// Qt reads, whatever its extension). speak() always shows the text in the
// balloon; where a speech engine is installed (agent::voice()) the text is
// also said aloud.
class AgentCharacter : public QObject {
    Q_OBJECT
public:
    explicit AgentCharacter(QObject *parent = nullptr);
    ~AgentCharacter() override;

    // Makes the character live in `host` (a widget with a box layout), from
    // the next load on, its picture `height` pixels tall at most.
    void dockInto(QWidget *host, int height);
    bool isDocked() const { return !m_host.isNull(); }

    // Loads the character `characterId` from `file`; false when the id is
    // empty or the file is missing, unreadable or not a picture. A new load
    // replaces the character loaded before.
    bool load(const QString &characterId, const QString &file);
    // Unloads the character if `characterId` is the loaded one.
    bool unload(const QString &characterId);
    bool isLoaded() const { return !m_id.isEmpty(); }
    QString characterId() const { return m_id; }

    // Operations on the loaded character; each is false (and does nothing)
    // when nothing is loaded.
    bool show();
    bool hide();
    // Shown (by show(), until hide()), whether or not its host is on screen.
    bool isVisible() const;
    // Known animations: "announce" (a hop with the balloon flashing),
    // "greet". Unknown names do nothing and give false.
    bool play(const QString &animation);
    QString lastAnimation() const { return m_lastAnimation; }
    bool isPlaying() const;
    bool speak(const QString &text);
    // Stops the animation and the speech and closes the balloon.
    void stopAll();

    // The text of the balloon (the last speak(), until stopAll()).
    QString balloonText() const { return m_balloonText; }
    bool isBalloonVisible() const;
    // Whether speak() also talks (a speech engine is installed).
    bool canTalk() const;

    // The window, for placing it or for tests.
    QWidget *window() const;

signals:
    void doubleClicked(const QString &characterId);

private:
    void ensureWindow();
    void placeOnScreen();

    QString m_id;
    QPixmap m_picture;
    QString m_balloonText;
    QString m_lastAnimation;
    QPointer<AgentWindow> m_window;
    QPointer<QAbstractAnimation> m_animation;
    QTimer *m_balloonTimer = nullptr;
    QPointer<QWidget> m_host;
    int m_dockedHeight = 0;
    bool m_placed = false;
};
