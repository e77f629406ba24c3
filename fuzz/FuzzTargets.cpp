#include "FuzzTargets.h"

#include <array>

namespace fuzz {

void Require(bool holds, const std::string& what) {
    if (!holds) throw Broken(what);
}

std::span<const Harness> Harnesses() {
    static constexpr std::array<Harness, 5> all{{
        {"dxf_round_trip", &DxfRoundTrip},
        {"dxf_text_codec", &DxfTextCodec},
        {"number_routines", &NumberRoutines},
        {"settings_readers", &SettingsReaders},
        {"companion_escaping", &CompanionEscaping},
    }};
    return all;
}

}  // namespace fuzz
