#include "forms/ToolForms.h"

#include <QCoreApplication>

namespace forms {

ToolForms::~ToolForms() {
    // Windows cannot be destroyed once the application object is gone (the end of the
    // program); the system reclaims them then.
    if (QCoreApplication::instance() == nullptr) {
        for (auto& [name, form] : loaded_) (void)form.release();
    }
    Reset();
}

ToolForms& Forms() {
    static ToolForms forms;
    return forms;
}

void ToolForms::Register(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

bool ToolForms::IsRegistered(const QString& name) const { return factories_.contains(name); }

ToolForm* ToolForms::Find(const QString& name) const {
    const auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

ToolForm& ToolForms::Get(const QString& name) {
    if (ToolForm* form = Find(name)) return *form;
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        throw std::out_of_range(("no tool window named " + name).toStdString());
    }
    return Adopt(name, factory->second());
}

ToolForm& ToolForms::Adopt(const QString& name, std::unique_ptr<ToolForm> form) {
    ToolForm& adopted = *form;
    loaded_[name] = std::move(form);
    // A window whose load fails is not left half made: it is unloaded at once, without its
    // unload handlers (so it writes no settings), and the failure goes to the caller. Its
    // next use creates it afresh.
    try {
        adopted.Form_Load();
    } catch (...) {
        Unload(name);
        throw;
    }
    return adopted;
}

bool ToolForms::Unload(const QString& name) {
    const auto it = loaded_.find(name);
    if (it == loaded_.end()) return false;
    std::unique_ptr<ToolForm> form = std::move(it->second);
    loaded_.erase(it);
    form->hide();
    form.release()->deleteLater();
    return true;
}

void ToolForms::UnloadAll() {
    while (!loaded_.empty()) Unload(loaded_.begin()->first);
}

void ToolForms::Reset() {
    loaded_.clear();
    factories_.clear();
    names_.clear();
}

}  // namespace forms
