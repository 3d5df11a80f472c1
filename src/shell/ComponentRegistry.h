#pragma once

// The wider system's components, created by ProgID as the hospital's machines
// register them. Each ProgID maps to a factory of its stand-in; start-up asks
// for components through CreateComponent, which ends the program when one
// cannot be created.

#include <QHash>
#include <QString>

#include <any>
#include <functional>
#include <memory>

namespace shell {

class ComponentRegistry {
public:
    using Factory = std::function<std::any()>;

    // The program's registry, holding the stand-ins of every ProgID start-up uses.
    static ComponentRegistry &instance();

    // Registers `factory` under `progId`, replacing an earlier registration.
    // The component is handed out as std::shared_ptr<T>.
    template <class T>
    void add(const QString &progId, std::function<std::shared_ptr<T>()> factory)
    {
        m_factories.insert(progId, [factory = std::move(factory)]() -> std::any {
            std::shared_ptr<T> component = factory();
            return component ? std::any(component) : std::any();
        });
    }
    // Registers `Impl` (T or a class derived from it), handed out as T.
    template <class T, class Impl = T>
    void add(const QString &progId)
    {
        add<T>(progId, std::function<std::shared_ptr<T>()>([] { return std::shared_ptr<T>(std::make_shared<Impl>()); }));
    }

    void remove(const QString &progId) { m_factories.remove(progId); }
    bool contains(const QString &progId) const { return m_factories.contains(progId); }

    // A new component of type T, or null when `progId` is unknown, its factory
    // fails or it registers another type.
    template <class T>
    std::shared_ptr<T> create(const QString &progId) const
    {
        const std::any component = createAny(progId);
        if (const auto *typed = std::any_cast<std::shared_ptr<T>>(&component))
            return *typed;
        return nullptr;
    }

    // Back to the registrations of the program (tests change them).
    void restoreDefaults();

private:
    ComponentRegistry();
    std::any createAny(const QString &progId) const;

    QHash<QString, Factory> m_factories;
};

// How the program ends when a component cannot be created: at once, with no
// further statement, unload event or log row. Tests replace it; when the
// action returns, CreateComponent throws ProgramEnded so that start-up stops.
std::function<void()> &programEndAction();

// Thrown after the program-end action returned. Deliberately not a
// std::exception, so that no ordinary error handler swallows it.
struct ProgramEnded {};

// Creates the component registered under `progId`. The server name is
// accepted as the callers pass it but not used: components are created on
// this machine. On failure: "Cannot create object <ProgID>. Register this
// DLL." (information, "Notification"), then the program ends.
template <class T>
std::shared_ptr<T> CreateComponent(const QString &progId, const QString &serverName = {});

[[noreturn]] void reportComponentFailure(const QString &progId);   // message, then end

template <class T>
std::shared_ptr<T> CreateComponent(const QString &progId, const QString &serverName)
{
    Q_UNUSED(serverName);
    std::shared_ptr<T> component = ComponentRegistry::instance().create<T>(progId);
    if (!component)
        reportComponentFailure(progId);   // does not return
    return component;
}

} // namespace shell
