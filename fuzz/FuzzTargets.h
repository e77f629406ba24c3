#pragma once

// The entry functions of the fuzz harnesses. Each takes one input of any bytes and returns
// normally when the code under test handled it soundly, a refusal of bad input included.
// A broken promise (a saved drawing that does not read back, a number that does not read
// back as written ...) throws Broken; a crash is a crash. libFuzzer drives them in the
// fuzz build; the corpus replay test feeds them every stored input in the ordinary build.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

class Broken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws Broken with `what` when `holds` is false.
void Require(bool holds, const std::string& what);

// DXF data read, loaded into a built-in host drawing, saved and read again: the saved file
// reads back with as many entities as were saved, and loads again.
void DxfRoundTrip(std::string_view data);

// The DXF text codec: the bytes decoded under every kind of file; each text encoded again
// decodes to itself, and cut into pieces joins to the whole encoding.
void DxfTextCodec(std::string_view data);

// The number routines: reading texts as numbers, writing values by pattern and in general
// form; a value written in general form reads back to itself.
void NumberRoutines(std::string_view data);

// The settings readers: the bytes as the palette's and the tools' settings files; what was
// read writes lines that read back to the same settings.
void SettingsReaders(std::string_view data);

// The companion's expression escaping: any text as a LISP string literal and as keystrokes
// comes back as the same text.
void CompanionEscaping(std::string_view data);

struct Harness {
    const char* name;  // also the folder of its corpus under fuzz/corpus
    void (*run)(std::string_view);
};

// Every harness, in a fixed order.
std::span<const Harness> Harnesses();

}  // namespace fuzz
