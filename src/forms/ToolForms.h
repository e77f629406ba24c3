#pragma once

// The tool windows of the palette: one instance per window class, created on first use and
// living until it is unloaded (its next use then creates it afresh with its design values).
// Windows are known by their class name, so the palette can remember "the last tool" by
// name and a Tab repeat after an unload creates that window again.

#include "forms/ToolForm.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace forms {

class ToolForms {
public:
    using Factory = std::function<std::unique_ptr<ToolForm>()>;

    ToolForms() = default;
    ~ToolForms();
    ToolForms(const ToolForms&) = delete;
    ToolForms& operator=(const ToolForms&) = delete;

    // The window of class T, created (and its Form_Load run) when it is not loaded. A
    // Form_Load that throws leaves the window unloaded; the failure passes on.
    template <class T>
    T& Get();
    // The loaded window of class T, or nullptr.
    template <class T>
    T* Find() const;

    // The window of that class name, created when it is not loaded. Throws
    // std::out_of_range for a name that no factory was registered for.
    ToolForm& Get(const QString& name);
    // The loaded window of that name, or nullptr.
    ToolForm* Find(const QString& name) const;
    bool IsLoaded(const QString& name) const { return Find(name) != nullptr; }

    // How to create the window of that name (Get<T> registers T by itself).
    void Register(const QString& name, Factory factory);
    bool IsRegistered(const QString& name) const;

    // Destroys the loaded window of that name; false when none is loaded. The window may be
    // inside one of its own handlers, so it is deleted once control returns to the event
    // loop; it is hidden and forgotten at once.
    bool Unload(const QString& name);
    // Every loaded window (the program ends).
    void UnloadAll();
    // Destroys every window at once and forgets every factory (tests).
    void Reset();

private:
    ToolForm& Adopt(const QString& name, std::unique_ptr<ToolForm> form);
    template <class T>
    static T& As(ToolForm& form);

    std::map<QString, Factory> factories_;
    std::map<QString, std::unique_ptr<ToolForm>> loaded_;
    std::map<std::type_index, QString> names_;
};

// The palette's windows.
ToolForms& Forms();

template <class T>
T& ToolForms::As(ToolForm& form) {
    T* typed = dynamic_cast<T*>(&form);
    if (typed == nullptr) throw std::logic_error("a tool window of another class has the same name");
    return *typed;
}

template <class T>
T& ToolForms::Get() {
    const auto named = names_.find(std::type_index(typeid(T)));
    if (named != names_.end()) return As<T>(Get(named->second));
    // Loaded by name before (through a registered factory).
    for (const auto& [name, loaded] : loaded_) {
        if (T* typed = dynamic_cast<T*>(loaded.get())) {
            names_.emplace(std::type_index(typeid(T)), name);
            return *typed;
        }
    }
    auto form = std::make_unique<T>();
    const QString name = form->FormName();
    names_.emplace(std::type_index(typeid(T)), name);
    Register(name, [] { return std::make_unique<T>(); });
    return As<T>(Adopt(name, std::move(form)));
}

template <class T>
T* ToolForms::Find() const {
    const auto named = names_.find(std::type_index(typeid(T)));
    if (named == names_.end()) return nullptr;
    return dynamic_cast<T*>(Find(named->second));
}

}  // namespace forms
