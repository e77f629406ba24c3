/*
 * Holds the state every object of a built-in host shares and the checks each automation call makes
 * through guard. guard handles the common open, idle, faultless case inline. guardFurther then
 * fails for a closed host, a request still waiting for the user, or an injected fault. ask raises
 * waiting for the duration of a user request, which is what makes calls made meanwhile fail as
 * busy.
 */
#include "platform/cad/memory/HostState.h"

#include "platform/cad/Release.h"
#include "platform/cad/memory/ScriptedInput.h"

namespace cad::memory {

HostState::HostState(const HostSettings& s)
    : settings(s), release(releaseNumber(s.version)), script(std::make_shared<ScriptedInput>()), input(script) {
    if (settings.acadver.isEmpty()) settings.acadver = settings.version;
    caption = settings.caption;
}

void HostState::guardFurther(const char* member) {
    if (closed) fail(ErrorKind::HostGone, QStringLiteral("The host has closed"));
    if (waiting > 0 && stillWaiting()) fail(ErrorKind::HostBusy, QStringLiteral("The host is waiting for the user"));
    if (const auto kind = callFaults.next(member))
        fail(*kind,
             QStringLiteral("Injected failure of call %1 (%2)").arg(callFaults.count() - 1).arg(QLatin1String(member)));
    if (faults.empty()) return;
    const QString name = QString::fromLatin1(member);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->member.compare(name, Qt::CaseInsensitive) != 0) continue;
        // A fault with skip lets that many calls of its member pass, then fires once and is
        // erased.
        if (it->skip > 0) {
            --it->skip;
            return;
        }
        const ErrorKind kind = it->kind;
        const QString description =
            it->description.isEmpty() ? QStringLiteral("Injected failure of %1").arg(name) : it->description;
        faults.erase(it);
        fail(kind, description);
    }
}

bool HostState::stillWaiting() const {
    // Without an input source nothing can answer, so the host stays busy.
    if (!input) return true;
    // The Escapes with which the palette ends a waiting command come before its next call.
    input->takeTypedKeys();
    return input->waitsForUser();
}

void HostState::requireRelease(double needed, const char* member) const {
    if (settings.strictRelease && release < needed)
        fail(ErrorKind::NotSupported,
             QStringLiteral("Object doesn't support this property or method: %1").arg(QLatin1String(member)));
}

void HostState::record(const QString& object, const QString& call, std::vector<Point3> points, const QString& details) {
    if (!settings.recordCalls) return;
    calls.push_back({object, call, std::move(points), details});
}

InputAnswer HostState::ask(const InputRequest& request) {
    // Counts the request as waiting until ask returns, on every path out.
    struct Waiting {
        int& count;
        explicit Waiting(int& c) : count(c) { ++count; }
        ~Waiting() { --count; }
    } waitingNow(waiting);
    auto source = input;
    if (!source) return InputAnswer{};
    source->takeTypedKeys();
    return source->answer(request);
}

}  // namespace cad::memory
